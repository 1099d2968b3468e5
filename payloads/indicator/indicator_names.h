#pragma once
// Names by which the running indicator can be found: its hidden window's
// class (WM_CLOSE to that window ends it) and its single-instance mutex.
#define INDICATOR_WINDOW_CLASS L"TavikInputLanguageIndicator"
#define INDICATOR_MUTEX_NAME L"TavikInputLanguageIndicator.SingleInstance"
#define INDICATOR_HOOK_LIBRARY L"indicdll.dll"
