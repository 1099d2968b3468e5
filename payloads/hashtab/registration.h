#pragma once
// Self-registration: the class with its InprocServer32 path, the property
// sheet handler for all files and the approval entry. Unregistering removes
// exactly these keys and the one value, nothing else.
#include <windows.h>

HRESULT RegisterHashPage();
HRESULT UnregisterHashPage();

// The registry locations written, below HKEY_LOCAL_MACHINE (for tests).
extern const wchar_t kHashPageClassKey[];     // SOFTWARE\Classes\CLSID\{...}
extern const wchar_t kHashPageHandlerKey[];   // SOFTWARE\Classes\*\shellex\PropertySheetHandlers\HashTab
extern const wchar_t kApprovedExtensionsKey[];
