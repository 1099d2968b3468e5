#pragma once
// A per-user registry item as it stands in another account's keys (apply and
// check --all-users): every HKEY_CURRENT_USER path of its tests and lists led
// into HKEY_USERS\<account>. What only the running session has (notices to
// the shell, a restarted shell, a program started or ended) is left out: the
// account's own shell reads its settings when it starts.
#include <string>

#include "catalogue/tweak_catalogue.h"

// False, with why, when the item cannot be done for another account: a
// system tool of its lists changes the running account's own settings
// (regsvr32 registering for the user), which no path can lead elsewhere.
bool ItemInAccount(const TweakItem& item, const std::string& account, TweakItem& inAccount,
                   std::string& whyNot);

// Why an item is left out of the accounts' settings.
constexpr char kToolWritesOwnSettings[] =
    "a system tool writes it into the running account's own settings; apply it in the user's own session / "
    "由系统工具写入当前帐户的设置,请在该用户自己的会话中应用";
