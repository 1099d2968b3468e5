// Tavik.exe itself: starts, opens its window with the three pages filled in
// by the start-up scans, and ends when the window is closed.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "app/ui_text.h"

namespace {

// The build passes the program's Unix path; Wine shows the Unix root as Z:.
std::wstring ProgramPath() {
  std::string path = TAVIK_PROGRAM_PATH;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return Wide("Z:" + path);
}

HWND WaitForMainWindow(DWORD processId, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    for (HWND w = FindWindowW(L"TavikMainWindow", nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, L"TavikMainWindow", nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == processId && IsWindowVisible(w)) return w;
    }
    Sleep(100);
  }
  return nullptr;
}

TEST(Program, OpensItsWindowAndEndsWhenItIsClosed) {
  std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process))
      << GetLastError();
  HWND window = WaitForMainWindow(process.dwProcessId, 120000);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowTextOf(window).rfind("Tavik 系统优化工具 For XP/03/08/2012/7/8/8.1/2016/10 - ", 0),
            0u);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 746);
  EXPECT_EQ(client.bottom, 513);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
