// indicdll.dll: a WH_SHELL hook, mapped into every hooked process, that
// forwards window activation and language changes to the indicator window.
#include "indicator/language_hook.h"

namespace {

// Shared by every process the hook is mapped into: the window to tell.
HWND g_notifyWindow __attribute__((section(".shared"), shared)) = nullptr;
HHOOK g_hook __attribute__((section(".shared"), shared)) = nullptr;

HINSTANCE g_instance = nullptr;
UINT g_languageMessage = 0;

LRESULT CALLBACK ShellHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HSHELL_WINDOWACTIVATED || code == HSHELL_RUDEAPPACTIVATED)
    PostMessageW(g_notifyWindow, g_languageMessage, wParam, 0);
  else if (code == HSHELL_LANGUAGE)
    PostMessageW(g_notifyWindow, g_languageMessage, wParam, lParam);
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_instance = instance;
    g_languageMessage = RegisterWindowMessageW(INDICATOR_LANGUAGE_MESSAGE_NAME);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" BOOL WINAPI InstallLanguageHook(HWND window) {
  if (g_hook) return FALSE;  // one indicator at a time
  g_notifyWindow = window;
  g_hook = SetWindowsHookExW(WH_SHELL, ShellHookProc, g_instance, 0);
  if (!g_hook) g_notifyWindow = nullptr;
  return g_hook != nullptr;
}

extern "C" void WINAPI RemoveLanguageHook() {
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  g_notifyWindow = nullptr;
}
