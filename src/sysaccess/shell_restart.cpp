#include "sysaccess/shell_restart.h"

#include <windows.h>
#include <shlobj.h>

#include "sysaccess/fs_redirection.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

constexpr char kShellProgram[] = "explorer.exe";
constexpr DWORD kPollMs = 100;
// How long the system gets to start the shell again by itself before we do.
constexpr DWORD kGraceMs = 2000;

bool WaitForShell(DWORD limitMs) {
  for (DWORD waited = 0; waited < limitMs; waited += kPollMs) {
    if (IsProcessRunning(kShellProgram)) return true;
    Sleep(kPollMs);
  }
  return IsProcessRunning(kShellProgram);
}

}  // namespace

bool StartProgram(const std::string& programPath, int showState) {
  std::wstring commandLine = L"\"" + Wide(programPath) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showState);
  PROCESS_INFORMATION process = {};
  BOOL started;
  {
    // A program written into the native system folder is started from there.
    NativeFileSystemScope native;
    started = CreateProcessW(Wide(programPath).c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                             0, nullptr, nullptr, &startup, &process);
  }
  if (!started) return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void NotifyShellRefresh() {
  SHChangeNotify(SHCNE_ALLEVENTS, SHCNF_FLUSH, nullptr, nullptr);
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSH, nullptr, nullptr);
}

bool RestartShell(int timeLimitMs) {
  // With AutoRestartShell set the system starts a new shell at once; ending
  // it "until none is left" would then never finish.
  const DWORD start = GetTickCount();
  while (IsProcessRunning(kShellProgram) &&
         GetTickCount() - start < static_cast<DWORD>(timeLimitMs)) {
    KillProcessByName(kShellProgram);
    Sleep(kPollMs);
  }
  if (WaitForShell(kGraceMs)) return true;
  StartProgram(WindowsFolder() + "\\" + kShellProgram, SW_SHOWNORMAL);
  return WaitForShell(kGraceMs);
}
