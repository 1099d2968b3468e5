/*
 * Creates, inspects and takes over folders meant to be reachable only by Administrators and
 * SYSTEM. Security descriptors come from SDDL text converted by the system, and LocalMemory frees
 * each converted buffer. Every file call runs inside a NativeFileSystemScope so the native folders
 * are reached, and each CreateFileW open uses FILE_FLAG_OPEN_REPARSE_POINT so a link is acted on
 * itself. ReadFolderSecurity reduces a folder's owner and access list to SidKind values for a
 * judgement made elsewhere. TakeOverFolder rewrites the owner and list using the take-ownership
 * and restore privileges.
 */
#include "sysaccess/protected_folder.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include "sysaccess/fs_redirection.h"
#include "sysaccess/reparse_points.h"
#include "sysaccess/system_library.h"
#include "sysaccess/thread_privileges.h"
#include "sysaccess/win_text.h"

namespace {

// Owner Administrators; a protected list: Administrators and SYSTEM full
// control, inherited by files and folders created inside.
const wchar_t kFolderSecurity[] = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";
// A folder taken over: the same owner and entries, the list not protected.
const wchar_t kTakenOverSecurity[] = L"O:BAD:(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

// Owns a buffer that must be freed with LocalFree, such as the descriptor returned by
// ConvertStringSecurityDescriptorToSecurityDescriptorW, and releases it on every return path.
class LocalMemory {
 public:
  ~LocalMemory() {
    if (p) LocalFree(p);
  }
  void* p = nullptr;
};

SidKind KindOf(PSID sid) {
  // A null or malformed SID counts as Other, so it is never taken for Administrators or SYSTEM.
  if (sid == nullptr || !IsValidSid(sid)) return SidKind::Other;
  if (IsWellKnownSid(sid, WinBuiltinAdministratorsSid)) return SidKind::Administrators;
  if (IsWellKnownSid(sid, WinLocalSystemSid)) return SidKind::System;
  return SidKind::Other;
}

SecurityRead ReadOf(DWORD error) {
  // Only access denied is singled out; every other error code becomes Failed.
  return error == ERROR_ACCESS_DENIED ? SecurityRead::AccessDenied : SecurityRead::Failed;
}

}  // namespace

std::string CommonAppDataFolder() {
  static const auto getFolderPath =
      SystemFunction<decltype(&SHGetFolderPathW)>("shell32.dll", "SHGetFolderPathW");
  wchar_t path[MAX_PATH] = {};
  // CSIDL_FLAG_CREATE asks the shell to create the folder when it does not exist. A missing
  // function or any result other than S_OK yields an empty string.
  if (getFolderPath == nullptr ||
      getFolderPath(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                    path) != S_OK)
    return "";
  return Narrow(path);
}

FolderMade CreateAdminOnlyFolder(const std::string& path) {
  if (path.empty()) return FolderMade::Failed;
  LocalMemory sd;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kFolderSecurity, SDDL_REVISION_1, &sd.p,
                                                            nullptr))
    return FolderMade::Failed;
  // The descriptor is applied by CreateDirectoryW itself, so the folder never exists with other
  // permissions. The FALSE field only says the attributes are not inherited by child processes.
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, sd.p, FALSE};
  NativeFileSystemScope native;
  if (CreateDirectoryW(Wide(path).c_str(), &attributes)) return FolderMade::Created;
  // ERROR_ALREADY_EXISTS also results when a file has that name. In either case the existing
  // object's security is left untouched.
  return GetLastError() == ERROR_ALREADY_EXISTS ? FolderMade::Existed : FolderMade::Failed;
}

SecurityRead ReadFolderSecurity(const std::string& path, FolderSecurity& security) {
  const ThreadPrivileges backup({L"SeBackupPrivilege"});
  NativeFileSystemScope native;
  // The output is reset first, so after any early return it holds default values, not those of an
  // earlier folder.
  security = FolderSecurity();
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ReadOf(GetLastError());
  // A file where a folder is expected yields Failed, not AccessDenied.
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return SecurityRead::Failed;
  security.reparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // Opened as itself, so a link's own security is read, not its target's.
  HANDLE folder = CreateFileW(Wide(path).c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return ReadOf(GetLastError());
  PSID owner = nullptr;
  PACL dacl = nullptr;
  LocalMemory sd;
  const DWORD rc = GetSecurityInfo(folder, SE_FILE_OBJECT,
                                   OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                   nullptr, &dacl, nullptr, &sd.p);
  CloseHandle(folder);
  if (rc != ERROR_SUCCESS) return ReadOf(rc);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(sd.p, &control, &revision)) return SecurityRead::Failed;
  security.owner = KindOf(owner);
  // A null list grants everyone access. hasList records that case apart from an empty list, which
  // grants no one.
  security.hasList = dacl != nullptr;
  security.protectedList = (control & SE_DACL_PROTECTED) != 0;
  // Each entry becomes one AccessEntry, in list order. Allowed entries record who they name, and
  // denied entries only set allows to false.
  for (WORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
    ACE_HEADER* header = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&header))) return SecurityRead::Failed;
    AccessEntry entry;
    if (header->AceType == ACCESS_ALLOWED_ACE_TYPE) {
      entry.who = KindOf(&reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->SidStart);
    } else if (header->AceType == ACCESS_DENIED_ACE_TYPE) {
      entry.allows = false;
    } else {
      entry.who = SidKind::Other;  // any other kind of entry is taken as letting someone in
    }
    security.entries.push_back(entry);
  }
  return SecurityRead::Read;
}

bool MoveFolderAside(const std::string& path, const std::string& newPath) {
  NativeFileSystemScope native;
  return MoveFileExW(Wide(path).c_str(), Wide(newPath).c_str(), 0) != FALSE;
}

bool TakeOverFolder(const std::string& path) {
  LocalMemory sd;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kTakenOverSecurity, SDDL_REVISION_1, &sd.p,
                                                            nullptr))
    return false;
  PSID owner = nullptr;
  PACL dacl = nullptr;
  BOOL defaulted = FALSE, present = FALSE;
  if (!GetSecurityDescriptorOwner(sd.p, &owner, &defaulted) ||
      !GetSecurityDescriptorDacl(sd.p, &present, &dacl, &defaulted) || !present)
    return false;
  // The privileges are enabled on this thread only while rights lives, which covers both the open
  // and SetSecurityInfo below.
  const ThreadPrivileges rights({L"SeTakeOwnershipPrivilege", L"SeRestorePrivilege"});
  NativeFileSystemScope native;
  // With the restore privilege a folder opened for backup grants its owner
  // and list to be written, whatever its list says.
  HANDLE folder = CreateFileW(Wide(path).c_str(), WRITE_OWNER | WRITE_DAC,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  const DWORD rc = SetSecurityInfo(
      folder, SE_FILE_OBJECT,
      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, owner,
      nullptr, dacl, nullptr);
  CloseHandle(folder);
  return rc == ERROR_SUCCESS;
}
