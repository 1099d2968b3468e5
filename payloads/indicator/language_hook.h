#pragma once
// Interface of indicdll.dll, the indicator's hook library. The indicator
// loads it by full path from its own folder and looks these up by name.
#include <windows.h>

// Posted to the indicator's window when a top-level window becomes active or
// a window's input language changes: wParam the window, lParam its layout
// (0 when only the activation is known).
#define INDICATOR_LANGUAGE_MESSAGE_NAME L"TavikIndicatorLanguageChanged"

// Installs the system hooks that report to window, which must be of the
// indicator's window class (reports go to no other window); false when they fail.
typedef BOOL(WINAPI* InstallLanguageHookFunction)(HWND window);
// Removes the hook installed before (harmless when there is none).
typedef void(WINAPI* RemoveLanguageHookFunction)();

#define INSTALL_LANGUAGE_HOOK_EXPORT "InstallLanguageHook"
#define REMOVE_LANGUAGE_HOOK_EXPORT "RemoveLanguageHook"
