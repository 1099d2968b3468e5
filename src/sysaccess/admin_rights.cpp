// CheckTokenMembership with the built-in Administrators group: on Vista and
// later a filtered (not elevated) token holds the group for deny only and
// answers false.
#include "sysaccess/admin_rights.h"

#include <windows.h>

bool RunningAsAdministrator() {
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators)) {
    return false;
  }
  BOOL member = FALSE;
  const bool asked = CheckTokenMembership(nullptr, administrators, &member) != FALSE;
  FreeSid(administrators);
  return asked && member != FALSE;
}

// The token's user is S-1-5-18 under a computer start-up script, a service
// and psexec -s: that account's HKEY_CURRENT_USER is its own, no user's.
bool RunningAsLocalSystem() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  // TOKEN_USER and the SID it points into, aligned for the structure.
  DWORD buffer[64] = {};
  DWORD size = 0;
  const bool read = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) != FALSE;
  CloseHandle(token);
  if (!read) return false;
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID localSystem = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0,
                                &localSystem))
    return false;
  const bool same = EqualSid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, localSystem) != FALSE;
  FreeSid(localSystem);
  return same;
}
