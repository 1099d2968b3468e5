#include "sysaccess/registry_accounts.h"

#include "core/registry_path.h"
#include "core/user_accounts.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/registry.h"

namespace {

const char kCurrentUser[] = "HKEY_CURRENT_USER";
const char kClassesRoot[] = "HKEY_CLASSES_ROOT";
const char kUsers[] = "HKEY_USERS\\";
const char kMachineClasses[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes";

// "ROOT\rest" -> "rest" when path starts with root ("" when it is the root itself).
bool Below(const std::string& path, const std::string& root, std::string& rest) {
  if (!RegPathIsAtOrBelow(path, root)) return false;
  rest = path.size() == root.size() ? std::string() : path.substr(root.size() + 1);
  return true;
}

std::string Joined(const std::string& top, const std::string& rest) {
  return rest.empty() ? top : top + "\\" + rest;
}

}  // namespace

std::string RegKeyWrittenBy(const std::string& path) {
  const std::string sid = OwnAccountSid();
  std::string rest;
  const std::string userTop = std::string(kUsers) + sid;
  if (Below(path, kCurrentUser, rest))
    return sid.empty() || RegKeyAbsent(userTop) ? path : Joined(userTop, rest);
  if (!Below(path, kClassesRoot, rest)) return path;
  const std::string userClasses = userTop + "_Classes";
  const bool userLoaded = !sid.empty() && !RegKeyAbsent(userClasses);
  // The deepest key on the way that exists decides: the user's classes hold
  // it (they win where both do), or the machine's, or neither (a new key,
  // which the system makes in the machine's classes).
  for (std::string key = rest; !key.empty();) {
    if (userLoaded && !RegKeyAbsent(Joined(userClasses, key))) return Joined(userClasses, rest);
    if (!RegKeyAbsent(Joined(kMachineClasses, key))) break;
    const auto cut = key.rfind('\\');
    key = cut == std::string::npos ? std::string() : key.substr(0, cut);
  }
  return Joined(kMachineClasses, rest);
}

std::string RegAccountNotLoaded(const std::string& path) {
  std::string rest;
  if (!Below(path, "HKEY_USERS", rest) || rest.empty()) return "";
  std::string account = rest.substr(0, rest.find('\\'));
  if (account.rfind("S-", 0) != 0 && account.rfind("s-", 0) != 0 && !IsReachableAccountName(account)) return "";
  return RegKeyAbsent(std::string(kUsers) + account) ? account : "";
}
