#pragma once
// A profile against this machine (docs/profile.md): read from its file,
// compared item by item with what the scans read, and the machine's own state
// taken as a profile. Check reports the differing items; apply runs them, in
// the order given, inside the command's journal record.
#include <functional>
#include <string>
#include <vector>

#include "core/cancellation.h"
#include "core/edition_classify.h"
#include "core/profile.h"
#include "core/scan_result.h"
#include "core/user_accounts.h"

// One item whose state differs from the profile, and how to bring it there.
struct ProfileStep {
  ScanPage page = ScanPage::Registry;
  std::string id, label;              // label: how a line names it ("c25 (title)", a service key)
  std::string now, wanted;            // state words: optimised, manual, present, ...
  // "" when it reached the wanted state, else why not; a tool's wait ends
  // once the cancel given is requested.
  std::function<std::string(const Cancellation& cancel)> make;
  std::string account;  // another account's keys it is in (--all-users); "" for this one's
};

// Why a start-up entry of the profile is skipped: nothing Tavik lists has
// its name at its source.
constexpr char kStartupEntryNotFound[] = "not found / 未找到";

// An item the profile names that this machine does not have.
struct SkippedItem {
  ScanPage page = ScanPage::Registry;
  std::string id, reason;
  std::string source;  // start-up entries: the source the profile gives
  std::string account;  // another account's item (--all-users); "" otherwise
};

struct ProfileComparison {
  std::vector<ProfileStep> differing;  // catalogue order: registry, services, start-up
  std::vector<SkippedItem> skipped;
  // Per-user items left out (under the SYSTEM account): neither compared
  // nor changed, so never counted as matching.
  std::vector<SkippedItem> perUserLeftOut;
};

// Why a per-user item is left out under the SYSTEM account.
constexpr char kPerUserLeftOut[] =
    "per-user setting; SYSTEM's own is not a user's / 每用户设置,SYSTEM 帐户的设置不是用户的";

// The ids a profile may name on a machine of this family.
ProfileKnownIds KnownProfileIds(EditionFamily family);

// Reads the file as a profile for this machine. False with the problem (the
// file missing or unreadable, or "line N: field: what is wrong").
bool ReadProfileFile(const std::string& path, const SystemFacts& facts, Profile& profile,
                     std::string& problem);

// This machine's state as the scans read it: every registry item that applies
// (optimised or not) and every installed catalogue service with its Start
// value; onlyOptimised keeps the optimised items and the services the
// services page lists as optimised. Either way, beyond the catalogue: the
// service plan the machine is exactly at, and every service of the
// edition's plan table whose Start differs from the defaults plan's
// (core/saved_services.h). False for an edition no page serves.
// machineOnly leaves the per-user registry items out.
bool ProfileOfMachine(const SystemFacts& facts, bool onlyOptimised, Profile& profile,
                      bool machineOnly = false);

// The window's choice on top of the machine's state: the ticked registry
// items chosen optimised, each ticked catalogue service (by the key its row
// shows) chosen at the Start value one-click optimise gives it, for every key
// of its item.
void ChooseTicked(const std::vector<std::string>& tickedRegistryIds,
                  const std::vector<std::string>& tickedServiceKeys, Profile& profile);

// Names of the states for the window: 已优化, 未优化, 自动, 手动, 禁用, 存在, 删除.
std::string StateWordChinese(const std::string& word);

// What differs between the profile and the machine. leavePerUserOut (the
// SYSTEM account, whose HKEY_CURRENT_USER is no user's): the per-user
// registry items and start-up entries of the account's own sources go to
// perUserLeftOut instead. False for an edition no page serves.
bool CompareWithMachine(const Profile& profile, const SystemFacts& facts, ProfileComparison& out,
                        bool leavePerUserOut = false);

// The profile's per-user registry items compared in one account's keys,
// reachable now at HKEY_USERS\<account> (sysaccess/user_hives.h): what differs
// and what is skipped, named for the account; the steps write there.
void CompareInAccount(const Profile& profile, const SystemFacts& facts, const UserAccount& account,
                      ProfileComparison& out);
