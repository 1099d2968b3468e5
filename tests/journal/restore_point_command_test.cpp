// The window's whole-system commands make a system restore point just before
// their first change, show the wait in the page's status line, end it with the
// command, and say in the message and the journal record when none was made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/journal_commands.h"
#include "journal/window_command_fixture.h"
#include "support/fake_restore_points.h"
#include "support/recording_host.h"
#include "sysaccess/registry.h"

namespace {

// Scratch key for the registry command and the plan worker. OneClickChangesScratch removes it and
// writes Value 1, and the fixture's TearDown removes it when the test ends.
const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikRestorePointTests)";

// Keeps every caption the status lines were given.
class StatusHost : public RecordingHost {
 public:
  // Each caption given to Label1 or Label2, stored as "name:caption" in the order it was set.
  // Tests clear it just before the call whose status lines they check.
  std::vector<std::string> statuses;
  // Passes every caption on to RecordingHost first, so its own record stays complete. Only the two
  // status labels are kept here.
  void SetCaption(const std::string& name, const std::string& caption) override {
    RecordingHost::SetCaption(name, caption);
    if (name == "Label1" || name == "Label2") statuses.push_back(name + ":" + caption);
  }
};

class RestorePointCommandTest : public WindowCommandTest<StatusHost> {
 protected:
  void SetUp() override {
    WindowCommandTest::SetUp();
    OneClickChangesScratch(kScratch);
    // The plan worker asks before it changes anything. Any answer but Yes returns an empty
    // CommandMessage with no write, so no point may be begun. Yes writes Value 3, so a second Yes
    // finds nothing to change.
    workers.applyPlan = [](RowHost& host, const SystemFacts&, const PlanChoice&) {
      if (host.ShowMessage("是否立即执行(家用电脑方案[单机]) ？", "Sctavik", kMbYesNo) != kIdYes)
        return CommandMessage{};
      RegWriteDword(kScratch, "Value", 3);
      return CommandMessage{"提示:系统服务已优化", kMbOk | kMbIconInformation};
    };
    // Label1's own text, which the status line must show again once the command ends.
    host.SetCaption("Label1", "智能扫描系统需要优化的注册表！");
  }
  // Every context records into the test's own store, and the edition defaults to Windows7.
  CommandContext Context(std::shared_ptr<RestorePointSystem> system, const char* edition = "Windows7") {
    return WindowCommandTest::Context(Edition(edition), &store, std::move(system));
  }
};

}  // namespace

TEST_F(RestorePointCommandTest, APointIsMadeBeforeTheFirstChangeAndKept) {
  auto system = std::make_shared<FakeRestorePoints>(RestorePointResult::Made);
  std::uint32_t valueAtBegin = 0;
  // Reads the scratch value at the moment the point begins. Seeing 1 proves the point came before
  // the worker wrote 2.
  system->onBegin = [&] { valueAtBegin = RegReadDword(kScratch, "Value"); };
  host.statuses.clear();
  commands::OptimiseTickedRegistry(Context(system));

  EXPECT_EQ(system->begins, 1);
  EXPECT_EQ(valueAtBegin, 1u);  // nothing changed yet
  EXPECT_EQ(system->description, "Tavik: 注册表一键优化");
  // A made point is kept exactly once and never cancelled.
  EXPECT_EQ(system->kept, 1);
  EXPECT_EQ(system->cancelled, 0);
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 2u);
  // The status line says what the command does, what it waits for, then
  // shows its text again.
  EXPECT_EQ(host.statuses, (std::vector<std::string>{
                               "Label1:正在优化勾选的注册表项目,请稍候…",
                               "Label1:正在创建系统还原点…",
                               "Label1:正在优化勾选的注册表项目,请稍候…",
                               "Label1:智能扫描系统需要优化的注册表！"}));
  // With a point made there is one message: the plain text with the information icon and no note.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, kRegistryOptimisedText);
  EXPECT_EQ(host.messages[0].style, kMbOk | kMbIconInformation);
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.records[0].restorePoint, "made");
}

TEST_F(RestorePointCommandTest, WithoutAPointTheCommandGoesOnAndSaysSo) {
  struct Case {
    RestorePointResult answer;
    std::uint32_t code;
    const char* edition;
    const char* journal;
    int begins;
  };
  using R = RestorePointResult;
  // In the last case the fake would answer Made, but on WinServer2008R2 no point is begun at all
  // (begins 0). The command still files "not-on-edition".
  for (const Case& c : {Case{R::Failed, 112, "Windows7", "failed:112", 1},
                        Case{R::TurnedOff, 1058, "WindowsXP", "turned-off", 1},
                        Case{R::NotOnEdition, 0, "Windows8.1", "not-on-edition", 1},
                        Case{R::Made, 0, "WinServer2008R2", "not-on-edition", 0}}) {
    SCOPED_TRACE(c.journal);
    // Each round starts from Value 1 so the worker really changes something. Records pile up
    // across rounds, so only back() is checked.
    RegWriteDword(kScratch, "Value", 1);
    host.messages.clear();
    auto system = std::make_shared<FakeRestorePoints>(c.answer, c.code);
    commands::OptimiseTickedRegistry(Context(system, c.edition));
    EXPECT_EQ(system->begins, c.begins);
    // When no point was made, nothing is kept or cancelled.
    EXPECT_EQ(system->kept + system->cancelled, 0);
    EXPECT_EQ(RegReadDword(kScratch, "Value"), 2u);  // the journal is still there
    ASSERT_EQ(host.messages.size(), 1u);
    // When no point was begun, the note is built as NotOnEdition whatever the fake would answer.
    // The server case becomes {NotOnEdition, 0}.
    const RestorePointReport report{c.begins ? c.answer : R::NotOnEdition, c.code};
    EXPECT_EQ(host.messages[0].text,
              std::string(kRegistryOptimisedText) + "\n\n" + RestorePointNoteChinese(report));
    // A missing point turns the information icon into an exclamation.
    EXPECT_EQ(host.messages[0].style, kMbOk | kMbIconExclamation);
    const JournalContents contents = Contents();
    ASSERT_FALSE(contents.records.empty());
    EXPECT_EQ(contents.records.back().restorePoint, c.journal);
  }
}

TEST_F(RestorePointCommandTest, ACommandThatChangesNothingNeverWaitsForAPoint) {
  // Replaces the scratch-writing worker set in SetUp with one that changes nothing. The command
  // then neither begins a point nor files a record.
  workers.registryOneClick = [](RowHost&, const SystemFacts&) { return std::string(); };
  auto system = std::make_shared<FakeRestorePoints>(RestorePointResult::Made);
  commands::OptimiseTickedRegistry(Context(system));
  EXPECT_EQ(system->begins, 0);
  EXPECT_TRUE(Contents().records.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, kRegistryOptimisedText);
}

TEST_F(RestorePointCommandTest, APlanMakesItsPointOnlyOnceTheUserSaidYes) {
  PlanChoice choice;
  choice.selectedIndex = 0;
  choice.selectedText = "家用电脑方案[单机]";
  auto system = std::make_shared<FakeRestorePoints>(RestorePointResult::Made);
  std::size_t messagesAtBegin = 0;
  // Counts the messages at the moment the point begins. 1 means the yes/no question was already
  // shown.
  system->onBegin = [&] { messagesAtBegin = host.messages.size(); };

  // Answered No, the worker returns before any write, so no point is begun.
  host.answer = kIdNo;
  commands::ApplyServicePlan(Context(system), choice);
  EXPECT_EQ(system->begins, 0);

  host.answer = kIdYes;
  host.messages.clear();
  host.statuses.clear();
  commands::ApplyServicePlan(Context(system), choice);
  EXPECT_EQ(system->begins, 1);
  EXPECT_EQ(messagesAtBegin, 1u);  // after the question
  EXPECT_EQ(system->description, "Tavik: 服务方案 家用电脑方案[单机]");
  EXPECT_EQ(system->kept, 1);
  ASSERT_FALSE(host.statuses.empty());
  // The plan reports its wait on Label2, while the registry command uses Label1.
  EXPECT_EQ(host.statuses[0], "Label2:正在创建系统还原点…");
  EXPECT_EQ(host.messages.size(), 2u);  // the question and the plan's own message
  EXPECT_EQ(Contents().records.back().restorePoint, "made");

  // Applied again, it writes every value as it is: no point is waited for,
  // and nothing is filed.
  const std::size_t records = Contents().records.size();
  // A fresh fake, so begins counts only this call. Value is already 3 from the Yes above.
  auto again = std::make_shared<FakeRestorePoints>(RestorePointResult::Made);
  host.messages.clear();
  commands::ApplyServicePlan(Context(again), choice);
  EXPECT_EQ(again->begins, 0);
  EXPECT_EQ(host.messages.size(), 2u);  // the question and the plan's own message
  EXPECT_EQ(Contents().records.size(), records);

  // Without a point the plan's message says so too: one message, as the
  // one-click commands end.
  ASSERT_TRUE(RegWriteDword(kScratch, "Value", 1));
  // The fake refuses as turned off, with code 1058.
  auto refusing = std::make_shared<FakeRestorePoints>(RestorePointResult::TurnedOff, 1058);
  host.messages.clear();
  commands::ApplyServicePlan(Context(refusing), choice);
  ASSERT_EQ(host.messages.size(), 2u);
  // The note follows the worker's own text after a blank line. The caption becomes "信息".
  EXPECT_EQ(host.messages[1].text, "提示:系统服务已优化\n\n" +
                                       RestorePointNoteChinese({RestorePointResult::TurnedOff, 1058}));
  EXPECT_EQ(host.messages[1].caption, "信息");
  EXPECT_EQ(host.messages[1].style, kMbOk | kMbIconExclamation);
  EXPECT_EQ(Contents().records.back().restorePoint, "turned-off");
}

TEST_F(RestorePointCommandTest, TheSystemsOwnInterfaceUnderWineIsReportedTruthfully) {
  // Uses the real restore-point interface rather than a fake. The command must still make its
  // change and file exactly one record.
  commands::OptimiseTickedRegistry(Context(SystemRestorePoints()));
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 2u);
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  // Wine has no System Restore: whatever it answers, no point is claimed.
  EXPECT_NE(contents.records[0].restorePoint, "made");
  EXPECT_NE(contents.records[0].restorePoint, "");
  ASSERT_EQ(host.messages.size(), 1u);
  // Only the note's opening words are checked, since the reason and code depend on the system. The
  // full message is printed if it fails.
  EXPECT_NE(host.messages[0].text.find("注意:未能创建系统还原点("), std::string::npos)
      << host.messages[0].text;
}
