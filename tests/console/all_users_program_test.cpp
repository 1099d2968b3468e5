// apply, check and undo --all-users over real settings files: each made as
// Windows makes one (a key saved with RegSaveKeyW) in a folder of the
// profiles folder, loaded by the system's loader for the accounts the test
// names, beside files that cannot be loaded (damaged, missing, outside the
// profiles folder), which are named and skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/account_items.h"
#include "console/console_test_support.h"
#include "console/in_process_run.h"
#include "core/json_value.h"
#include "core/profile.h"
#include "core/registry_path.h"
#include "profiles/profile_engine.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/resources.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/registry.h"
#include "sysaccess/thread_privileges.h"
#include "sysaccess/win_text.h"

namespace {

const std::string kPid = std::to_string(GetCurrentProcessId());

// The system's loader with the accounts fed. A loaded file stays loaded (and
// routed to) until the test lets it go: Wine keeps a loaded file's changes
// in memory only, so what a command wrote is read while it is still there.
class FedHives : public SystemUserHives {
 public:
  std::vector<UserAccount> fed;
  std::vector<UserAccount> Accounts() override { return fed; }
  void Release(const UserAccount&) override {}
  void LetGo() {
    for (const UserAccount& account : fed) SystemUserHives::Release(account);
  }
};

// A settings file as Windows writes one: an empty key of this account saved.
void SaveSettingsFile(const std::string& folder) {
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  const std::wstring source = Wide("Software\\TavikHiveSource" + kPid);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, source.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const ThreadPrivileges backup({L"SeBackupPrivilege"});
  const std::wstring file = Wide(folder + "\\NTUSER.DAT");
  DeleteFileW(file.c_str());
  EXPECT_EQ(RegSaveKeyW(key, file.c_str(), nullptr), ERROR_SUCCESS) << folder;
  RegCloseKey(key);
  RegDeleteKeyW(HKEY_CURRENT_USER, source.c_str());
}

void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFileReplacing(path, text.data(), static_cast<std::uint32_t>(text.size()))) << path;
}

// Each entry of a JSON list as "account|id" ("|id" for this machine's own).
std::vector<std::string> AccountIds(const std::string& json, const std::string& list) {
  JsonValue document;
  EXPECT_TRUE(ParseJson(json, document)) << json;
  std::vector<std::string> ids;
  for (const JsonValue& entry : document[list].items) ids.push_back(entry["account"].text + "|" + entry["id"].text);
  std::sort(ids.begin(), ids.end());
  return ids;
}

class AllUsersProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    facts_ = DetectSystemFacts();
    profiles_ = ProfileListFolder("", "ProfilesDirectory");
    ASSERT_FALSE(profiles_.empty());
    const std::string stem = profiles_ + "\\tavik_hive_" + kPid + "_";
    good_ = {"S-1-5-21-7-7-7-1001", stem + "good"};
    default_ = {kDefaultProfileAccount, stem + "default"};
    damaged_ = {"S-1-5-21-7-7-7-1002", stem + "damaged"};
    missing_ = {"S-1-5-21-7-7-7-1003", stem + "missing"};
    outside_ = {"S-1-5-21-7-7-7-1004", "C:\\tavik_hive_outside_" + kPid};
    for (const UserAccount* account : {&good_, &default_, &outside_}) SaveSettingsFile(account->folder);
    CreateDirectoryW(Wide(damaged_.folder).c_str(), nullptr);
    WriteText(damaged_.folder + "\\NTUSER.DAT", "not a settings file at all");
    CreateDirectoryW(Wide(missing_.folder).c_str(), nullptr);
    hives_.fed = {good_, default_, damaged_, missing_, outside_};
    profilePath_ = stem + "profile.json";
  }
  void TearDown() override {
    hives_.LetGo();
    DeleteFileW(Wide(profilePath_).c_str());
    for (const UserAccount* account : {&good_, &default_, &damaged_, &missing_, &outside_}) {
      DeleteFileW(Wide(account->folder + "\\NTUSER.DAT").c_str());
      RemoveDirectoryW(Wide(account->folder).c_str());
    }
  }
  TavikcRun Run(const std::vector<std::string>& arguments) {
    return RunInProcess(arguments, false, profilesStem(), &hives_);
  }
  std::string profilesStem() const { return profilePath_ + "_run"; }
  // The item as it stands in the account's keys.
  TweakState StateIn(const TweakItem& item, const UserAccount& account) {
    TweakItem led;
    std::string whyNot;
    EXPECT_TRUE(ItemInAccount(item, account.account, led, whyNot)) << whyNot;
    return EvaluateTweakItem(led, facts_);
  }

  SystemFacts facts_;
  std::string profiles_, profilePath_;
  UserAccount good_, default_, damaged_, missing_, outside_;
  FedHives hives_;
  RegistrySandbox box_;
};

// The per-user items go into every reachable account and the default
// profile, never into this account's own; the machine's item once. Each
// account is named in text and JSON; those that cannot be loaded are named
// with why and make the exit code 1; the journal names each account's keys
// by its SID, and undo puts them back while they are loaded.
TEST_F(AllUsersProgram, PerUserItemsReachEveryAccountAndTheUnreachableAreNamed) {
  ASSERT_EQ(hives_.Reach(good_), "");
  ASSERT_EQ(hives_.Reach(default_), "");
  const TweakItem* user = nullptr;
  const TweakItem* machine = nullptr;
  for (const TweakItem& item : OwnCatalogue(facts_).items) {
    const bool dwordsOnly = std::all_of(item.optimise.begin(), item.optimise.end(),
                                        [](const Action& a) { return a.kind == ActionKind::WriteDword; });
    if (!dwordsOnly || item.optimise.empty()) continue;
    const bool perUser = ScopeOfItem(item) == ItemScope::User;
    if (perUser && user == nullptr && StateIn(item, good_) == TweakState::NotOptimised &&
        EvaluateTweakItem(item, facts_) == TweakState::NotOptimised)
      user = &item;
    if (!perUser && machine == nullptr && EvaluateTweakItem(item, facts_) == TweakState::NotOptimised)
      machine = &item;
  }
  ASSERT_NE(user, nullptr);
  ASSERT_NE(machine, nullptr);
  for (const TweakItem* item : {user, machine}) {
    KeepTargets(item->optimise, box_);
    KeepTargets(item->revert, box_);
  }
  Profile profile;
  profile.family = FamilyOfEdition(facts_.editionName);
  profile.registry = {{user->tickBoxName, true}, {machine->tickBoxName, true}};
  WriteText(profilePath_, WriteProfile(profile));
  std::vector<std::string> everyone = {"|" + machine->tickBoxName,
                                       std::string(kDefaultProfileAccount) + "|" + user->tickBoxName,
                                       good_.account + "|" + user->tickBoxName};
  std::sort(everyone.begin(), everyone.end());

  const struct {
    std::vector<std::string> arguments;
    const char* list;  // where the drift or the change is listed
    std::vector<std::string> listed;
  } runs[] = {
      {{"check", "--all-users", "--json", profilePath_}, "drifted", everyone},
      {{"apply", "--all-users", "--dry-run", "--json", profilePath_}, "changed", everyone},
      {{"apply", "--all-users", "--no-restore-point", "--json", profilePath_}, "changed", everyone},
      {{"check", "--all-users", "--json", profilePath_}, "drifted", {}},
  };
  for (const auto& run : runs) {
    const TavikcRun ran = Run(run.arguments);
    const std::string verb = run.arguments[0] + " " + run.arguments[2];
    EXPECT_EQ(ran.exitCode, 1u) << verb << ": some accounts could not be reached\n" << ran.out << ran.err;
    EXPECT_EQ(AccountIds(ran.out, run.list), run.listed) << verb << ran.out;
    JsonValue document;
    ASSERT_TRUE(ParseJson(ran.out, document)) << ran.out;
    std::vector<std::string> reached;
    for (const JsonValue& account : document["accounts"].items)
      reached.push_back(account["account"].text + (account["reached"].boolean ? " reached" : " not reached"));
    EXPECT_EQ(reached, (std::vector<std::string>{good_.account + " reached", "DefaultProfile reached",
                                                 damaged_.account + " not reached", missing_.account + " not reached",
                                                 outside_.account + " not reached"}))
        << ran.out;
    const std::pair<std::string, std::string> named[] = {
        {damaged_.account, "damaged"}, {missing_.account, "missing"}, {outside_.account, outside_.folder}};
    for (const auto& why : named)
      EXPECT_TRUE(Contains(ran.err, why.first) && Contains(ran.err, why.second)) << why.first << ran.err;
    EXPECT_TRUE(AccountIds(ran.out, "perUserLeftOut").empty()) << ran.out;
  }
  EXPECT_EQ(StateIn(*user, good_), TweakState::Optimised);
  EXPECT_EQ(StateIn(*user, default_), TweakState::Optimised);
  EXPECT_EQ(EvaluateTweakItem(*user, facts_), TweakState::NotOptimised) << "this account's own is left alone";
  EXPECT_EQ(EvaluateTweakItem(*machine, facts_), TweakState::Optimised);

  const TavikcRun history = Run({"history", "--json", "--last=1"});
  EXPECT_TRUE(Contains(history.out, "HKEY_USERS\\\\" + good_.account + "\\\\")) << history.out;
  EXPECT_TRUE(Contains(history.out, "HKEY_USERS\\\\DefaultProfile\\\\")) << history.out;
  EXPECT_FALSE(Contains(history.out, "Tavik-")) << "a temporary name is never the recorded place";

  const TavikcRun undone = Run({"undo"});
  EXPECT_EQ(undone.exitCode, 0u) << undone.out << undone.err;
  EXPECT_EQ(StateIn(*user, good_), TweakState::NotOptimised);
  EXPECT_EQ(StateIn(*user, default_), TweakState::NotOptimised);

  // In text: one line per account and item.
  const TavikcRun text = Run({"check", "--all-users", profilePath_});
  EXPECT_EQ(text.exitCode, 1u) << text.out << text.err;
  EXPECT_TRUE(Contains(text.out, "drifted / 不符 " + AccountLabel(good_) + ": " + ItemLabel(user->tickBoxName)))
      << text.out;
  EXPECT_TRUE(Contains(text.out, "drifted / 不符 " + AccountLabel(default_) + ": " + ItemLabel(user->tickBoxName)))
      << text.out;

  // Once the files are let go, an undo without --all-users names the account
  // it cannot reach and how to reach it.
  ASSERT_EQ(Run({"apply", "--all-users", "--no-restore-point", profilePath_}).exitCode, 1u);
  hives_.LetGo();
  const TavikcRun refused = Run({"undo"});
  EXPECT_EQ(refused.exitCode, 1u) << refused.out << refused.err;
  EXPECT_TRUE(Contains(refused.err, good_.account + " are not loaded")) << refused.err;
  EXPECT_TRUE(Contains(refused.err, "tavikc undo --all-users")) << refused.err;
  // With --all-users undo loads them for the put-back.
  const TavikcRun loaded = Run({"undo", "--all-users"});
  EXPECT_EQ(loaded.exitCode, 0u) << loaded.out << loaded.err;
  EXPECT_FALSE(Contains(loaded.err, "not loaded")) << loaded.err;
}

// Without --all-users nothing of another account is touched or named; only
// an administrator loads other accounts' settings.
TEST_F(AllUsersProgram, OnlyAskedForAndOnlyAsAdministrator) {
  Profile profile;
  profile.family = FamilyOfEdition(facts_.editionName);
  WriteText(profilePath_, WriteProfile(profile));
  const TavikcRun plain = Run({"check", "--json", profilePath_});
  EXPECT_EQ(plain.exitCode, 0u) << plain.out << plain.err;
  EXPECT_FALSE(Contains(plain.out, "\"accounts\"")) << plain.out;
  EXPECT_TRUE(RegKeyAbsent("HKEY_USERS\\" + good_.account)) << "nothing was loaded";
  const TavikcRun all = Run({"check", "--json", "--all-users", profilePath_});
  EXPECT_TRUE(Contains(all.out, "\"accounts\"")) << all.out;
  const TavikcRun notAdmin =
      RunInProcess({"check", "--all-users", profilePath_}, false, profilesStem() + "_user", &hives_, false);
  EXPECT_EQ(notAdmin.exitCode, 1u) << notAdmin.err;
  EXPECT_TRUE(Contains(notAdmin.err, "administrative rights")) << notAdmin.err;
}

// Every per-user item of both catalogues is led wholly into the account:
// no test or action of it reaches HKEY_CURRENT_USER any more, and nothing
// only this session has is run; an item a tool writes for the running
// account is said to be left out instead.
bool ReachesCurrentUser(const TweakTest& test) {
  if (RegPathIsAtOrBelow(test.path, "HKEY_CURRENT_USER")) return true;
  return std::any_of(test.children.begin(), test.children.end(), ReachesCurrentUser);
}

TEST(AccountItems, PerUserItemsAreLedWhollyIntoTheAccount) {
  std::size_t led = 0, leftOut = 0;
  for (const TweakCatalogue* catalogue : {&VistaCatalogue(), &XpCatalogue()}) {
    for (const TweakItem& item : catalogue->items) {
      if (ScopeOfItem(item) != ItemScope::User) continue;
      TweakItem inAccount;
      std::string whyNot;
      if (!ItemInAccount(item, "S-1-5-21-1-2-3-1001", inAccount, whyNot)) {
        EXPECT_EQ(whyNot, kToolWritesOwnSettings) << item.tickBoxName;
        ++leftOut;
        continue;
      }
      ++led;
      EXPECT_EQ(ScopeOfItem(inAccount), ItemScope::Machine) << item.tickBoxName;
      for (const TweakTest* test : {&inAccount.precondition, &inAccount.optimised, &inAccount.firstListWhen})
        EXPECT_FALSE(ReachesCurrentUser(*test)) << item.tickBoxName;
      for (const ActionList* list : {&inAccount.optimise, &inAccount.revert})
        for (const Action& a : *list) {
          EXPECT_FALSE(ReachesCurrentUser(a.when)) << item.tickBoxName;
          EXPECT_TRUE(a.kind != ActionKind::RestartShell && a.kind != ActionKind::EndProcess &&
                      a.kind != ActionKind::StartProgram && a.kind != ActionKind::NotifyShellRefresh)
              << item.tickBoxName;
        }
    }
  }
  EXPECT_GT(led, 30u);
  EXPECT_LE(leftOut, 2u);
}

}  // namespace
