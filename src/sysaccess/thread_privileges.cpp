#include "sysaccess/thread_privileges.h"

#include <windows.h>

ThreadPrivileges::ThreadPrivileges(std::initializer_list<const wchar_t*> names) {
  if (!ImpersonateSelf(SecurityImpersonation)) return;
  impersonating_ = true;
  HANDLE token = nullptr;
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, TRUE, &token)) return;
  for (const wchar_t* name : names) {
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid))
      AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
  }
  CloseHandle(token);
}

ThreadPrivileges::~ThreadPrivileges() {
  if (impersonating_) RevertToSelf();
}
