#pragma once
// Every local account's keys made reachable for one command (--all-users):
// each account reached when made, released (its settings file unloaded) when
// destroyed, so an apply's journal record is filed while they are still
// there. An account that cannot be reached is kept with why.
#include <string>
#include <vector>

#include "core/user_accounts.h"
#include "sysaccess/user_hives.h"

struct AccountReach {
  UserAccount account;
  std::string problem;  // "" when its keys are reachable
};

class ReachedAccounts {
 public:
  explicit ReachedAccounts(UserHives& hives);
  ~ReachedAccounts();
  ReachedAccounts(const ReachedAccounts&) = delete;
  ReachedAccounts& operator=(const ReachedAccounts&) = delete;

  const std::vector<AccountReach>& all() const { return accounts_; }
  bool AnyNotReached() const;

 private:
  UserHives& hives_;
  std::vector<AccountReach> accounts_;
};
