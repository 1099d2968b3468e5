/*
 * Finds processes by executable name through a Toolhelp process snapshot, comparing upper-cased
 * names. It reports whether a match is running, or tries to end each match. ForEachMatchingProcess
 * drives both: its callback returns false to stop the walk early, true to go on.
 */
#include <windows.h>
#include <tlhelp32.h>

#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

std::wstring Upper(std::wstring text) {
  // The text is converted in place over its whole length, so comparisons of names ignore letter
  // case.
  if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

// A process matches when its executable's file name, or its whole executable
// text, equals the name (letter case ignored).
bool Matches(const PROCESSENTRY32W& entry, const std::wstring& upperName) {
  const std::wstring exe = Upper(entry.szExeFile);
  const auto slash = exe.find_last_of(L"\\/");
  // For C:\Tools\APP.EXE the file name is APP.EXE, so both app.exe and the full path match it.
  const std::wstring fileName = slash == std::wstring::npos ? exe : exe.substr(slash + 1);
  return fileName == upperName || exe == upperName;
}

template <typename OnMatch>
void ForEachMatchingProcess(const std::string& programName, OnMatch onMatch) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  const std::wstring upperName = Upper(Wide(programName));
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (Matches(entry, upperName) && !onMatch(entry)) break;
  }
  CloseHandle(snapshot);
}

}  // namespace

bool IsProcessRunning(const std::string& programName) {
  bool found = false;
  // Returning false stops the walk at the first match.
  ForEachMatchingProcess(programName, [&](const PROCESSENTRY32W&) {
    found = true;
    return false;
  });
  return found;
}

CallResult KillProcessByName(const std::string& programName) {
  // Nothing matched: nothing was ended, and the system gave no reason.
  CallResult lastResult = CallResult::Failed(0);
  ForEachMatchingProcess(programName, [&](const PROCESSENTRY32W& entry) {
    // Each match resets the result, so the value returned is that of the last matching process. A
    // match that is this program itself is skipped and leaves Failed(0).
    lastResult = CallResult::Failed(0);
    if (entry.th32ProcessID == GetCurrentProcessId()) return true;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
    if (!process) {
      lastResult = CallResult::Failed(GetLastError());
      return true;
    }
    lastResult =
        TerminateProcess(process, 0) ? CallResult::Done() : CallResult::Failed(GetLastError());
    CloseHandle(process);
    return true;
  });
  return lastResult;
}

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }
