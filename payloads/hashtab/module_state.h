#pragma once
// The DLL's own instance, its class id and the count of live objects and
// pages that keep it loaded.
#include <windows.h>

#include <string>

extern const CLSID CLSID_HashPropertyPage;
// "{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}": the class id as written in the registry.
extern const wchar_t kHashPageClassIdText[];

void SetModuleInstance(HINSTANCE instance);
HINSTANCE ModuleInstance();
// Full path of this DLL, as written into InprocServer32.
std::wstring ModulePath();

void LockModule();
void UnlockModule();
bool ModuleInUse();
