#include "sysaccess/shell_restart.h"

#include <windows.h>
#include <shlobj.h>

#include "core/desktop_start.h"
#include "sysaccess/desktop_rights.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"
#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

constexpr char kShellProgram[] = "explorer.exe";
constexpr DWORD kPollMs = 100;
// How long the system gets to start the shell again by itself before we do.
constexpr DWORD kGraceMs = 2000;
// How long it gets when nobody else may start it.
constexpr DWORD kSystemRestartMs = 10000;
constexpr char kWinlogonKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

bool WaitForShell(DWORD limitMs) {
  for (DWORD waited = 0; waited < limitMs; waited += kPollMs) {
    if (IsProcessRunning(kShellProgram)) return true;
    Sleep(kPollMs);
  }
  return IsProcessRunning(kShellProgram);
}

}  // namespace

CallResult StartProgram(const std::string& programPath, int showState) {
  std::wstring commandLine = L"\"" + Wide(programPath) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showState);
  PROCESS_INFORMATION process = {};
  DWORD error = ERROR_SUCCESS;
  {
    // A program written into the native system folder is started from there.
    NativeFileSystemScope native;
    if (!CreateProcessW(Wide(programPath).c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
      error = GetLastError();
  }
  if (error != ERROR_SUCCESS) return CallResult::Failed(error);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return CallResult::Done();
}

void NotifyShellRefresh() {
  static const auto changeNotify =
      SystemFunction<decltype(&SHChangeNotify)>("shell32.dll", "SHChangeNotify");
  if (changeNotify == nullptr) return;
  changeNotify(SHCNE_ALLEVENTS, SHCNF_FLUSH, nullptr, nullptr);
  changeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSH, nullptr, nullptr);
}

DesktopStart StartProgramForDesktop(const std::string& programPath, int showState,
                                    CallResult* start) {
  if (!SameRightsAsDesktopShell()) return DesktopStart::LeftToUser;
  const CallResult started = StartProgram(programPath, showState);
  if (start != nullptr) *start = started;
  return started ? DesktopStart::Started : DesktopStart::Failed;
}

ShellRestart RestartShell(int timeLimitMs) {
  // Asked while the shell still runs: once it is gone there is nobody to compare with.
  const bool sameRights = SameRightsAsDesktopShell();
  const ShellRestartPlan plan =
      PlanShellRestart(sameRights, RegReadDword(kWinlogonKey, "AutoRestartShell") == 1);
  if (plan == ShellRestartPlan::LeaveRunning) return ShellRestart::LeftToUser;
  // With AutoRestartShell set the system starts a new shell at once; ending
  // it "until none is left" would then never finish.
  const DWORD start = GetTickCount();
  while (IsProcessRunning(kShellProgram) &&
         GetTickCount() - start < static_cast<DWORD>(timeLimitMs)) {
    KillProcessByName(kShellProgram);
    Sleep(kPollMs);
  }
  if (plan == ShellRestartPlan::EndAndLeaveToSystem)
    return WaitForShell(kSystemRestartMs) ? ShellRestart::Running : ShellRestart::LeftToUser;
  if (WaitForShell(kGraceMs)) return ShellRestart::Running;
  StartProgram(WindowsFolder() + "\\" + kShellProgram, SW_SHOWNORMAL);
  return WaitForShell(kGraceMs) ? ShellRestart::Running : ShellRestart::Missing;
}
