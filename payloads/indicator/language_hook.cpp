// indicdll.dll: system hooks, mapped into every hooked process, that forward
// window activation and language changes to the indicator window. The shell
// hook reports language changes; activation comes from the CBT hook as well,
// since not every system reports it to shell hooks.
#include "indicator/language_hook.h"

namespace {

// Shared by every process the hook is mapped into: the window to tell.
HWND g_notifyWindow __attribute__((section(".shared"), shared)) = nullptr;
HHOOK g_shellHook __attribute__((section(".shared"), shared)) = nullptr;
HHOOK g_cbtHook __attribute__((section(".shared"), shared)) = nullptr;

HINSTANCE g_instance = nullptr;
UINT g_languageMessage = 0;

LRESULT CALLBACK ShellHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HSHELL_WINDOWACTIVATED || code == HSHELL_RUDEAPPACTIVATED)
    PostMessageW(g_notifyWindow, g_languageMessage, wParam, 0);
  else if (code == HSHELL_LANGUAGE)
    PostMessageW(g_notifyWindow, g_languageMessage, wParam, lParam);
  return CallNextHookEx(g_shellHook, code, wParam, lParam);
}

LRESULT CALLBACK CbtHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) PostMessageW(g_notifyWindow, g_languageMessage, wParam, 0);
  return CallNextHookEx(g_cbtHook, code, wParam, lParam);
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

extern "C" void WINAPI RemoveLanguageHook() {
  if (g_shellHook) UnhookWindowsHookEx(g_shellHook);
  if (g_cbtHook) UnhookWindowsHookEx(g_cbtHook);
  g_shellHook = g_cbtHook = nullptr;
  g_notifyWindow = nullptr;
}

extern "C" BOOL WINAPI InstallLanguageHook(HWND window) {
  if (g_shellHook) return FALSE;  // one indicator at a time
  g_notifyWindow = window;
  g_shellHook = SetWindowsHookExW(WH_SHELL, ShellHookProc, g_instance, 0);
  g_cbtHook = SetWindowsHookExW(WH_CBT, CbtHookProc, g_instance, 0);
  if (g_shellHook && g_cbtHook) return TRUE;
  RemoveLanguageHook();
  return FALSE;
}
