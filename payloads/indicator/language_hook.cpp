// indicdll.dll: system hooks, mapped into every hooked process, that forward
// window activation and language changes to the indicator window. The shell
// hook reports language changes; activation comes from the CBT hook as well,
// since not every system reports it to shell hooks.
#include "indicator/language_hook.h"

#include "indicator/indicator_names.h"

namespace {

// The only value shared by every process the hook is mapped into: the window
// to tell. Any of those processes can write it, so it is used only when it
// names a live window of the indicator's class (see NotifyWindow).
HWND g_notifyWindow __attribute__((section(".shared"), shared)) = nullptr;

// Private to each process: only the installing process holds the hooks.
HHOOK g_shellHook = nullptr;
HHOOK g_cbtHook = nullptr;
HINSTANCE g_instance = nullptr;
UINT g_languageMessage = 0;

// The shared window, read once; null when it is not an indicator window (an
// out-of-range value, a closed window, another program's window).
HWND NotifyWindow() {
  HWND window = g_notifyWindow;
  if (!window || !IsWindow(window)) return nullptr;
  wchar_t className[64];
  if (!GetClassNameW(window, className, 64) || lstrcmpW(className, INDICATOR_WINDOW_CLASS) != 0)
    return nullptr;
  return window;
}

void Report(WPARAM window, LPARAM layout) {
  if (HWND notify = NotifyWindow()) PostMessageW(notify, g_languageMessage, window, layout);
}

LRESULT CALLBACK ShellHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HSHELL_WINDOWACTIVATED || code == HSHELL_RUDEAPPACTIVATED)
    Report(wParam, 0);
  else if (code == HSHELL_LANGUAGE)
    Report(wParam, lParam);
  return CallNextHookEx(g_shellHook, code, wParam, lParam);
}

LRESULT CALLBACK CbtHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) Report(wParam, 0);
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
  if (!g_shellHook && !g_cbtHook) return;  // another process's hook is not ours to end
  if (g_shellHook) UnhookWindowsHookEx(g_shellHook);
  if (g_cbtHook) UnhookWindowsHookEx(g_cbtHook);
  g_shellHook = g_cbtHook = nullptr;
  g_notifyWindow = nullptr;
}

extern "C" BOOL WINAPI InstallLanguageHook(HWND window) {
  if (g_shellHook) return FALSE;  // one installation per indicator
  g_notifyWindow = window;
  g_shellHook = SetWindowsHookExW(WH_SHELL, ShellHookProc, g_instance, 0);
  g_cbtHook = SetWindowsHookExW(WH_CBT, CbtHookProc, g_instance, 0);
  if (g_shellHook && g_cbtHook) return TRUE;
  RemoveLanguageHook();
  g_notifyWindow = nullptr;
  return FALSE;
}
