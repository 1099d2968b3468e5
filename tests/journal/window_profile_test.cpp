// The system menu's profiles: apply asks with the list of what it would
// change, changes it as one command the system menu's undo takes back, and
// a profile saved from the window takes the ticked rows as chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/journal_commands.h"
#include "journal/undo.h"
#include "sysaccess/per_user_places.h"
#include "app/window_profiles.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/scan_sandbox.h"
#include "catalogue/tweak_catalogue.h"
#include "journal/window_command_fixture.h"
#include "profiles/profile_engine.h"
#include "services/service_catalogue.h"
#include "support/recording_host.h"
#include "sysaccess/edition.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/resources.h"

namespace {

// Returns true when part occurs anywhere in text. An empty part always matches, because find of an
// empty string returns 0.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each test gets two catalogue items that are not yet optimised, a registry sandbox holding every
// value those items touch, and a profile file path that TearDown removes.
class WindowProfileTest : public WindowCommandTest<> {
 protected:
  // The base SetUp runs first, before the folder and journal store are used. Facts are detected
  // before the catalogue, because the catalogue is chosen by the edition's family.
  void SetUp() override {
    WindowCommandTest::SetUp();
    facts = DetectSystemFacts();
    const TweakCatalogue* catalogue = TweakCatalogueFor(FamilyOfEdition(facts.editionName));
    ASSERT_NE(catalogue, nullptr);
    // Two items not optimised yet whose optimise lists only write DWORDs:
    // the sandbox puts every value they touch back.
    for (const TweakItem& item : catalogue->items) {
      // all_of is true on an empty list, so an item whose optimise list has no actions also passes
      // this filter.
      const bool dwordsOnly =
          std::all_of(item.optimise.begin(), item.optimise.end(),
                      [](const Action& a) { return a.kind == ActionKind::WriteDword; });
      // Items that are already optimised, or not in a plain not-optimised state, are skipped. This
      // way applying a profile that chooses them always has something to change.
      if (!dwordsOnly || EvaluateTweakItem(item, facts) != TweakState::NotOptimised) continue;
      items.push_back(&item);
      // Both the optimise and revert values are kept, so the sandbox restores whatever an apply or
      // a later undo wrote.
      for (const ActionList* list : {&item.optimise, &item.revert})
        for (const Action& a : *list) box.KeepValue(a.path, a.valueName);
      // The loop stops at the second match. A catalogue with fewer matching items fails the
      // assertion below.
      if (items.size() == 2) break;
    }
    ASSERT_EQ(items.size(), 2u);
    // A suffix is appended to the folder name, so the profile sits next to the journal folder, not
    // inside it.
    path = folder + "_profile.json";  // beside the journal's folder, which Prepare makes
    // Scan counting starts only after setup. The scans checks in the tests therefore see only
    // rescans caused by the commands they run.
    CountRegistryScans();
  }

  // The file is deleted before the base teardown, and the result is ignored. Tests that never
  // wrote the file still tear down.
  void TearDown() override {
    DeleteFileA(path.c_str());
    WindowCommandTest::TearDown();
  }
  CommandContext Context() { return WindowCommandTest::Context(facts, &store); }
  // The item is evaluated afresh on each call, so the state reflects the registry after the last
  // command.
  TweakState State(std::size_t i) const { return EvaluateTweakItem(*items[i], facts); }
  // The file is replaced whole each time. The size is narrowed to uint32 for WriteFileReplacing.
  void WriteProfileFile(const Profile& profile) {
    const std::string text = WriteProfile(profile);
    ASSERT_TRUE(WriteFileReplacing(path, text.data(), static_cast<std::uint32_t>(text.size())));
  }

  SystemFacts facts;
  // These point at entries in the edition's catalogue, which the test does not copy.
  std::vector<const TweakItem*> items;
  RegistrySandbox box;
  std::string path;
};

}  // namespace

// The same file is applied three times: declined, accepted, and again once nothing differs. A
// single undo then returns both items, which shows the accepted apply was journalled as one
// record.
TEST_F(WindowProfileTest, ApplyAsksWithWhatChangesAndRunsAsOneCommandThatUndoTakesBack) {
  Profile wanted;
  ASSERT_TRUE(ProfileOfMachine(facts, false, wanted));
  // Only the two fixture items are marked chosen; the second list is given empty.
  ChooseTicked({items[0]->tickBoxName, items[1]->tickBoxName}, {}, wanted);
  WriteProfileFile(wanted);
  const CommandContext ctx = Context();

  // This is what the host answers to the question. A "no" must leave the registry, the journal and
  // the scan count untouched.
  host.answer = kIdNo;
  commands::ApplyProfileFrom(ctx, path);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].style, kMbYesNo | kMbIconQuestion);
  for (const TweakItem* item : items)
    EXPECT_TRUE(Contains(host.messages[0].text, ItemLabel(item->tickBoxName) + ": 未优化 → 已优化"))
        << host.messages[0].text;
  EXPECT_EQ(State(0), TweakState::NotOptimised);
  EXPECT_TRUE(Contents().records.empty());
  EXPECT_EQ(scans, 0);

  host.messages.clear();
  host.answer = kIdYes;
  commands::ApplyProfileFrom(ctx, path);
  // Two messages are expected: the question, then the completion notice naming the count of 2
  // items changed.
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_TRUE(Contains(host.messages[1].text, "提示:已按配置文件更改 2 个项目"))
      << host.messages[1].text;
  EXPECT_EQ(State(0), TweakState::Optimised);
  EXPECT_EQ(State(1), TweakState::Optimised);
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  // The record's command text carries the file path, so the history shows which profile was
  // applied.
  EXPECT_EQ(contents.records[0].command, "应用配置文件 " + path);
  EXPECT_EQ(scans, 1);

  // Nothing differs now: no question, no record.
  host.messages.clear();
  // The answer is still yes, but with no difference no question is asked. Only one notice appears
  // and no second record is added.
  commands::ApplyProfileFrom(ctx, path);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(Contains(host.messages[0].text, "提示:本机已符合此配置文件"))
      << host.messages[0].text;
  EXPECT_EQ(Contents().records.size(), 1u);

  // Both items go back with one undo, so the apply was a single command.
  UndoLastCommand(ctx);
  EXPECT_EQ(State(0), TweakState::NotOptimised);
  EXPECT_EQ(State(1), TweakState::NotOptimised);
}

// The question names an item it skips in the window's words only.
TEST_F(WindowProfileTest, TheQuestionSaysInChineseWhichServicesAreNotInstalled) {
  const ServiceCatalogue* catalogue = ServiceCatalogueFor(FamilyOfEdition(facts.editionName));
  ASSERT_NE(catalogue, nullptr);
  std::string absent;
  // When several services are absent, the last one found is used.
  for (const std::string& key : CatalogueServiceKeys(*catalogue))
    if (!RegKeyExists(ServiceKeyPath(key))) absent = key;
  if (absent.empty()) GTEST_SKIP() << "every catalogue service is installed here";
  Profile wanted;
  ASSERT_TRUE(ProfileOfMachine(facts, false, wanted));
  ChooseTicked({items[0]->tickBoxName}, {}, wanted);
  // This adds a service entry the machine lacks, so the question must list it under the skip
  // heading.
  wanted.services.push_back({absent, 4});
  WriteProfileFile(wanted);
  host.answer = kIdNo;
  commands::ApplyProfileFrom(Context(), path);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(Contains(host.messages[0].text, "将跳过:\n  " + absent + ": 未安装\n"))
      << host.messages[0].text;
  // The reason must appear only in the window's wording, never in English.
  EXPECT_FALSE(Contains(host.messages[0].text, "not installed")) << host.messages[0].text;
}

TEST_F(WindowProfileTest, SavedProfileTakesTheTickedRowsAsChosenAndChangesNothing) {
  // The stub reports only the first item's row as ticked. The second output list is left as it
  // came.
  workers.tickedRows = [this](RowHost&, std::vector<std::string>& registryIds,
                              std::vector<std::string>&) { registryIds = {items[0]->tickBoxName}; };
  commands::SaveProfileTo(Context(), path);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "提示:配置文件已保存:" + path);
  Profile saved;
  std::string problem;
  ASSERT_TRUE(ReadProfileFile(path, facts, saved, problem)) << problem;
  // Lines end in CR LF, as Notepad before Windows 10 shows them one a line.
  std::string text;
  ASSERT_EQ(ReadWholeFile(path, text), FileFound::Found);
  // Equal counts of LF and CR, plus at least one CR LF pair, check the line endings written by
  // save.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r')) << text;
  EXPECT_NE(text.find("\r\n"), std::string::npos) << text;
  // Returns 1 for chosen, 0 for present but not chosen, and -1 for an id missing from the profile.
  const auto chosen = [&saved](const std::string& id) {
    for (const auto& item : saved.registry)
      if (item.first == id) return item.second ? 1 : 0;
    return -1;
  };
  EXPECT_EQ(chosen(items[0]->tickBoxName), 1);
  // An unticked row is still saved, as not chosen (0), rather than left out.
  EXPECT_EQ(chosen(items[1]->tickBoxName), 0);
  EXPECT_EQ(State(0), TweakState::NotOptimised);
  EXPECT_TRUE(Contents().records.empty());
}

TEST_F(WindowProfileTest, RefusedProfileIsNamedWithItsLineAndNothingChanges) {
  const std::string text = "{\"schema\": 1,\n\"family\": \"unix\"}";
  ASSERT_TRUE(WriteFileReplacing(path, text.data(), static_cast<std::uint32_t>(text.size())));
  commands::ApplyProfileFrom(Context(), path);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].style, kMbOk | kMbIconExclamation);
  EXPECT_TRUE(Contains(host.messages[0].text, "未做任何修改")) << host.messages[0].text;
  EXPECT_TRUE(Contains(host.messages[0].text, "line 2: family")) << host.messages[0].text;
  EXPECT_TRUE(Contents().records.empty());
  // A refused file adds no record and causes no rescan.
  EXPECT_EQ(scans, 0);
}

// The undo question names the account's own keys as the user knows them,
// another account's as recorded.
TEST(UndoQuestionText, OwnKeysReadAsTheCurrentUsersOthersAsRecorded) {
  const std::string own = OwnAccountSid();
  ASSERT_FALSE(own.empty());
  JournalRecord record;
  record.id = 7;
  record.command = "注册表项目 立即优化";
  JournalChange mine;
  // A key under the account's own SID must be shown as HKEY_CURRENT_USER.
  mine.key = "HKEY_USERS\\" + own + "\\Software\\Tavik\\Test";
  mine.valueName = "Value";
  JournalChange classes = mine;
  classes.kind = JournalChange::Kind::Key;
  // The own SID with the _Classes suffix must read as HKEY_CURRENT_USER\Software\Classes. Kind Key
  // switches the wording from a value to a whole key.
  classes.key = "HKEY_USERS\\" + own + "_Classes\\.tavik";
  JournalChange other = mine;
  other.key = "HKEY_USERS\\S-1-5-21-1-2-3-1001\\Software\\Tavik\\Test";
  record.changes = {mine, classes, other};
  UndoCheck check;
  check.record = &record;
  // check holds pointers into record.changes, so record must not be changed or moved while check
  // is used.
  for (const JournalChange& change : record.changes) check.toPutBack.push_back(&change);
  const std::string question = UndoQuestion(check, 0);
  EXPECT_TRUE(Contains(question, "删除 HKEY_CURRENT_USER\\Software\\Tavik\\Test 的值 Value\n")) << question;
  EXPECT_TRUE(Contains(question, "删除注册表项 HKEY_CURRENT_USER\\Software\\Classes\\.tavik\n")) << question;
  EXPECT_TRUE(Contains(question, "删除 HKEY_USERS\\S-1-5-21-1-2-3-1001\\Software\\Tavik\\Test 的值 Value\n"))
      << question;
  // No line of the question may show the own SID, even inside a longer path.
  EXPECT_FALSE(Contains(question, own)) << question;
}
