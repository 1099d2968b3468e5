/*
 * Holds the DLL's process-wide state: its class id in binary and text form, its module handle set
 * from DllMain, and a lock count that keeps DllCanUnloadNow refusing while any page state lives.
 */
#include "hashtab/module_state.h"

// {A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}
const CLSID CLSID_HashPropertyPage = {
    0xa4e852eb, 0xfcbf, 0x4c8c, {0xb1, 0x61, 0x9f, 0xa3, 0xb4, 0x6a, 0x0d, 0x73}};
const wchar_t kHashPageClassIdText[] = L"{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}";

namespace {
HINSTANCE g_instance = nullptr;
volatile LONG g_locks = 0;
}  // namespace

void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }
HINSTANCE ModuleInstance() { return g_instance; }

std::wstring ModulePath() {
  wchar_t path[MAX_PATH * 2];
  DWORD length = GetModuleFileNameW(g_instance, path, MAX_PATH * 2);
  // Zero means failure and a length equal to the buffer means the path was cut off; both give an
  // empty string.
  if (length == 0 || length >= MAX_PATH * 2) return std::wstring();
  return std::wstring(path, length);
}

void LockModule() { InterlockedIncrement(&g_locks); }
void UnlockModule() { InterlockedDecrement(&g_locks); }
bool ModuleInUse() { return g_locks != 0; }
