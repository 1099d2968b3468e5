#pragma once
// Reaching every local account's own settings (apply, check and undo
// --all-users): the accounts the machine's profile list names, and each
// one's keys made reachable at HKEY_USERS\<account> for the command. A
// signed-in account's keys are loaded already; another account's settings
// file (NTUSER.DAT in its profile folder) is loaded under a temporary name,
// routed to by the account's own name (RegRouteAccount), and unloaded after.
// Behind an interface, so tests feed the accounts and the loads' outcomes.
#include <string>
#include <vector>

#include "core/user_accounts.h"

class UserHives {
 public:
  virtual ~UserHives() = default;
  // The accounts whose settings --all-users reaches, the default profile last.
  virtual std::vector<UserAccount> Accounts() = 0;
  // Makes HKEY_USERS\<account> reachable: "" when it is, else why not (and
  // nothing stays loaded).
  virtual std::string Reach(const UserAccount& account) = 0;
  // Unloads what Reach loaded for the account; keys that were loaded before
  // stay.
  virtual void Release(const UserAccount& account) = 0;
};

// The system's: the profile list, and the settings files loaded with
// RegLoadKeyW (SeRestorePrivilege and SeBackupPrivilege enabled for the
// thread). The profile folders and files are the users' own: a folder is
// used only strictly inside the system's profiles folder (ProfilesDirectory)
// with no reparse point on the way, held so while the file is loaded, and a
// settings file only when it is a plain file with one name. Nothing in them
// is run or read except through the registry.
class SystemUserHives : public UserHives {
 public:
  ~SystemUserHives() override;
  std::vector<UserAccount> Accounts() override;
  std::string Reach(const UserAccount& account) override;
  void Release(const UserAccount& account) override;

 private:
  std::vector<std::string> loaded_;  // accounts whose files this object loaded
};
