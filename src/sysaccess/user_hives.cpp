#include "sysaccess/user_hives.h"

#include <windows.h>

#include "core/registry_path.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/registry.h"
#include "sysaccess/thread_privileges.h"
#include "sysaccess/win_text.h"

namespace {

constexpr char kSettingsFile[] = "NTUSER.DAT";

// Why the settings file is not to be loaded: missing, not a plain file, or
// a file with a second name (a hard link the user made to another file);
// "" when it is plain.
std::string SettingsFileProblem(const std::string& path) {
  NativeFileSystemScope native;
  const DWORD byName = GetFileAttributesW(Wide(path).c_str());
  if (byName == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return HiveLoadProblem(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 2 : error);
  }
  if (byName & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
    return "不是普通文件 / not a plain file (a link or a folder): " + path;
  const HANDLE file = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return HiveLoadProblem(GetLastError());
  BY_HANDLE_FILE_INFORMATION information;
  const bool read = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (!read) return HiveLoadProblem(GetLastError());
  if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    return "不是普通文件 / not a plain file (a link or a folder): " + path;
  if (information.nNumberOfLinks > 1) return "文件有多个名称 / the file has a second name (a hard link): " + path;
  return "";
}

}  // namespace

SystemUserHives::~SystemUserHives() {
  while (!loaded_.empty()) Release(UserAccount{loaded_.back(), ""});
}

std::vector<UserAccount> SystemUserHives::Accounts() {
  std::vector<UserAccount> accounts;
  std::vector<std::string> entries;
  if (ProfileListEntries(entries)) {
    for (const std::string& entry : entries) {
      if (!IsUserAccountSid(entry)) continue;
      accounts.push_back({entry, ProfileListFolder(entry, "ProfileImagePath")});
    }
  }
  const std::string defaultFolder =
      DefaultProfileFolder(ProfileListFolder("", "ProfilesDirectory"), ProfileListFolder("", "Default"),
                           ProfileListText("DefaultUserProfile"));
  // Every Windows names one; where none is named (Wine) there is none to reach.
  if (!defaultFolder.empty()) accounts.push_back({kDefaultProfileAccount, defaultFolder});
  return accounts;
}

std::string SystemUserHives::Reach(const UserAccount& account) {
  const std::string key = AccountKey(account.account);
  if (!RegKeyAbsent(key)) return "";  // signed in: its keys are there
  const std::string profiles = ProfileListFolder("", "ProfilesDirectory");
  if (account.folder.empty()) return "系统未记录其配置文件夹 / the system names no profile folder for it";
  const HeldPerUserFolder held(account.folder, profiles);
  if (!held.trusted())
    return PlaceVerdictText(held.verdict()) + " / the profile folder is not a plain folder inside " +
           (profiles.empty() ? std::string("the profiles folder") : profiles) + ": " + account.folder;
  const std::string file = account.folder + "\\" + kSettingsFile;
  const std::string fileProblem = SettingsFileProblem(file);
  if (!fileProblem.empty()) return fileProblem;
  const ThreadPrivileges rights({L"SeRestorePrivilege", L"SeBackupPrivilege"});
  const std::wstring loadedName = Wide(TemporaryHiveName(account.account));
  // Left loaded by a run that ended before it could unload it.
  if (!RegKeyAbsent("HKEY_USERS\\" + TemporaryHiveName(account.account)))
    RegUnLoadKeyW(HKEY_USERS, loadedName.c_str());
  LONG rc;
  {
    NativeFileSystemScope native;
    rc = RegLoadKeyW(HKEY_USERS, loadedName.c_str(), Wide(file).c_str());
  }
  if (rc != ERROR_SUCCESS) return HiveLoadProblem(static_cast<unsigned long>(rc));
  RegRouteAccount(key, "HKEY_USERS\\" + TemporaryHiveName(account.account));
  loaded_.push_back(account.account);
  return "";
}

void SystemUserHives::Release(const UserAccount& account) {
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (!RegNamesEqual(*it, account.account)) continue;
    loaded_.erase(it);
    RegEndAccountRoute(AccountKey(account.account));
    const ThreadPrivileges rights({L"SeRestorePrivilege", L"SeBackupPrivilege"});
    RegUnLoadKeyW(HKEY_USERS, Wide(TemporaryHiveName(account.account)).c_str());
    return;
  }
}
