// tavikc.exe and the journal, started as a script starts it: undo of the last
// command and of every one, history, a journal line that cannot be read, the
// restore point of a plan, and commands that change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/registry_one_click.h"
#include "console/console_test_support.h"
#include "console/tavikc_runner.h"
#include "core/registry_path.h"
#include "journal/journal_store.h"
#include "sysaccess/edition.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_accounts.h"
#include "sysaccess/resources.h"


namespace {

// Items not optimised here whose optimise lists write only REG_DWORD values
// (what they change is easy to see and to put back), with every place they
// write kept and put back when the test ends.
class DwordItems {
 public:
  explicit DwordItems(const SystemFacts& facts) {
    for (const TweakItem& item : OwnCatalogue(facts).items) {
      const bool dwordsOnly =
          std::all_of(item.optimise.begin(), item.optimise.end(),
                      [](const Action& a) { return a.kind == ActionKind::WriteDword; });
      if (!dwordsOnly || EvaluateTweakItem(item, facts) != TweakState::NotOptimised) continue;
      items_.push_back(&item);
      KeepTargets(item.optimise, box_);
    }
  }
  std::size_t size() const { return items_.size(); }
  const TweakItem& operator[](std::size_t i) const { return *items_[i]; }

 private:
  std::vector<const TweakItem*> items_;
  RegistrySandbox box_;
};

}  // namespace

// The last command is put back by undo; something changed again since stops
// it unless --force is given; history lists the command, then as undone.
TEST(Tavikc, UndoPutsBackTheLastCommandAndHistoryListsIt) {
  const DwordItems items(DetectSystemFacts());
  ASSERT_GE(items.size(), 1u);
  const TweakItem* chosen = &items[0];
  const Action& first = chosen->optimise.front();
  const std::string before = DescribeRegistryValue(first.path, first.valueName);
  const std::string name = chosen->tickBoxName;

  ASSERT_EQ(RunTavikc("optimise " + name).exitCode, 0u);
  const TavikcRun history = RunTavikc("history");
  EXPECT_EQ(history.exitCode, 0u) << history.err;
  EXPECT_TRUE(Contains(history.out, "tavikc: optimise " + name + " (" + ItemLabel(name) + ")"))
      << history.out;

  RegWriteDword(first.path, first.valueName, 12345);  // by other means
  const TavikcRun refused = RunTavikc("undo");
  EXPECT_EQ(refused.exitCode, 1u);
  EXPECT_TRUE(Contains(refused.err, "changed again since by other means")) << refused.err;
  EXPECT_EQ(RegReadDword(first.path, first.valueName), 12345u);

  const TavikcRun preview = RunTavikc("undo --dry-run");
  EXPECT_EQ(preview.exitCode, 0u);
  EXPECT_TRUE(Contains(preview.out, "would undo / 将撤销 #")) << preview.out;
  EXPECT_EQ(RegReadDword(first.path, first.valueName), 12345u);

  const TavikcRun forced = RunTavikc("undo --force");
  EXPECT_EQ(forced.exitCode, 0u) << forced.err;
  EXPECT_EQ(DescribeRegistryValue(first.path, first.valueName), before);
  // The last line naming the command is this run's record, now marked undone.
  const std::string after = RunTavikc("history").out;
  const std::size_t at = after.rfind("tavikc: optimise " + name + " (");
  ASSERT_NE(at, std::string::npos) << after;
  const std::string line = after.substr(at, after.find('\n', at) - at);
  EXPECT_TRUE(Contains(line, "[已撤销 / undone]")) << line;

  // A line that cannot be read is named on standard error; the rest is still
  // listed. The test takes its line out again afterwards.
  const std::string journal = JournalStore::OnThisMachine().JournalFile();
  std::string kept;
  ASSERT_EQ(ReadWholeFile(journal, kept), FileFound::Found);
  ASSERT_TRUE(AppendToFile(journal, "not a record\n"));
  const TavikcRun broken = RunTavikc("history");
  EXPECT_EQ(broken.exitCode, 1u);
  EXPECT_TRUE(Contains(broken.err, "cannot be read; it is kept")) << broken.err;
  EXPECT_TRUE(Contains(broken.out, "tavikc: optimise " + name + " (")) << broken.out;
  ASSERT_TRUE(WriteFileReplacing(journal, kept.data(), static_cast<std::uint32_t>(kept.size())));
}

// A crash that tore the journal's last line swallows nothing: the next
// command starts on a line of its own and undo takes that command back. A
// newest line that cannot be read stops undo and undo --all: named, nothing
// changed, exit 1.
TEST(Tavikc, UndoNeverActsPastALineItCannotRead) {
  const DwordItems items(DetectSystemFacts());
  ASSERT_GE(items.size(), 2u);
  const TweakItem& older = items[0];
  const TweakItem& newer = items[1];
  const Action& olderWrite = older.optimise.front();
  const Action& newerWrite = newer.optimise.front();
  const std::string newerBefore = DescribeRegistryValue(newerWrite.path, newerWrite.valueName);
  const std::string journal = JournalStore::OnThisMachine().JournalFile();
  std::string kept;
  const FileFound had = ReadWholeFile(journal, kept);

  ASSERT_EQ(RunTavikc("optimise " + older.tickBoxName).exitCode, 0u);
  const std::string olderOptimised = DescribeRegistryValue(olderWrite.path, olderWrite.valueName);
  ASSERT_TRUE(AppendToFile(journal, "{\"id\":77,\"ti"));  // cut short by a crash
  ASSERT_EQ(RunTavikc("optimise " + newer.tickBoxName).exitCode, 0u);
  const TavikcRun undo = RunTavikc("undo");
  EXPECT_EQ(undo.exitCode, 0u) << undo.err;
  EXPECT_TRUE(Contains(undo.out, "optimise " + newer.tickBoxName)) << undo.out;
  EXPECT_EQ(DescribeRegistryValue(newerWrite.path, newerWrite.valueName), newerBefore);
  EXPECT_EQ(DescribeRegistryValue(olderWrite.path, olderWrite.valueName), olderOptimised);

  ASSERT_TRUE(AppendToFile(journal, "not a record\n"));
  std::string text;
  ASSERT_EQ(ReadWholeFile(journal, text), FileFound::Found);
  const std::string line = "line " + std::to_string(std::count(text.begin(), text.end(), '\n'));
  for (const char* command : {"undo", "undo --all", "undo --force"}) {
    const TavikcRun stopped = RunTavikc(command);
    EXPECT_EQ(stopped.exitCode, 1u) << command;
    EXPECT_TRUE(Contains(stopped.err, line + " of ")) << command << ": " << stopped.err;
    EXPECT_TRUE(Contains(stopped.err, "nothing was changed")) << command << ": " << stopped.err;
    EXPECT_EQ(DescribeRegistryValue(olderWrite.path, olderWrite.valueName), olderOptimised) << command;
  }
  if (had == FileFound::Found)
    ASSERT_TRUE(WriteFileReplacing(journal, kept.data(), static_cast<std::uint32_t>(kept.size())));
  else
    DeleteFileAt(journal);
}

// Wine has no System Restore: a plan still runs, says on standard error that
// no restore point was made and why, and its journal record says so too;
// --no-restore-point asks for none and the record says it was skipped. Each
// plan is undone again.
TEST(Tavikc, APlanSaysWhenNoRestorePointWasMade) {
  const SystemFacts facts = DetectSystemFacts();
  const auto before = Snapshot(facts);
  struct Case {
    const char* arguments;
    bool asked;
  };
  for (const Case& c : {Case{"plan defaults", true}, Case{"plan defaults --no-restore-point", false}}) {
    SCOPED_TRACE(c.arguments);
    const TavikcRun run = RunTavikc(c.arguments);
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Contains(run.err, "no system restore point was made ("), c.asked) << run.err;
    EXPECT_EQ(Contains(run.err, "正在创建系统还原点…"), c.asked) << run.err;  // stdout stays the plan's
    EXPECT_FALSE(Contains(run.out, "a system restore point was made")) << run.out;
    JournalContents contents;
    std::string problem;
    ASSERT_TRUE(JournalStore::OnThisMachine().Read(contents, problem)) << problem;
    ASSERT_FALSE(contents.records.empty());
    const JournalRecord& record = contents.records.back();
    EXPECT_EQ(record.command, "plan defaults");
    if (c.asked) {
      EXPECT_NE(record.restorePoint, "made");
      EXPECT_NE(record.restorePoint, "");
    } else {
      EXPECT_EQ(record.restorePoint, "skipped");
    }
    // history names it on the command's line (the last one of this plan).
    const std::string history = RunTavikc("history").out;
    const std::size_t at = history.rfind("tavikc: plan defaults");
    ASSERT_NE(at, std::string::npos) << history;
    const std::string line = history.substr(at, history.find('\n', at) - at);
    EXPECT_TRUE(Contains(line, " 处更改 / changes [系统还原点 / restore point: " + record.restorePoint + "]"))
        << line;
    const TavikcRun undo = RunTavikc("undo");
    ASSERT_EQ(undo.exitCode, 0u) << undo.err;
    EXPECT_EQ(Snapshot(facts), before);
  }
}

namespace {

std::size_t RecordsFiled() {
  JournalContents contents;
  std::string problem;
  EXPECT_TRUE(JournalStore::OnThisMachine().Read(contents, problem)) << problem;
  return contents.records.size();
}

// Whether the change is one of the places the item's optimise list writes.
bool WrittenBy(const JournalChange& change, const TweakItem& item) {
  return std::any_of(item.optimise.begin(), item.optimise.end(), [&](const Action& a) {
    const std::string key = RegKeyWrittenBy(a.path);
    return change.kind == JournalChange::Kind::Key
               ? RegPathIsAtOrBelow(key, change.key)
               : RegNamesEqual(key, change.key) && RegNamesEqual(a.valueName, change.valueName);
  });
}

}  // namespace

// A command that finds every place as it would leave it files no record: an
// item optimised a second time, a plan applied a second time. An optimised
// item named beside one that is not adds nothing to the other's record.
// Undoing what was filed leaves the system as it was.
TEST(Tavikc, ACommandThatChangesNothingFilesNoRecord) {
  const SystemFacts facts = DetectSystemFacts();
  const DwordItems items(facts);
  ASSERT_GE(items.size(), 2u);
  const TweakItem& first = items[0];
  const TweakItem& second = items[1];
  const auto before = Snapshot(facts);
  struct Step {
    std::string command;
    int filed;  // records filed; -1: as many as the prefix needed
  };
  const Step steps[] = {
      {"optimise " + first.tickBoxName, 1},
      {"optimise " + first.tickBoxName, 0},
      {"optimise " + first.tickBoxName + " " + second.tickBoxName, 1},
      {"plan defaults --no-restore-point", -1},
      {"plan defaults --no-restore-point", 0},
  };
  std::size_t filed = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    const std::size_t records = RecordsFiled();
    const TavikcRun run = RunTavikc(step.command);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::size_t added = RecordsFiled() - records;
    if (step.filed >= 0) {
      EXPECT_EQ(added, static_cast<std::size_t>(step.filed));
    }
    filed += added;
  }
  JournalContents contents;
  std::string problem;
  ASSERT_TRUE(JournalStore::OnThisMachine().Read(contents, problem)) << problem;
  const auto both = std::find_if(contents.records.rbegin(), contents.records.rend(), [](const JournalRecord& r) {
    return r.command.rfind("optimise ", 0) == 0;
  });
  ASSERT_NE(both, contents.records.rend());
  EXPECT_EQ(both->command, steps[2].command);
  ASSERT_FALSE(both->changes.empty());
  for (const JournalChange& change : both->changes)
    EXPECT_TRUE(WrittenBy(change, second) && !WrittenBy(change, first)) << DescribePutBack(change);

  for (std::size_t i = 0; i < filed; ++i) {
    const TavikcRun undo = RunTavikc("undo");
    EXPECT_EQ(undo.exitCode, 0u) << undo.err;
  }
  EXPECT_EQ(Snapshot(facts), before);
}
