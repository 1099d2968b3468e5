// tavikc.exe and the journal, started as a script starts it: undo of the last
// command, of every one and of one by its number, the dry run against the
// real undo, history, a journal line that cannot be read, the restore point
// of a plan, and commands that change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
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
#include "sysaccess/system.h"


namespace {

// Items not optimised here whose optimise lists write only REG_DWORD values
// and whose revert lists write or remove values (what they change is easy to
// see and to put back), with every place they write kept and put back when
// the test ends, or when asked.
class DwordItems {
 public:
  explicit DwordItems(const SystemFacts& facts) {
    const auto only = [](const ActionList& list, std::initializer_list<ActionKind> kinds) {
      return std::all_of(list.begin(), list.end(), [&](const Action& a) {
        return std::find(kinds.begin(), kinds.end(), a.kind) != kinds.end();
      });
    };
    for (const TweakItem& item : OwnCatalogue(facts).items) {
      if (only(item.optimise, {ActionKind::WriteDword}) &&
          only(item.revert, {ActionKind::WriteDword, ActionKind::RemoveValue}) &&
          EvaluateTweakItem(item, facts) == TweakState::NotOptimised)
        items_.push_back(&item);
    }
    Keep();
  }
  std::size_t size() const { return items_.size(); }
  const TweakItem& operator[](std::size_t i) const { return *items_[i]; }
  // Every place as it was when the test began.
  void PutBack() {
    box_.Restore();
    Keep();
  }

 private:
  void Keep() {
    for (const TweakItem* item : items_) {
      KeepTargets(item->optimise, box_);
      KeepTargets(item->revert, box_);
    }
  }

  std::vector<const TweakItem*> items_;
  RegistrySandbox box_;
};

// The machine's journal set aside for a test that needs it to itself: it
// starts empty (and can be emptied again), and the journal found comes back
// when the test ends.
class JournalSetAside {
 public:
  JournalSetAside() : path_(JournalStore::OnThisMachine().JournalFile()) {
    had_ = ReadWholeFile(path_, kept_) == FileFound::Found;
    Empty();
  }
  ~JournalSetAside() {
    if (had_) WriteFileReplacing(path_, kept_.data(), static_cast<std::uint32_t>(kept_.size()));
    else DeleteFileAt(path_);
  }
  JournalSetAside(const JournalSetAside&) = delete;
  JournalSetAside& operator=(const JournalSetAside&) = delete;
  void Empty() { DeleteFileAt(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_, kept_;
  bool had_ = false;
};

JournalContents MachineJournal() {
  JournalContents contents;
  std::string problem;
  EXPECT_TRUE(JournalStore::OnThisMachine().Read(contents, problem)) << problem;
  return contents;
}

// A record as a command would have filed it, numbered next.
void FileMachineRecord(JournalRecord record) {
  record.id = MachineJournal().NextId();
  record.time = "2026-12-13 07:10:22";
  record.program = "tavikc";
  ASSERT_TRUE(AppendToFile(JournalStore::OnThisMachine().JournalFile(), JournalRecordJson(record) + "\n"));
}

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
  EXPECT_EQ(preview.exitCode, 1u);
  EXPECT_TRUE(Contains(preview.out, "would undo / 将撤销 #")) << preview.out;
  EXPECT_EQ(preview.err, refused.err);
  EXPECT_EQ(RegReadDword(first.path, first.valueName), 12345u);

  const TavikcRun forced = RunTavikc("undo --force");
  EXPECT_EQ(forced.exitCode, 0u) << forced.err;
  EXPECT_EQ(DescribeRegistryValue(first.path, first.valueName), before);
  // History lists the newest first: the first line naming the command is
  // this run's record, now marked undone.
  const std::string after = RunTavikc("history").out;
  const std::size_t at = after.find("tavikc: optimise " + name + " (");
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
  const JournalSetAside aside;
  const std::string& journal = aside.path();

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
    const JournalContents contents = MachineJournal();
    ASSERT_FALSE(contents.records.empty());
    const JournalRecord& record = contents.records.back();
    EXPECT_EQ(record.command, "plan defaults");
    if (c.asked) {
      EXPECT_NE(record.restorePoint, "made");
      EXPECT_NE(record.restorePoint, "");
    } else {
      EXPECT_EQ(record.restorePoint, "skipped");
    }
    // history names it on the command's line (the first, newest, of this plan).
    const std::string history = RunTavikc("history").out;
    const std::size_t at = history.find("tavikc: plan defaults");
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

std::size_t RecordsFiled() { return MachineJournal().records.size(); }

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
  const JournalContents contents = MachineJournal();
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

namespace {

// What a dry run says it would do, in the words of the real run.
std::string AsDone(std::string out) {
  const std::string would = "would undo / 将撤销 ", did = "undo / 撤销 ";
  for (std::size_t at; (at = out.find(would)) != std::string::npos;) out.replace(at, would.size(), did);
  return out;
}

}  // namespace

// undo --dry-run makes every judgement the real undo makes: it lists the same
// records and changes, refuses the same ones in the same words on standard
// error and exits with the same code, changing nothing; the real run then
// does what it said. Each situation starts from a journal of its own.
TEST(Tavikc, UndoDryRunRefusesWhatUndoRefusesAndExitsAlike) {
  const SystemFacts facts = DetectSystemFacts();
  DwordItems items(facts);
  ASSERT_GE(items.size(), 1u);
  const TweakItem& item = items[0];
  const Action& write = item.optimise.front();
  const std::string optimise = "optimise " + item.tickBoxName;
  const std::string revert = "revert " + item.tickBoxName;
  const std::string file = WindowsFolder().substr(0, 3) + "tavik_undo_dry_run.txt";
  const std::string backups = JournalStore::OnThisMachine().BackupFolder();
  const std::string kept = backups + "\\1-7001";
  JournalSetAside aside;
  const auto run = [](const std::string& command) { ASSERT_EQ(RunTavikc(command).exitCode, 0u) << command; };
  const auto changedSince = [&] {
    run(optimise);
    ASSERT_TRUE(RegWriteDword(write.path, write.valueName, 12345));
  };
  struct Situation {
    const char* what;
    std::function<void()> arrange;
    std::string arguments;
    DWORD exitCode;
    std::string refusal;  // on standard error; "" when nothing is said there
  };
  const Situation situations[] = {
      {"the last command, nothing in the way", [&] { run(optimise); }, "", 0, ""},
      {"changed since by other means", changedSince, "", 1, "changed again since by other means: "},
      {"changed since, forced", changedSince, " --force", 0, ""},
      {"every command, one place changed by both",
       [&] {
         run(optimise);
         run(revert);
       },
       " --all", 0, ""},
      {"an account's keys not loaded",
       [&] {
         JournalRecord record;
         JournalChange change;
         change.key = R"(HKEY_USERS\S-1-5-21-1111-2222-3333-4444\Software\Tavik)";
         change.valueName = "V";
         change.existed = true;
         change.type = 4;
         change.data = std::string(4, '\0');
         change.after = AbsentFingerprint();
         record.command = "optimise c0";
         record.changes = {change};
         FileMachineRecord(record);
       },
       "", 1, "are not loaded, so nothing was written"},
      {"a kept copy that does not match its digest",
       [&] {
         DeleteFileAt(file);
         DeleteFileAt(kept);
         ASSERT_TRUE(CreateFolder(backups));
         ASSERT_TRUE(AppendToFile(file, "now"));
         ASSERT_TRUE(AppendToFile(kept, "kept"));
         JournalRecord record;
         JournalChange change;
         change.kind = JournalChange::Kind::File;
         change.path = file;
         change.existed = true;
         change.backup = "1-7001";
         change.backupDigest = std::string(64, '0');
         change.after = FileFingerprint("now");
         record.command = "optimise c0";
         record.changes = {change};
         FileMachineRecord(record);
       },
       "", 1, "the kept copy does not match its digest: " + kept},
      {"a newer command's large value kept as a copy, over an older one",
       [&] {
         // An older command left a value too large for a record line; the
         // optimise after it keeps that value as a copy, which the dry run
         // lays over the older record as the real undo writes it back.
         std::string large(3 * kRecordValueLimit, '\0');
         for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4096);
         ASSERT_TRUE(RegWriteBinary(write.path, write.valueName, large));
         JournalRecord record;
         JournalChange change;
         change.key = RegKeyWrittenBy(write.path);
         change.valueName = write.valueName;
         change.after = ValueFingerprint(REG_BINARY, large);
         record.command = "optimise c0";
         record.changes = {change};
         FileMachineRecord(record);
         run(optimise);
       },
       " --all", 0, ""},
      {"a line that cannot be read",
       [&] {
         run(optimise);
         ASSERT_TRUE(AppendToFile(aside.path(), "not a record\n"));
       },
       "", 1, "cannot be read; undo stops there"},
      {"a command a newer one changed again",
       [&] {
         run(optimise);
         run(revert);
       },
       " 1", 1, "a newer change, #2, changed this place too; undo it first: "},
      {"a number no record has", [&] { run(optimise); }, " 9", 1, "no command #9 is recorded"},
  };
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.what);
    items.PutBack();
    aside.Empty();
    s.arrange();
    const auto state = Snapshot(facts);
    const std::vector<long long> undone = MachineJournal().undone;
    const TavikcRun dry = RunTavikc("undo --dry-run" + s.arguments);
    EXPECT_EQ(Snapshot(facts), state);
    EXPECT_EQ(MachineJournal().undone, undone);
    const TavikcRun real = RunTavikc("undo" + s.arguments);
    EXPECT_EQ(dry.exitCode, s.exitCode) << dry.err;
    EXPECT_EQ(real.exitCode, s.exitCode) << real.err;
    EXPECT_EQ(dry.err, real.err);
    EXPECT_EQ(AsDone(dry.out), real.out);
    if (s.refusal.empty()) {
      EXPECT_EQ(real.err, "");
    } else {
      EXPECT_TRUE(Contains(real.err, s.refusal)) << real.err;
    }
    // A refused undo changes nothing; one that went ahead marked what it took back.
    if (s.exitCode != 0) {
      EXPECT_EQ(Snapshot(facts), state);
      EXPECT_EQ(MachineJournal().undone, undone);
    } else {
      EXPECT_GT(MachineJournal().undone.size(), undone.size());
    }
  }
  DeleteFileAt(file);
  DeleteFileAt(kept);
}

namespace {

bool Touches(const ActionList& list, const Action& write) {
  return std::any_of(list.begin(), list.end(), [&](const Action& a) {
    return RegNamesEqual(a.path, write.path) && RegNamesEqual(a.valueName, write.valueName);
  });
}

bool ShareAKey(const TweakItem& a, const TweakItem& b) {
  for (const ActionList* one : {&a.optimise, &a.revert})
    for (const ActionList* other : {&b.optimise, &b.revert})
      for (const Action& x : *one)
        for (const Action& y : *other)
          if (RegPathIsAtOrBelow(x.path, y.path) || RegPathIsAtOrBelow(y.path, x.path)) return true;
  return false;
}

}  // namespace

// undo ID takes back that command alone and leaves the newer ones as they
// are: only when no newer command not undone changed the same places
// (--force does not pass that), and only when its places still hold what it
// left (--force passes that). A number undone already or never recorded is
// an error. Each case starts from the same three commands: #1 optimises an
// item, #2 another, #3 reverts the first.
TEST(Tavikc, UndoOfOneCommandLeavesTheNewerOnesAlone) {
  const SystemFacts facts = DetectSystemFacts();
  DwordItems items(facts);
  const TweakItem* first = nullptr;
  const TweakItem* second = nullptr;
  for (std::size_t i = 0; i < items.size() && first == nullptr; ++i)
    if (Touches(items[i].revert, items[i].optimise.front())) first = &items[i];
  ASSERT_NE(first, nullptr);
  for (std::size_t i = 0; i < items.size() && second == nullptr; ++i)
    if (&items[i] != first && !ShareAKey(items[i], *first)) second = &items[i];
  ASSERT_NE(second, nullptr);
  const Action& x = first->optimise.front();
  const Action& y = second->optimise.front();
  JournalSetAside aside;
  const auto arrange = [&] {
    items.PutBack();
    aside.Empty();
    for (const std::string& command : {"optimise " + first->tickBoxName, "optimise " + second->tickBoxName,
                                       "revert " + first->tickBoxName})
      ASSERT_EQ(RunTavikc(command).exitCode, 0u) << command;
    ASSERT_EQ(MachineJournal().records.size(), 3u);
  };
  const std::string xOriginal = DescribeRegistryValue(x.path, x.valueName);
  const std::string yOriginal = DescribeRegistryValue(y.path, y.valueName);
  arrange();
  const std::string xReverted = DescribeRegistryValue(x.path, x.valueName);
  const std::string yOptimised = DescribeRegistryValue(y.path, y.valueName);
  ASSERT_EQ(RunTavikc("undo").exitCode, 0u);
  const std::string xOptimised = DescribeRegistryValue(x.path, x.valueName);
  ASSERT_NE(xOptimised, xReverted);
  ASSERT_NE(yOptimised, yOriginal);

  const std::string newer = "a newer change, #3, changed this place too; undo it first: ";
  struct Step {
    std::string arguments;  // after "undo"
    DWORD exitCode;
    std::string text;  // on standard output or error; "" for anything
  };
  struct Case {
    const char* what;
    std::function<void()> before;  // after the three commands, before the steps
    std::vector<Step> steps;
    std::vector<long long> undone;
    std::string x, y;  // the first write of each item afterwards
  };
  const auto nothing = [] {};
  const Case cases[] = {
      {"a command no newer one touched", nothing, {{" 2", 0, "undo / 撤销 #2"}}, {2}, xReverted, yOriginal},
      {"a command a newer one touched", nothing, {{" 1", 1, newer}}, {}, xReverted, yOptimised},
      {"--force does not pass a newer change", nothing, {{" 1 --force", 1, newer}}, {}, xReverted, yOptimised},
      {"the newer one first, then the older", nothing,
       {{" 3", 0, "undo / 撤销 #3"}, {" #1", 0, "undo / 撤销 #1"}}, {3, 1}, xOriginal, yOptimised},
      {"a command undone already", nothing, {{" 2", 0, ""}, {" 2", 1, "command #2 is undone already"}}, {2},
       xReverted, yOriginal},
      {"a number no command has", nothing, {{" 4", 1, "no command #4 is recorded"}}, {}, xReverted, yOptimised},
      {"changed since by other means", [&] { ASSERT_TRUE(RegWriteDword(y.path, y.valueName, 12345)); },
       {{" 2", 1, "changed again since by other means: "}, {" 2 --force", 0, ""}}, {2}, xReverted, yOriginal},
      {"the newest left once one is taken back", nothing, {{" 2", 0, ""}, {"", 0, "undo / 撤销 #3"}}, {2, 3},
       xOptimised, yOriginal},
      {"a dry run of one command", nothing, {{" 2 --dry-run", 0, "would undo / 将撤销 #2"}}, {}, xReverted,
       yOptimised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrange();
    c.before();
    for (const Step& step : c.steps) {
      const TavikcRun run = RunTavikc("undo" + step.arguments);
      EXPECT_EQ(run.exitCode, step.exitCode) << step.arguments << "\n" << run.out << run.err;
      EXPECT_TRUE(Contains(run.out + run.err, step.text)) << step.arguments << "\n" << run.out << run.err;
    }
    EXPECT_EQ(MachineJournal().undone, c.undone);
    EXPECT_EQ(DescribeRegistryValue(x.path, x.valueName), c.x);
    EXPECT_EQ(DescribeRegistryValue(y.path, y.valueName), c.y);
  }
}

// undo --item takes back one item's changes of the newest command that
// changed it and leaves the rest of that command in force (partly undone, as
// history and its JSON say); the dry run says and exits as the real run. An
// item with nothing left in force, an undo's own number: exit 1.
TEST(Tavikc, UndoOfOneItemLeavesTheRestOfItsCommand) {
  const SystemFacts facts = DetectSystemFacts();
  DwordItems items(facts);
  const TweakItem* first = nullptr;
  const TweakItem* second = nullptr;
  for (std::size_t i = 0; i < items.size() && second == nullptr; ++i) {
    if (first == nullptr) first = &items[i];
    else if (!ShareAKey(items[i], *first)) second = &items[i];
  }
  ASSERT_NE(second, nullptr);
  const Action& x = first->optimise.front();
  const Action& y = second->optimise.front();
  const std::string xOriginal = DescribeRegistryValue(x.path, x.valueName);
  JournalSetAside aside;
  ASSERT_EQ(RunTavikc("optimise " + first->tickBoxName + " " + second->tickBoxName).exitCode, 0u);
  const std::string yOptimised = DescribeRegistryValue(y.path, y.valueName);

  const std::string item = " --item " + first->tickBoxName;
  const TavikcRun dry = RunTavikc("undo --dry-run" + item);
  const TavikcRun real = RunTavikc("undo" + item);
  EXPECT_EQ(dry.exitCode, 0u) << dry.err;
  EXPECT_EQ(real.exitCode, 0u) << real.err;
  EXPECT_EQ(AsDone(dry.out), real.out);
  EXPECT_TRUE(Contains(real.out, "#1 部分撤销,仍有效的更改 / partly undone; still in force: ")) << real.out;
  EXPECT_EQ(DescribeRegistryValue(x.path, x.valueName), xOriginal);
  EXPECT_EQ(DescribeRegistryValue(y.path, y.valueName), yOptimised);

  const TavikcRun history = RunTavikc("history");
  EXPECT_EQ(history.exitCode, 0u);
  EXPECT_TRUE(Contains(history.out, "tavikc: undo --item " + first->tickBoxName + " - 撤销了 / put back #1: "))
      << history.out;
  EXPECT_TRUE(Contains(history.out, "[部分撤销,仍有效 / partly undone, in force: ")) << history.out;
  EXPECT_TRUE(Contains(history.out, "[" + first->tickBoxName + "] 已撤销 / undone (#2)")) << history.out;
  EXPECT_TRUE(Contains(history.out, "[" + second->tickBoxName + "] 未变 / as left")) << history.out;
  EXPECT_LT(history.out.find("#2 "), history.out.find("#1 "));  // newest first
  const TavikcRun json = RunTavikc("history --json");
  EXPECT_EQ(json.exitCode, 0u);
  for (const std::string& part :
       {std::string("{\"schema\":1,\"tool\":{"), std::string("\"records\":["), std::string("\"kind\":\"undo\""),
        std::string("\"undoes\":1"), std::string("\"state\":\"partly-undone\""),
        std::string("\"item\":\"" + first->tickBoxName + "\""), std::string("\"state\":\"undone\",\"undoneBy\":2"),
        std::string("\"state\":\"as-left\""), std::string("\"unreadableLines\":[],\"unreadable\":[]}")})
    EXPECT_TRUE(Contains(json.out, part)) << part << "\n" << json.out;
  // The newest entry alone: the undo, its record beyond what was read, so
  // what it put back is named by number only.
  const TavikcRun newest = RunTavikc("history --json --last=1");
  EXPECT_EQ(newest.exitCode, 0u) << newest.err;
  EXPECT_TRUE(Contains(newest.out, "\"undoes\":1,\"putBack\":[{\"change\":1,\"what\":null}")) << newest.out;
  EXPECT_FALSE(Contains(newest.out, "\"kind\":\"command\"")) << newest.out;
  const TavikcRun two = RunTavikc("history --last=2");
  EXPECT_EQ(two.exitCode, 0u) << two.err;
  EXPECT_EQ(two.out, history.out);
  const std::size_t time = json.out.find("\"time\":\"");
  ASSERT_NE(time, std::string::npos);
  EXPECT_EQ(json.out[time + 18], 'T') << json.out.substr(time, 40);  // "2026-12-13T07:10:22+08:00"

  const struct {
    std::string arguments, error;
  } refused[] = {
      {"undo" + item, "no change of " + first->tickBoxName + " is recorded that is not undone"},
      {"undo --item no-such-item", "no change of no-such-item is recorded"},
      {"undo 2", "#2 is an undo; it is not taken back"},
  };
  for (const auto& r : refused) {
    const TavikcRun run = RunTavikc(r.arguments);
    EXPECT_EQ(run.exitCode, 1u) << r.arguments;
    EXPECT_TRUE(Contains(run.err, r.error)) << r.arguments << ": " << run.err;
  }
  const TavikcRun rest = RunTavikc("undo 1");
  EXPECT_EQ(rest.exitCode, 0u) << rest.err;
  EXPECT_NE(DescribeRegistryValue(y.path, y.valueName), yOptimised);
  EXPECT_EQ(MachineJournal().undone, std::vector<long long>{1});
  items.PutBack();
}
