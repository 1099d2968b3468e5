#include "core/user_accounts.h"

#include "core/registry_path.h"

namespace {

constexpr char kUserSidStart[] = "S-1-5-21-";
constexpr std::size_t kLongestSid = 184;  // a SID holds at most 15 sub-authorities

}  // namespace

bool IsUserAccountSid(const std::string& text) {
  const std::string start = kUserSidStart;
  if (text.size() <= start.size() || text.size() > kLongestSid) return false;
  if (AsciiUpper(text.substr(0, start.size())) != start) return false;
  bool digitBefore = false;
  for (std::size_t i = start.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digitBefore = true;
    } else if (c == '-' && digitBefore) {
      digitBefore = false;
    } else {
      return false;
    }
  }
  return digitBefore;
}

bool IsReachableAccountName(const std::string& name) {
  return IsUserAccountSid(name) || RegNamesEqual(name, kDefaultProfileAccount);
}

std::string AccountKey(const std::string& account) { return "HKEY_USERS\\" + account; }

std::string PathInAccount(const std::string& path, const std::string& account) {
  const std::string root = "HKEY_CURRENT_USER";
  if (!RegPathIsAtOrBelow(path, root)) return path;
  return AccountKey(account) + path.substr(root.size());
}

std::string DefaultProfileFolder(const std::string& profilesFolder, const std::string& defaultValue,
                                 const std::string& defaultUserProfileValue) {
  if (!defaultValue.empty()) return defaultValue;
  const std::string& name = defaultUserProfileValue;
  if (profilesFolder.empty() || name.empty() || name == "." || name == ".." ||
      name.find_first_of("\\/:") != std::string::npos)
    return "";
  return profilesFolder + "\\" + name;
}

std::string AccountLabel(const UserAccount& account) {
  const std::string folder = account.folder.empty() ? "" : " (" + account.folder + ")";
  if (RegNamesEqual(account.account, kDefaultProfileAccount))
    return "默认用户配置 / the default profile" + folder;
  return account.account + folder;
}

std::string TemporaryHiveName(const std::string& account) { return "Tavik-" + account; }

std::string HiveLoadProblem(unsigned long code) {
  switch (code) {
    case 32:  // ERROR_SHARING_VIOLATION
    case 33:  // ERROR_LOCK_VIOLATION
      return "在使用中 / in use by another process";
    case 1009:  // ERROR_BADDB
    case 1015:  // ERROR_REGISTRY_CORRUPT
    case 1017:  // ERROR_NOT_REGISTRY_FILE
      return "已损坏 / damaged (not a readable settings file)";
    case 2:  // ERROR_FILE_NOT_FOUND
    case 3:  // ERROR_PATH_NOT_FOUND
      return "找不到 NTUSER.DAT / NTUSER.DAT is missing";
    case 1314:  // ERROR_PRIVILEGE_NOT_HELD
      return "需要管理员权限 / needs administrative rights (SeRestorePrivilege, SeBackupPrivilege)";
    default:
      break;
  }
  return "无法加载 (Windows 错误 " + std::to_string(code) + ") / could not be loaded (Windows error " +
         std::to_string(code) + ")";
}
