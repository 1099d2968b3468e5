// indicdll.dll on its own: the shell hook reports window activation to the
// window it was installed for, one installation at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "indicator/language_hook.h"
#include "page_driver.h"
#include "payload_files.h"
#include "sysaccess/resources.h"

namespace {

UINT g_languageMessage = 0;
std::vector<HWND> g_reportedWindows;

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_languageMessage) {
    g_reportedWindows.push_back(reinterpret_cast<HWND>(wParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Pump(DWORD milliseconds) {
  DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(20);
  } while (GetTickCount() - start < milliseconds);
}

HWND MakeWindow(const wchar_t* title, DWORD style) {
  return CreateWindowExW(0, L"TavikHookTestWindow", title, style, 20, 20, 200, 100, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TEST(LanguageHook, ReportsActivationToItsWindow) {
  ScratchFolder folder("hook");
  std::string dll = folder.File("indicdll.dll");
  ASSERT_TRUE(ExtractResourceToFile("dll", "jsrd", dll));
  HMODULE library = LoadLibraryW(Utf16(dll).c_str());
  ASSERT_NE(nullptr, library);
  auto install = reinterpret_cast<InstallLanguageHookFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, INSTALL_LANGUAGE_HOOK_EXPORT)));
  auto remove = reinterpret_cast<RemoveLanguageHookFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, REMOVE_LANGUAGE_HOOK_EXPORT)));
  ASSERT_NE(nullptr, install);
  ASSERT_NE(nullptr, remove);

  g_languageMessage = RegisterWindowMessageW(INDICATOR_LANGUAGE_MESSAGE_NAME);
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = ReceiverProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TavikHookTestWindow";
  RegisterClassW(&windowClass);
  HWND receiver = MakeWindow(L"receiver", WS_POPUP);
  ASSERT_NE(nullptr, receiver);

  ASSERT_TRUE(install(receiver));
  EXPECT_FALSE(install(receiver)) << "a second installation must be refused";

  HWND activated = MakeWindow(L"activated", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetForegroundWindow(activated);
  Pump(1500);
  EXPECT_NE(g_reportedWindows.end(), std::find(g_reportedWindows.begin(), g_reportedWindows.end(), activated));

  // Removed: no more reports, and the hook can be installed again.
  remove();
  g_reportedWindows.clear();
  HWND later = MakeWindow(L"later", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetForegroundWindow(later);
  Pump(1000);
  EXPECT_TRUE(g_reportedWindows.empty());
  EXPECT_TRUE(install(receiver));
  remove();

  DestroyWindow(later);
  DestroyWindow(activated);
  DestroyWindow(receiver);
  FreeLibrary(library);
}
