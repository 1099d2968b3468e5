/*
 * Makes a copy of a per-user item that acts on another account's keys. ItemInAccount copies the
 * item and leads every path of its three tests, recursing into child tests. It then passes the
 * optimise list and the revert list through LeadList, which drops session-only actions and leads
 * each remaining action's path, upToKey and condition. The revert list is only led when the
 * optimise list passed.
 */
#include "catalogue/account_items.h"

#include <algorithm>

#include "core/registry_path.h"
#include "core/user_accounts.h"

namespace {

void LeadTest(TweakTest& test, const std::string& account) {
  test.path = PathInAccount(test.path, account);
  for (TweakTest& child : test.children) LeadTest(child, account);
}

bool OnlyInThisSession(ActionKind kind) {
  switch (kind) {
    case ActionKind::NotifyAssociationsChanged:
    case ActionKind::NotifyShellRefresh:
    case ActionKind::StartProgram:
    case ActionKind::EndProcess:
    case ActionKind::RestartShell:
      return true;
    default:
      return false;
  }
}

bool LeadList(ActionList& list, const std::string& account) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Action& a) { return OnlyInThisSession(a.kind); }),
             list.end());
  for (Action& a : list) {
    // A tool that notes changes under HKEY_CURRENT_USER writes into the running account's keys
    // itself, and leading the action's path cannot redirect that.
    for (const ToolPlace& place : a.toolChanges)
      if (RegPathIsAtOrBelow(place.key, "HKEY_CURRENT_USER")) return false;
    a.path = PathInAccount(a.path, account);
    a.upToKey = PathInAccount(a.upToKey, account);
    LeadTest(a.when, account);
  }
  return true;
}

}  // namespace

bool ItemInAccount(const TweakItem& item, const std::string& account, TweakItem& inAccount,
                   std::string& whyNot) {
  inAccount = item;
  LeadTest(inAccount.precondition, account);
  LeadTest(inAccount.optimised, account);
  LeadTest(inAccount.firstListWhen, account);
  if (LeadList(inAccount.optimise, account) && LeadList(inAccount.revert, account)) return true;
  whyNot = kToolWritesOwnSettings;
  return false;
}
