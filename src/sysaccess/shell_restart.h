#pragma once
// Starting programs and restarting the shell, for the items that swap the
// input-language indicator. UTF-8 paths; nothing throws.
#include <string>

// Starts the program at this full path with the given show state and does
// not wait. True when the process was created.
bool StartProgram(const std::string& programPath, int showState);

// Asks the shell to refresh everything (every event, then changed
// associations), both flushed before returning.
void NotifyShellRefresh();

// Ends every "explorer.exe" for at most timeLimitMs (the system may restart
// it meanwhile), then, if no shell runs after a short grace period, starts
// %windir%\explorer.exe. True when a shell runs at the end, so the user is
// never left without a desktop unknowingly.
bool RestartShell(int timeLimitMs);
