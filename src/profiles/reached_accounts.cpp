#include "profiles/reached_accounts.h"

#include "sysaccess/registry.h"

ReachedAccounts::ReachedAccounts(UserHives& hives) : hives_(hives) {
  for (const UserAccount& account : hives_.Accounts()) accounts_.push_back({account, hives_.Reach(account)});
}

ReachedAccounts::~ReachedAccounts() {
  // This thread's kept read key may lie inside a file about to be unloaded.
  ReleaseThreadReadKey();
  for (auto it = accounts_.rbegin(); it != accounts_.rend(); ++it)
    if (it->problem.empty()) hives_.Release(it->account);
}

bool ReachedAccounts::AnyNotReached() const {
  for (const AccountReach& reach : accounts_)
    if (!reach.problem.empty()) return true;
  return false;
}
