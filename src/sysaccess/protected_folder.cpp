#include "sysaccess/protected_folder.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include "sysaccess/fs_redirection.h"
#include "sysaccess/win_text.h"

namespace {

// Owner Administrators; a protected list: Administrators and SYSTEM full
// control, inherited by files and folders created inside.
const wchar_t kFolderSecurity[] = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";
const wchar_t kFileSecurity[] = L"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)";

class SecurityDescriptor {
 public:
  explicit SecurityDescriptor(const wchar_t* sddl) {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd_, nullptr))
      sd_ = nullptr;
  }
  ~SecurityDescriptor() {
    if (sd_) LocalFree(sd_);
  }
  SecurityDescriptor(const SecurityDescriptor&) = delete;
  SecurityDescriptor& operator=(const SecurityDescriptor&) = delete;
  PSECURITY_DESCRIPTOR get() const { return sd_; }

 private:
  PSECURITY_DESCRIPTOR sd_ = nullptr;
};

// Sets owner and protected access list of the object at path.
bool Apply(const std::wstring& path, const SecurityDescriptor& sd) {
  if (sd.get() == nullptr) return false;
  PSID owner = nullptr;
  BOOL ownerDefaulted = FALSE;
  PACL dacl = nullptr;
  BOOL present = FALSE, daclDefaulted = FALSE;
  if (!GetSecurityDescriptorOwner(sd.get(), &owner, &ownerDefaulted) ||
      !GetSecurityDescriptorDacl(sd.get(), &present, &dacl, &daclDefaulted) || !present)
    return false;
  std::wstring name = path;
  const DWORD rc = SetNamedSecurityInfoW(
      &name[0], SE_FILE_OBJECT,
      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
      owner, nullptr, dacl, nullptr);
  if (rc != ERROR_SUCCESS) SetLastError(rc);
  return rc == ERROR_SUCCESS;
}

// A plain entry of the wanted kind: not a link (junction or symbolic link).
bool IsPlain(const std::wstring& path, bool folder) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

}  // namespace

std::string CommonAppDataFolder() {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
    return "";
  return Narrow(path);
}

bool EnsureAdminOnlyFolder(const std::string& path) {
  if (path.empty()) return false;
  NativeFileSystemScope native;
  const std::wstring wide = Wide(path);
  const SecurityDescriptor sd(kFolderSecurity);
  if (sd.get() == nullptr) return false;
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, sd.get(), FALSE};
  CreateDirectoryW(wide.c_str(), &attributes);
  // Whether just created or found, the security is set again: a folder made
  // earlier by someone else must not stay theirs.
  return IsPlain(wide, true) && Apply(wide, sd);
}

bool MakeAdminOnlyFile(const std::string& path) {
  NativeFileSystemScope native;
  const std::wstring wide = Wide(path);
  return IsPlain(wide, false) && Apply(wide, SecurityDescriptor(kFileSecurity));
}
