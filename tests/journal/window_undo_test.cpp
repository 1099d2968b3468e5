// The window's commands run inside a journal record, and the system menu's
// undo asks with the list of what it will put back before it does.
#include <gtest/gtest.h>

#include <string>

#include "app/commands.h"
#include "app/journal_commands.h"
#include "journal/window_command_fixture.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_accounts.h"
#include "sysaccess/system.h"

namespace {

const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikJournalWindowTests)";

class WindowUndoTest : public WindowCommandTest<> {
 protected:
  void SetUp() override {
    WindowCommandTest::SetUp();
    OneClickChangesScratch(kScratch);
    CountRegistryScans();
  }
  CommandContext Context(JournalStore* journal) { return WindowCommandTest::Context(Edition("Windows7"), journal); }
};

}  // namespace

TEST_F(WindowUndoTest, UndoAsksWithWhatItPutsBackAndNoLeavesEverything) {
  const CommandContext ctx = Context(&store);
  commands::OptimiseTickedRegistry(ctx);
  ASSERT_EQ(RegReadDword(kScratch, "Value"), 2u);
  scans = 0;  // the one-click command's own rescan
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.records[0].command, "注册表一键优化");
  EXPECT_EQ(contents.records[0].program, "Tavik");

  host.messages.clear();
  host.answer = kIdNo;
  UndoLastCommand(ctx);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].style, kMbYesNo | kMbIconQuestion);
  // The record keeps the key the write reached (HKEY_USERS\<SID>\...); the
  // question names the account's own key as the user knows it.
  ASSERT_EQ(contents.records[0].changes[0].key, RegKeyWrittenBy(kScratch));
  EXPECT_NE(host.messages[0].text.find(std::string(kScratch) + " 的值 Value 恢复为 1 (REG_DWORD)"),
            std::string::npos)
      << host.messages[0].text;
  EXPECT_EQ(host.messages[0].text.find("HKEY_USERS"), std::string::npos) << host.messages[0].text;
  EXPECT_EQ(host.messages[0].text.find("其他方式修改"), std::string::npos);
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 2u);
  EXPECT_EQ(scans, 0);

  host.messages.clear();
  host.answer = kIdYes;
  RegWriteDword(kScratch, "Value", 3);  // changed again since, by other means
  UndoLastCommand(ctx);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].text.find("其他方式修改"), std::string::npos) << host.messages[0].text;
  EXPECT_EQ(host.messages[1].text, "提示:已撤销上一次更改,部分项目需重启生效！");
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);
  EXPECT_EQ(scans, 1);  // the registry page scanned again

  host.messages.clear();
  UndoLastCommand(ctx);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "提示:没有可撤销的更改。");
}

TEST_F(WindowUndoTest, ACommandWhoseJournalCannotBeKeptDoesNothing) {
  ASSERT_TRUE(AppendToFile(folder + "_file", "a file where the folder should be"));
  JournalStore blocked(folder + "_file\\journal");
  commands::OptimiseTickedRegistry(Context(&blocked));
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text.rfind("提示:无法记录更改,未做任何修改。", 0), 0u) << host.messages[0].text;
  EXPECT_EQ(scans, 0);  // no completion message, no rescan
  EXPECT_EQ(host.GetCaption("Button5"), "一键优化(&Y)");
  DeleteFileAt(folder + "_file");
}

// When the newest line of the journal cannot be read, which command was last
// is not known: the window says so, names the line and changes nothing.
TEST_F(WindowUndoTest, AnUnreadableNewestLineStopsUndo) {
  const CommandContext ctx = Context(&store);
  commands::OptimiseTickedRegistry(ctx);
  ASSERT_EQ(RegReadDword(kScratch, "Value"), 2u);
  ASSERT_TRUE(AppendToFile(store.JournalFile(), "{\"id\":9,\"broken\"\n"));
  host.messages.clear();
  host.answer = kIdYes;
  UndoLastCommand(ctx);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].style, kMbOk | kMbIconExclamation);
  EXPECT_NE(host.messages[0].text.find("更改记录第 2 行无法读取"), std::string::npos) << host.messages[0].text;
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 2u);
}

// A command undo cannot take back whole is not asked about: the window names
// why, and nothing of it changes, not even what could have been put back.
TEST_F(WindowUndoTest, ACommandUndoCannotTakeBackIsNamedNotAsked) {
  const CommandContext ctx = Context(&store);
  commands::OptimiseTickedRegistry(ctx);
  ASSERT_EQ(RegReadDword(kScratch, "Value"), 2u);
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  // The same command, as if it had also written an account's keys that are
  // not loaded now.
  JournalRecord record = contents.records[0];
  record.id = contents.NextId();
  JournalChange stranger = record.changes[0];
  stranger.key = R"(HKEY_USERS\S-1-5-21-1111-2222-3333-4444\Software\Tavik)";
  stranger.after = AbsentFingerprint();
  record.changes.push_back(stranger);
  ASSERT_TRUE(store.Append(record));

  host.messages.clear();
  host.answer = kIdYes;
  UndoLastCommand(ctx);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].style, kMbOk | kMbIconExclamation);
  EXPECT_EQ(host.messages[0].text.rfind("提示:无法撤销上一次更改,未做任何修改:\n", 0), 0u) << host.messages[0].text;
  EXPECT_NE(host.messages[0].text.find("S-1-5-21-1111-2222-3333-4444 are not loaded"), std::string::npos)
      << host.messages[0].text;
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 2u);
  EXPECT_FALSE(Contents().IsUndone(record.id));
}
