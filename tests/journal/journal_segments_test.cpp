// A journal for years: journal.jsonl closed as a segment at its size, read
// back across its segments from the newest line, and a program killed at
// each step of closing one, which loses nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "journal/change_state.h"
#include "journal/journal_fixture.h"
#include "journal/recorded_command.h"
#include "support/file_tree.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikJournalSegmentTests)";

std::vector<long long> Ids(const JournalContents& contents) {
  std::vector<long long> ids;
  for (const JournalRecord& record : contents.records) ids.push_back(record.id);
  return ids;
}

std::vector<long long> Count(long long from, long long to) {
  std::vector<long long> ids;
  for (long long id = from; id <= to; ++id) ids.push_back(id);
  return ids;
}

class SegmentTest : public JournalTest {
 protected:
  void SetUp() override {
    JournalTest::SetUp();
    RegRemoveKey(kScratch);
  }
  void TearDown() override {
    RegRemoveKey(kScratch);
    JournalTest::TearDown();
  }

  // One recorded command that sets the scratch value name to value.
  void Command(const std::string& name, std::uint32_t value) {
    RecordedCommand command(store, "test", "set " + name);
    ASSERT_TRUE(command.Ready()) << command.Problem();
    ASSERT_TRUE(RegWriteDword(kScratch, name, value));
    ASSERT_TRUE(command.Close());
  }

  // Each segment holds the records its name says, from first to last.
  void SegmentsHoldWhatTheirNamesSay() {
    for (const std::string& name : store.Segments()) {
      long long first = 0, last = 0;
      ASSERT_TRUE(ReadJournalSegmentName(name, first, last)) << name;
      std::string text;
      ASSERT_EQ(ReadWholeFile(folder + "\\" + name, text), FileFound::Found) << name;
      const JournalContents contents = ParseJournal(text);
      ASSERT_FALSE(contents.records.empty()) << name;
      EXPECT_EQ(contents.records.front().id, first) << name;
      EXPECT_EQ(contents.records.back().id, last) << name;
    }
  }
};

}  // namespace

// Past its size journal.jsonl becomes a segment and a new one begins; the
// numbers go on from the segment's name; every record is read back across
// the files, undo of one in an old segment leaves the newer ones, and undo
// --all walks through every segment.
TEST_F(SegmentTest, TheJournalGoesOnAcrossSegments) {
  store.SetSegmentLimit(1200);
  for (int i = 1; i <= 12; ++i) Command("V" + std::to_string(i), static_cast<std::uint32_t>(i));
  const std::vector<std::string> segments = store.Segments();
  EXPECT_GE(segments.size(), 2u);
  SegmentsHoldWhatTheirNamesSay();
  EXPECT_EQ(Ids(Contents()), Count(1, 12));

  JournalContents newest;
  std::string problem;
  ASSERT_TRUE(store.Read(newest, problem, JournalWant::NewestOpen())) << problem;
  EXPECT_EQ(Ids(newest), std::vector<long long>{12});
  long long next = 0;
  ASSERT_TRUE(store.NextId(next, problem)) << problem;
  EXPECT_EQ(next, 13);

  // Record 2 lies in the oldest segment; the newer ones stay as they are.
  JournalContents toTwo;
  ASSERT_TRUE(store.Read(toTwo, problem, JournalWant::Record(2))) << problem;
  UndoRequest one = ForcedUndo(false);
  one.id = 2;
  EXPECT_EQ(UndoRecords(store, toTwo, one, [](const UndoCheck&) { return UndoDecision::Apply; }).undone, 1);
  EXPECT_FALSE(RegValueExists(kScratch, "V2"));
  EXPECT_EQ(RegReadDword(kScratch, "V3"), 3u);
  EXPECT_TRUE(Contents().IsUndone(2));

  UndoEverything();
  for (int i = 1; i <= 12; ++i) EXPECT_FALSE(RegValueExists(kScratch, "V" + std::to_string(i))) << i;
}

// Each step of closing a segment, with the program killed right after it as
// a crash would end it (and killed in the middle of the next command, once
// the segment was closed): the next program finds every record, numbers on
// from them, and undo takes everything back.
class SegmentKillTest : public SegmentTest, public ::testing::WithParamInterface<int> {};

TEST_P(SegmentKillTest, AKillAtAnyStepLosesNothing) {
  // Made the same way in the program killed (a death test runs the test
  // again in a new process up to the statement that dies).
  store.SetSegmentLimit(1200);
  for (int i = 1; i <= 5; ++i) Command("V" + std::to_string(i), static_cast<std::uint32_t>(i));
  const int step = GetParam();
  EXPECT_EXIT(
      {
        store.SetSegmentLimit(1);
        store.SetSegmentSeam([step](JournalStore::SegmentStep done) {
          if (static_cast<int>(done) == step) TerminateProcess(GetCurrentProcess(), 9);
        });
        RecordedCommand command(store, "test", "killed");
        RegWriteDword(kScratch, "Killed", 1);
        TerminateProcess(GetCurrentProcess(), 9);  // in the middle of the command
      },
      ::testing::ExitedWithCode(9), "");
  store.SetSegmentLimit(1200);
  Command("After", 1);
  SegmentsHoldWhatTheirNamesSay();
  const JournalContents contents = Contents();
  EXPECT_TRUE(contents.unreadableLines.empty());
  const std::vector<long long> ids = Ids(contents);
  // Killed after a step of the closing, the command never began: five
  // records and the next one. Killed in its middle, it is filed as
  // interrupted before the next.
  const bool killedInCommand = step == 2;
  EXPECT_EQ(ids, Count(1, killedInCommand ? 7 : 6));
  if (killedInCommand) {
    EXPECT_TRUE(contents.records[5].interrupted);
    EXPECT_EQ(RegReadDword(kScratch, "Killed"), 1u);
  }
  UndoEverything();
  EXPECT_FALSE(RegValueExists(kScratch, "Killed"));
  EXPECT_FALSE(RegValueExists(kScratch, "After"));
  EXPECT_FALSE(RegValueExists(kScratch, "V1"));
}

// 0: killed once the segment is named, 1: once journal.jsonl is renamed,
// 2: in the command that follows a closing (no step kills).
INSTANTIATE_TEST_SUITE_P(EachStep, SegmentKillTest, ::testing::Values(0, 1, 2));

// An open record that cannot be read, or is larger than an open record may
// be, is set aside (kept, renamed) and said once; undo and its dry run stop
// at it, changing nothing, until it is dealt with (the file removed), and
// every later command is recorded as usual.
TEST_F(SegmentTest, AnOpenRecordThatCannotBeFiledIsSetAside) {
  const struct {
    const char* name;
    std::string open;
  } cases[] = {
      {"unreadable", "{\"id\":2,\"time\":"},
      {"too large", std::string(JournalStore::kOpenCommandLimit + 1, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Command("Before", 1);
    ASSERT_TRUE(AppendToFile(store.OpenCommandFile(), c.open));
    std::string problem, notice;
    {
      HeldFile lock;
      ASSERT_TRUE(store.Prepare(lock, problem, &notice)) << problem;
    }
    EXPECT_NE(notice.find("undo stops there until it is dealt with"), std::string::npos) << notice;
    EXPECT_FALSE(FileExists(store.OpenCommandFile()));
    JournalContents contents;
    ASSERT_TRUE(store.Read(contents, problem, JournalWant::NewestOpen())) << problem;
    const UndoTarget target = NextUndoTarget(contents);
    ASSERT_EQ(target.record, nullptr);
    const JournalLinePlace place = contents.PlaceOf(target.unreadableLine);
    ASSERT_TRUE(IsSetAsideName(place.setAside)) << place.setAside;
    const std::string aside = folder + "\\" + place.setAside;
    std::string kept;
    ASSERT_EQ(ReadWholeFile(aside, kept, 2 * JournalStore::kOpenCommandLimit), FileFound::Found);
    EXPECT_EQ(kept, c.open);
    {
      HeldFile lock;
      notice.clear();
      ASSERT_TRUE(store.Prepare(lock, problem, &notice)) << problem;
      EXPECT_EQ(notice, "");  // said once
    }
    Command("Later", 1);  // recorded as usual, and undone before the mark
    for (const bool dryRun : {true, false}) {
      UndoRequest all = ForcedUndo(true);
      all.dryRun = dryRun;
      const UndoWalk walk = UndoRecords(store, Contents(), all, [](const UndoCheck&) { return UndoDecision::Apply; });
      EXPECT_EQ(walk.undone, 1) << dryRun;
      EXPECT_NE(walk.unreadableLine, 0) << dryRun;
    }
    EXPECT_FALSE(RegValueExists(kScratch, "Later"));
    EXPECT_EQ(RegReadDword(kScratch, "Before"), 1u);
    // Dealt with: the set-aside record removed, undo goes on past its mark.
    ASSERT_TRUE(DeleteFileAt(aside));
    UndoEverything();
    EXPECT_FALSE(RegValueExists(kScratch, "Before"));
  }
}

// A value too large for a record line is kept as a digested copy beside the
// journal, and the record names it: the line stays small, undo puts the
// value back byte for byte, and refuses, changing nothing, a copy that no
// longer matches its digest. A smaller one stays in its line.
TEST_F(SegmentTest, ALargeValueIsKeptAsACopy) {
  const struct {
    std::size_t size;
    bool kept;
    bool tampered;
  } cases[] = {{kRecordValueLimit / 2, false, false}, {3 * kRecordValueLimit, true, false},
               {3 * kRecordValueLimit, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.tampered ? " tampered" : ""));
    std::string large(c.size, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4096);
    ASSERT_TRUE(RegWriteBinary(kScratch, "Large", large));
    Command("Large", 1);
    const JournalContents contents = Contents();
    ASSERT_FALSE(contents.records.empty());
    const JournalChange& change = contents.records.back().changes.at(0);
    EXPECT_EQ(change.KeepsValueCopy(), c.kept);
    EXPECT_LT(JournalRecordJson(contents.records.back()).size(), c.kept ? 4096u : 2 * c.size + 4096);
    if (c.tampered) {
      const std::string copy = store.BackupFolder() + "\\" + change.backup;
      ASSERT_TRUE(AppendToFile(copy, "x"));
      EXPECT_NE(PutBackRefusal(change, store).find("does not match its digest"), std::string::npos);
      const UndoWalk walk = UndoRecords(store, contents, ForcedUndo(false), [](const UndoCheck&) {
        return UndoDecision::Apply;
      });
      EXPECT_EQ(walk.undone, 0);
      EXPECT_EQ(RegReadDword(kScratch, "Large"), 1u);  // nothing changed
      continue;
    }
    const UndoWalk walk = UndoRecords(store, contents, ForcedUndo(false), [](const UndoCheck& check) {
      EXPECT_TRUE(check.changedSince.empty());
      return UndoDecision::Apply;
    });
    EXPECT_EQ(walk.undone, 1);
    std::uint32_t type = 0;
    std::string back;
    ASSERT_EQ(RegReadValueAnyType(kScratch, "Large", type, back), RegFound::Found);
    EXPECT_EQ(type, static_cast<std::uint32_t>(REG_BINARY));
    EXPECT_TRUE(back == large);
  }
}

namespace {

// The bytes of the large tree's value number i, each value of its own.
std::string TreeValueBytes(int i, std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<char>(b * 13 + i + b / 4096);
  return bytes;
}

}  // namespace

// A key tree too large for a record line is kept as one digested copy of its
// flat list beside the journal, and the record (and the open record while the
// command runs) names it. Undo puts the tree back whole: after a kill part
// way through its removal too, and with the command that made it, whose undo
// its dry run judges by the tree the copy holds. A copy that no longer
// matches its digest, or is gone, is refused, by the dry run alike, and
// nothing is changed. A smaller tree stays in its line.
TEST_F(SegmentTest, ALargeKeyTreeIsKeptAsACopy) {
  const std::string tree = kScratch + "\\Tree";
  enum class Then { Undo, KilledPartWay, UndoWithItsMaking, Tampered, Missing };
  const struct {
    const char* what;
    std::size_t size;  // of each of the tree's four values
    bool kept;
    Then then;
    const char* refusal;  // "" when undo goes ahead
  } cases[] = {
      {"a small tree stays in its line", 100 * 1024, false, Then::Undo, ""},
      {"a large tree is kept", 400 * 1024, true, Then::Undo, ""},
      {"killed part way through the removal", 400 * 1024, true, Then::KilledPartWay, ""},
      {"undone with the command that made it", 400 * 1024, true, Then::UndoWithItsMaking, ""},
      {"a tampered copy", 400 * 1024, true, Then::Tampered, "the kept copy does not match its digest"},
      {"a missing copy", 400 * 1024, true, Then::Missing, "the kept copy is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegRemoveKey(tree);
    DeleteFileAt(store.JournalFile());  // each case on a journal of its own
    const StateMap empty = RegistryState({kScratch});
    {
      std::unique_ptr<RecordedCommand> making;
      if (c.then == Then::UndoWithItsMaking) making.reset(new RecordedCommand(store, "test", "make a large tree"));
      for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(RegWriteBinary(i < 3 ? tree : tree + "\\Sub", "V" + std::to_string(i), TreeValueBytes(i, c.size)));
      if (making) ASSERT_TRUE(making->Close());
    }
    const StateMap original = c.then == Then::UndoWithItsMaking ? empty : RegistryState({kScratch});
    std::string open;
    {
      RecordedCommand command(store, "test", "remove a large tree");
      ASSERT_TRUE(command.Ready()) << command.Problem();
      ASSERT_TRUE(RegRemoveKey(tree));
      ASSERT_EQ(ReadWholeFile(store.OpenCommandFile(), open), FileFound::Found);
      ASSERT_TRUE(command.Close());
    }
    JournalContents contents = Contents();
    ASSERT_FALSE(contents.records.empty());
    const JournalChange change = contents.records.back().changes.at(0);
    ASSERT_EQ(change.kind, JournalChange::Kind::Key);
    EXPECT_EQ(change.KeepsTreeCopy(), c.kept);
    if (c.kept) {
      EXPECT_LT(open.size(), 4096u);
      EXPECT_LT(JournalRecordJson(contents.records.back()).size(), 4096u);
    }
    const std::string copy = store.BackupFolder() + "\\" + change.backup;
    if (c.then == Then::KilledPartWay) {
      // Stopped with one value of the tree left; filed by the next program.
      ASSERT_TRUE(DeleteFileAt(store.JournalFile()));
      ASSERT_TRUE(RegWriteBinary(tree, "V1", TreeValueBytes(1, c.size)));
      ASSERT_TRUE(AppendToFile(store.OpenCommandFile(), open));
      std::string problem;
      HeldFile lock;
      ASSERT_TRUE(store.Prepare(lock, problem)) << problem;
    }
    if (c.then == Then::Tampered) ASSERT_TRUE(AppendToFile(copy, "x"));
    if (c.then == Then::Missing) ASSERT_TRUE(DeleteFileAt(copy));
    contents = Contents();
    const StateMap before = RegistryState({kScratch});
    UndoRequest all;
    all.all = true;
    for (const bool dryRun : {true, false}) {
      SCOPED_TRACE(dryRun ? "dry run" : "undo");
      all.dryRun = dryRun;
      const UndoWalk walk = UndoRecords(store, contents, all, [](const UndoCheck&) { return UndoDecision::Apply; });
      const std::string refused = walk.refused.empty() ? "" : walk.refused.front();
      if (*c.refusal != '\0') {
        EXPECT_EQ(walk.undone, 0);
        EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
        EXPECT_NE(PutBackRefusal(change, store).find(c.refusal), std::string::npos);
        EXPECT_EQ(StateDifference(before, RegistryState({kScratch})), "");  // nothing changed
        continue;
      }
      EXPECT_EQ(walk.undone, c.then == Then::UndoWithItsMaking ? 2 : 1);
      EXPECT_EQ(refused, "");
      EXPECT_TRUE(walk.failed.empty());
      if (dryRun) EXPECT_EQ(StateDifference(before, RegistryState({kScratch})), "");
    }
    EXPECT_EQ(StateDifference(*c.refusal != '\0' ? before : original, RegistryState({kScratch})), "");
    DeleteFileAt(store.OpenCommandFile());
  }
}
