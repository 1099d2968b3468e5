// Each change carries the item it belongs to; undo takes back one item's
// changes or the rest of a record, files every undo as a record of its own,
// and the history shows each change with its state now.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "journal/history.h"
#include "journal/journal_fixture.h"
#include "journal/recorded_command.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/system.h"
#include "sysaccess/registry.h"

namespace {

const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikJournalHistoryTests)";

class HistoryTest : public JournalTest {
 protected:
  void SetUp() override {
    JournalTest::SetUp();
    RegRemoveKey(kScratch);
    ASSERT_TRUE(RegWriteDword(kScratch, "A", 1));
    ASSERT_TRUE(RegWriteDword(kScratch, "B", 1));
  }
  void TearDown() override {
    RegRemoveKey(kScratch);
    JournalTest::TearDown();
  }
  // One command: for each item, its value written to n.
  void Command(const std::vector<std::pair<std::string, std::string>>& writes, std::uint32_t n) {
    RecordedCommand command(store, "test", "command " + std::to_string(n));
    for (const auto& write : writes) {
      NoteChangeItem(write.first + " (title)", write.first);
      ASSERT_TRUE(RegWriteDword(kScratch, write.second, n));
    }
  }
  UndoWalk Undo(UndoRequest request) {
    request.program = "test";
    return UndoRecords(store, Contents(), request, [](const UndoCheck&) { return UndoDecision::Apply; });
  }
  static UndoRequest ForItem(const std::string& item, bool force = false, bool dryRun = false) {
    UndoRequest request;
    request.item = item;
    request.force = force;
    request.dryRun = dryRun;
    return request;
  }
};

}  // namespace

// A command's changes are each the item's they were made for; its record
// carries the account and the time's offset. undo --item takes back that
// item's changes alone, files an undo naming them and leaves the record
// partly undone; undo of the record then takes back the rest.
TEST_F(HistoryTest, AnItemsChangesAreTakenBackAloneThenTheRest) {
  Command({{"c1", "A"}, {"Spooler", "B"}}, 2);
  JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  const JournalRecord& record = contents.records[0];
  ASSERT_EQ(record.changes.size(), 2u);
  EXPECT_EQ(record.changes[0].item, "c1");
  EXPECT_EQ(record.changes[1].item, "Spooler");
  EXPECT_NE(record.account, "");
  EXPECT_NE(record.accountSid, "");
  ASSERT_EQ(record.utcOffset.size(), 6u) << record.utcOffset;
  EXPECT_TRUE(record.utcOffset[0] == '+' || record.utcOffset[0] == '-') << record.utcOffset;
  EXPECT_TRUE(record.changes[0].leftKnown);

  const UndoWalk item = Undo(ForItem("C1"));
  EXPECT_TRUE(item.refused.empty() && item.failed.empty());
  EXPECT_EQ(RegReadDword(kScratch, "A"), 1u);
  EXPECT_EQ(RegReadDword(kScratch, "B"), 2u);
  ASSERT_EQ(item.partly.size(), 1u);
  EXPECT_EQ(item.partly[0].remaining, std::vector<std::size_t>{1});
  contents = Contents();
  ASSERT_EQ(contents.undos.size(), 1u);
  EXPECT_EQ(contents.undos[0].record, contents.records[0].id);
  EXPECT_EQ(contents.undos[0].changes, std::vector<std::size_t>{0});
  EXPECT_EQ(contents.undos[0].program, "test");
  EXPECT_TRUE(contents.IsPartlyUndone(contents.records[0]));
  EXPECT_FALSE(contents.IsUndone(contents.records[0].id));
  EXPECT_EQ(Undo(ForItem("c1")).undone, 0);  // nothing of it left in force

  UndoRequest rest;
  rest.id = contents.records[0].id;
  const UndoWalk whole = Undo(rest);
  EXPECT_EQ(whole.undone, 1);
  EXPECT_TRUE(whole.partly.empty());
  EXPECT_EQ(RegReadDword(kScratch, "B"), 1u);
  contents = Contents();
  ASSERT_EQ(contents.undos.size(), 2u);
  EXPECT_EQ(contents.undos[1].changes, std::vector<std::size_t>{1});
  EXPECT_TRUE(contents.IsUndone(contents.records[0].id));
  EXPECT_EQ(contents.NextId(), 4);  // the record and the two undos
}

// undo --item judges as undo of a record does: the newest record that
// changed the item is taken; a newer record on the same place stands in the
// way, --force or not; something else's change since only without --force.
// The dry run refuses what the real run refuses and changes nothing.
TEST_F(HistoryTest, AnItemsUndoWaitsForNewerChangesOfItsPlaces) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    UndoRequest request;
    std::string refusal;  // in the first refusal line; "" when taken back
    std::uint32_t a, b;   // afterwards
  };
  const auto c1 = [&](std::uint32_t n) { return [this, n] { Command({{"c1", "A"}}, n); }; };
  const Case cases[] = {
      {"nothing in the way", c1(2), ForItem("c1"), "", 1, 1},
      {"the newest record of the item",
       [&] {
         Command({{"c1", "A"}}, 2);
         Command({{"c1", "A"}, {"c2", "B"}}, 3);
       },
       ForItem("c1"), "", 2, 3},
      {"a newer record of another item on its place",
       [&] {
         Command({{"c1", "A"}}, 2);
         Command({{"c2", "A"}}, 3);
       },
       ForItem("c1", true), "a newer change, #2, changed this place too", 3, 1},
      {"changed since by other means",
       [&] {
         Command({{"c1", "A"}}, 2);
         ASSERT_TRUE(RegWriteDword(kScratch, "A", 7));
       },
       ForItem("c1"), "changed again since by other means", 7, 1},
      {"changed since, forced",
       [&] {
         Command({{"c1", "A"}}, 2);
         ASSERT_TRUE(RegWriteDword(kScratch, "A", 7));
       },
       ForItem("c1", true), "", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileAt(store.JournalFile());
    ASSERT_TRUE(RegWriteDword(kScratch, "A", 1));
    ASSERT_TRUE(RegWriteDword(kScratch, "B", 1));
    c.arrange();
    const StateMap before = RegistryState({kScratch});
    UndoRequest dry = c.request;
    dry.dryRun = true;
    const UndoWalk preview = Undo(dry);
    EXPECT_EQ(StateDifference(before, RegistryState({kScratch})), "");
    EXPECT_TRUE(Contents().undos.empty());
    const UndoWalk real = Undo(c.request);
    EXPECT_EQ(preview.refused, real.refused);
    EXPECT_EQ(preview.undone, real.undone);
    if (c.refusal.empty()) {
      EXPECT_TRUE(real.refused.empty()) << real.refused[0];
      EXPECT_EQ(real.undone, 1);
    } else {
      ASSERT_FALSE(real.refused.empty());
      EXPECT_NE(real.refused[0].find(c.refusal), std::string::npos) << real.refused[0];
      EXPECT_TRUE(Contents().undos.empty());
    }
    EXPECT_EQ(RegReadDword(kScratch, "A"), c.a);
    EXPECT_EQ(RegReadDword(kScratch, "B"), c.b);
  }
}

// The history: records and undos newest first; each change with its place
// under HKEY_CURRENT_USER, before and after in words, its item and its state
// now: as left, changed since (by other means, or by a newer record named),
// undone (by the undo named).
TEST_F(HistoryTest, TheHistoryShowsEachChangeWithItsStateNow) {
  Command({{"c1", "A"}, {"c2", "B"}}, 2);  // #1
  Command({{"c3", "A"}}, 3);               // #2
  ASSERT_TRUE(RegWriteDword(kScratch, "B", 9));  // by other means
  UndoRequest newest;
  newest.force = true;
  ASSERT_EQ(Undo(newest).undone, 1);  // #3 takes #2 back
  const JournalContents contents = Contents();
  const std::vector<HistoryEntry> entries = ReadHistory(contents, store);
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_NE(entries[0].undo, nullptr);
  EXPECT_EQ(entries[0].undo->id, 3);
  ASSERT_EQ(entries[0].putBack.size(), 1u);
  EXPECT_NE(entries[0].putBack[0].find("恢复为 2 (REG_DWORD)"), std::string::npos) << entries[0].putBack[0];
  ASSERT_NE(entries[1].record, nullptr);
  EXPECT_EQ(entries[1].record->id, 2);
  EXPECT_EQ(entries[1].state, RecordStateNow::Undone);
  EXPECT_EQ(entries[1].changes[0].state, ChangeStateNow::Undone);
  EXPECT_EQ(entries[1].changes[0].undoneBy, 3);
  EXPECT_EQ(entries[2].record->id, 1);
  EXPECT_EQ(entries[2].state, RecordStateNow::Open);
  const struct {
    std::string place, before, after, item;
    ChangeStateNow state;
  } expected[] = {
      {kScratch + " 的值 A", "1 (REG_DWORD)", "2 (REG_DWORD)", "c1", ChangeStateNow::AsLeft},
      {kScratch + " 的值 B", "1 (REG_DWORD)", "2 (REG_DWORD)", "c2", ChangeStateNow::ChangedSince},
  };
  ASSERT_EQ(entries[2].changes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const HistoryChange& change = entries[2].changes[i];
    EXPECT_EQ(change.place, expected[i].place);
    EXPECT_EQ(change.before, expected[i].before);
    EXPECT_EQ(change.after, expected[i].after);
    EXPECT_EQ(change.item, expected[i].item);
    EXPECT_EQ(change.state, expected[i].state) << i;
    EXPECT_EQ(change.newer, 0) << i;  // #2 is undone: no newer record in force
  }
  EXPECT_EQ(ChangeStateChinese(entries[2].changes[1]), "之后已被其他方式修改");

  Command({{"c4", "A"}}, 4);  // #4 changes #1's place again
  const JournalContents again = Contents();
  const std::vector<HistoryEntry> later = ReadHistory(again, store);
  ASSERT_EQ(later.size(), 4u);
  EXPECT_EQ(later[3].changes[0].state, ChangeStateNow::ChangedSince);
  EXPECT_EQ(later[3].changes[0].newer, 4);
  EXPECT_EQ(ChangeStateChinese(later[3].changes[0]), "已被较新的更改 #4 修改");
}
