/*
 * Finds the running account's SID, name and profile folder from the process token and the
 * machine's ProfileList registry key, and judges per-user folders. Profile paths come from
 * registry values, expanded with machine-wide variable values and refused when a variable stays
 * unexpanded. ExamineFolder classifies a path without following reparse points, under a
 * NativeFileSystemScope, and can hand back a handle opened without delete sharing.
 * HeldPerUserFolder passes it to JudgePerUserFolder as the per-step check, collects those handles,
 * and keeps them only when the verdict is Trusted.
 */
#include "sysaccess/per_user_places.h"

#include <windows.h>
#include <sddl.h>

#include "core/system_environment.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

constexpr char kProfileList[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// The token's user SID; empty on failure.
std::vector<BYTE> OwnUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  // This first call only asks for the needed size: it fails by design, and size carries the
  // answer. A size of 0 means the token could not be asked.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  const bool ok = size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
  CloseHandle(token);
  if (!ok) return {};
  // The SID lives inside buffer, so its bytes are copied out before buffer is freed on return.
  const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  const DWORD length = GetLengthSid(sid);
  const BYTE* bytes = static_cast<const BYTE*>(sid);
  return std::vector<BYTE>(bytes, bytes + length);
}

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

std::string StoredText(const std::string& key, const std::string& valueName) {
  std::string text;
  // A REG_EXPAND_SZ value is tried first. Only when that yields nothing is a plain REG_SZ of the
  // same name read, so a path stored in either type is found.
  RegReadExpandString(key, valueName, text);
  if (text.empty()) RegReadString(key, valueName, text);
  return text;
}

// A folder named by the profile list, its variables expanded with the
// machine's values; "" when a name stays unexpanded.
std::string ExpandedFolder(const std::string& stored) {
  const std::string folder = WithoutTrailingSeparators(ExpandWithSystemValues(stored));
  // A '%' left after expansion means a variable the machine does not define, so the folder is
  // refused rather than used with a literal variable name.
  return folder.find('%') != std::string::npos ? std::string() : folder;
}

// The account's name and its domain (or computer); false on failure.
bool LookUpAccount(std::vector<BYTE>& sid, std::string& name, std::string& domain) {
  // Fixed buffers of 256 characters: a longer name or domain makes the lookup fail, and the
  // function returns false.
  wchar_t nameText[256], domainText[256];
  DWORD nameLength = 256, domainLength = 256;
  SID_NAME_USE use;
  if (!LookupAccountSidW(nullptr, sid.data(), nameText, &nameLength, domainText, &domainLength, &use))
    return false;
  name = Narrow(nameText);
  domain = Narrow(domainText);
  return true;
}

std::string AccountName(std::vector<BYTE>& sid) {
  std::string name, domain;
  return LookUpAccount(sid, name, domain) ? name : std::string();
}

}  // namespace

std::string OwnAccountSid() {
  std::vector<BYTE> sid = OwnUserSid();
  if (sid.empty()) return std::string();
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid.data(), &text)) return std::string();
  const std::string result = Narrow(text);
  LocalFree(text);
  return result;
}

std::string OwnAccountName() {
  std::vector<BYTE> sid = OwnUserSid();
  std::string name, domain;
  if (sid.empty() || !LookUpAccount(sid, name, domain)) return std::string();
  // With domain PC and name admin the result is PC\admin; an empty domain gives the name alone.
  return domain.empty() ? name : domain + "\\" + name;
}

std::string OwnProfileFolder() {
  std::vector<BYTE> sid = OwnUserSid();
  // Both forms are needed: the binary SID for the name lookup in the fallback, and its text for
  // the ProfileList subkey.
  const std::string sidText = OwnAccountSid();
  if (sid.empty() || sidText.empty()) return std::string();
  std::string folder = StoredText(std::string(kProfileList) + "\\" + sidText, "ProfileImagePath");
  if (folder.empty()) {
    // Wine keeps no entry per account; its profiles are the profiles
    // folder's subfolders named after the accounts, as on XP.
    const std::string profiles = StoredText(kProfileList, "ProfilesDirectory");
    const std::string name = AccountName(sid);
    if (profiles.empty() || name.empty()) return std::string();
    folder = profiles + "\\" + name;
  }
  return ExpandedFolder(folder);
}

std::string ProfileListFolder(const std::string& entry, const std::string& valueName) {
  // An empty entry reads from ProfileList itself (for example ProfilesDirectory); otherwise the
  // value is read from ProfileList\<entry>.
  const std::string key = entry.empty() ? std::string(kProfileList) : std::string(kProfileList) + "\\" + entry;
  const std::string stored = StoredText(key, valueName);
  return stored.empty() ? std::string() : ExpandedFolder(stored);
}

std::string ProfileListText(const std::string& valueName) { return StoredText(kProfileList, valueName); }

// true asks RegListNames for subkey names rather than value names.
bool ProfileListEntries(std::vector<std::string>& entries) { return RegListNames(kProfileList, entries, true); }

FolderKind ExamineFolder(const std::string& path, void** held) {
  HANDLE handle;
  {
    // The scope ends right after the open, so redirection is back on before anything else runs.
    // The handle stays valid after the scope ends.
    NativeFileSystemScope native;
    // No delete sharing: while this handle is open the folder cannot be
    // renamed or removed, so it cannot be replaced by a link either.
    handle = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    // The error is read at once, before any later call can overwrite the thread's last error.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FolderKind::Missing
                                                                           : FolderKind::Unreadable;
  }
  BY_HANDLE_FILE_INFORMATION information;
  FolderKind kind = FolderKind::Unreadable;
  // Asked by name too: some systems (Wine among them) open a link's target
  // even when asked not to follow it, and only the name shows the link.
  DWORD byName;
  {
    NativeFileSystemScope native;
    byName = GetFileAttributesW(Wide(path).c_str());
  }
  // The attributes read by name decide first. If they are unreadable or flag a reparse point, the
  // handle's own information is never consulted.
  if (byName == INVALID_FILE_ATTRIBUTES) {
    kind = FolderKind::Unreadable;
  } else if (byName & FILE_ATTRIBUTE_REPARSE_POINT) {
    kind = FolderKind::ReparsePoint;
  } else if (GetFileInformationByHandle(handle, &information)) {
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
      kind = FolderKind::ReparsePoint;
    else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      kind = FolderKind::Plain;
    else
      kind = FolderKind::Missing;  // a file where a folder should be
  }
  // Only a plain folder's handle is handed over. For every other kind, or when held is null, the
  // handle is closed here.
  if (kind == FolderKind::Plain && held) {
    *held = handle;
  } else {
    CloseHandle(handle);
  }
  return kind;
}

void ReleaseFolder(void* handle) {
  if (handle) CloseHandle(static_cast<HANDLE>(handle));
}

HeldPerUserFolder::HeldPerUserFolder(const std::string& folder, const std::string& profile) {
  // An empty profile falls back to the system's record of this account.
  const std::string own = profile.empty() ? OwnProfileFolder() : profile;
  verdict_ = JudgePerUserFolder(folder, own, [this](const std::string& step) {
    void* handle = nullptr;
    const FolderKind kind = ExamineFolder(step, &handle);
    // One handle is kept for each step that ExamineFolder found to be a plain folder.
    if (handle) handles_.push_back(handle);
    return kind;
  });
  // Any verdict other than Trusted releases every collected handle at once, so an untrusted chain
  // of folders is not kept locked.
  if (verdict_ != PlaceVerdict::Trusted) {
    for (void* handle : handles_) ReleaseFolder(handle);
    handles_.clear();
  }
}

HeldPerUserFolder::~HeldPerUserFolder() {
  for (void* handle : handles_) ReleaseFolder(handle);
}
