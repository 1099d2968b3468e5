#pragma once
// Starting programs and restarting the shell, for the items that swap the
// input-language indicator. UTF-8 paths; nothing throws.
#include <string>

#include "sysaccess/call_result.h"

// Starts the program at this full path with the given show state and does
// not wait. Done when the process was created.
CallResult StartProgram(const std::string& programPath, int showState);

// A program meant for the user at the desktop (the input indicator, the
// language bar): started only when this process has the desktop shell's own
// rights (core/desktop_start.h); otherwise it is left to the user's next
// logon, since it would run with this program's administrator rights.
// start, when given, receives the start's own outcome once one was tried.
enum class DesktopStart { Started, Failed, LeftToUser };
DesktopStart StartProgramForDesktop(const std::string& programPath, int showState,
                                    CallResult* start = nullptr);

// Asks the shell to refresh everything (every event, then changed
// associations), both flushed before returning.
void NotifyShellRefresh();

// Ends every "explorer.exe" for at most timeLimitMs (the system may restart
// it meanwhile) and waits for a shell again. The shell is started by this
// program only when it has the shell's own rights; otherwise only the system
// (AutoRestartShell) may bring it back, and when the system would not, the
// shell is not ended at all.
//   Running:    a shell runs at the end;
//   Missing:    none runs, though this program tried to start one;
//   LeftToUser: the shell was left to the user's next logon (kShellLogOnAdvice).
enum class ShellRestart { Running, Missing, LeftToUser };
ShellRestart RestartShell(int timeLimitMs);
