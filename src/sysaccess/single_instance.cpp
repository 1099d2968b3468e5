#include "sysaccess/single_instance.h"

#include <windows.h>

#include "sysaccess/win_text.h"

bool ClaimSingleInstance(const std::string& name) {
  // "Local\" keeps the name within the user's session; the handle is left
  // open on purpose and goes with the process.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, Wide("Local\\" + name).c_str());
  if (mutex == nullptr) return false;  // made by someone else and closed to us
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  return true;
}

bool BringWindowToFront(const std::string& windowClass, int waitMs) {
  const std::wstring cls = Wide(windowClass);
  const DWORD start = GetTickCount();
  HWND window = nullptr;
  // The first copy creates its window hidden and shows it after its start-up
  // scans: wait for it to be shown before asking for the front.
  for (;;) {
    window = FindWindowW(cls.c_str(), nullptr);
    if (window != nullptr && IsWindowVisible(window)) break;
    if (GetTickCount() - start >= static_cast<DWORD>(waitMs)) break;
    Sleep(100);
  }
  if (window == nullptr) return false;
  // Still hidden after the wait: it comes to the front itself when shown.
  if (!IsWindowVisible(window)) return true;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  return true;
}
