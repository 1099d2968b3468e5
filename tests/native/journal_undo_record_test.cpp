// Undos as records of their own: which changes of which record they took
// back, records partly undone, the item each change belongs to, and the
// words the history shows a change in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/journal_record.h"
#include "core/registry_path.h"

namespace {

using K = JournalChange::Kind;

std::string Dword(std::uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

JournalChange ValueChange(const std::string& key, const std::string& name, const std::string& item) {
  JournalChange c;
  c.kind = K::Value;
  c.key = key;
  c.valueName = name;
  c.existed = true;
  c.type = 4;
  c.data = Dword(1);
  c.after = ValueFingerprint(4, Dword(2));
  c.item = item;
  return c;
}

// Record id with three changes: two of c25, one of Spooler.
std::string RecordLine(long long id) {
  JournalRecord r;
  r.id = id;
  r.time = "2026-12-13 07:10:22";
  r.program = "tavikc";
  r.command = "optimise c25";
  r.changes = {ValueChange(R"(HKEY_LOCAL_MACHINE\SOFTWARE\T)", "A", "c25"),
               ValueChange(R"(HKEY_LOCAL_MACHINE\SOFTWARE\T)", "B", "c25"),
               ValueChange(R"(HKEY_LOCAL_MACHINE\SYSTEM\S)", "Start", "Spooler")};
  return JournalRecordJson(r);
}

std::string UndoLine(long long id, long long record, std::vector<std::size_t> changes) {
  JournalUndo u;
  u.id = id;
  u.time = "2026-12-13 07:11:00";
  u.utcOffset = "+08:00";
  u.account = "PC\\admin";
  u.program = "tavikc";
  u.command = "undo --item c25";
  u.record = record;
  u.changes = std::move(changes);
  return JournalUndoJson(u);
}

}  // namespace

// An undo line reads back as written, names its record and changes, and
// counts among the ids.
TEST(JournalUndoRecord, AnUndoReadsBackAsWritten) {
  const JournalContents contents = ParseJournal(RecordLine(1) + "\n" + UndoLine(2, 1, {0, 1}) + "\n");
  ASSERT_EQ(contents.undos.size(), 1u);
  EXPECT_TRUE(contents.unreadableLines.empty());
  const JournalUndo& u = contents.undos[0];
  EXPECT_EQ(u.id, 2);
  EXPECT_EQ(u.record, 1);
  EXPECT_EQ(u.changes, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(u.utcOffset, "+08:00");
  EXPECT_EQ(u.account, "PC\\admin");
  EXPECT_EQ(u.command, "undo --item c25");
  EXPECT_EQ(contents.undoLines, std::vector<int>{2});
  EXPECT_EQ(contents.NextId(), 3);
  EXPECT_EQ(contents.records.size(), 1u);  // an undo is no command to take back
}

// What the undos and the older marks leave of each record: untouched, partly
// undone (the rest still in force), or undone; an undo of a record the
// journal does not hold, or of changes it does not have, takes nothing.
TEST(JournalUndoRecord, UndosLeaveRecordsPartlyOrWhollyUndone) {
  struct Case {
    const char* what;
    std::vector<std::string> after;  // lines after records 1 and 2
    std::vector<long long> undone;
    bool partly1;
    std::vector<long long> by1;  // who took back each change of record 1
  };
  const long long no = JournalContents::kNotUndone, mark = JournalContents::kUndoneByMark;
  const Case cases[] = {
      {"nothing taken back", {}, {}, false, {no, no, no}},
      {"one item's changes", {UndoLine(3, 1, {0, 1})}, {}, true, {3, 3, no}},
      {"then the rest", {UndoLine(3, 1, {0, 1}), UndoLine(4, 1, {2})}, {1}, false, {3, 3, 4}},
      {"all at once", {UndoLine(3, 1, {0, 1, 2})}, {1}, false, {3, 3, 3}},
      {"an older mark takes all", {JournalUndoneJson(1, "t")}, {1}, false, {mark, mark, mark}},
      {"an undo after an older mark takes nothing more", {JournalUndoneJson(1, "t"), UndoLine(3, 1, {2})}, {1},
       false, {mark, mark, mark}},
      {"the other record", {UndoLine(3, 2, {0, 1, 2})}, {2}, false, {no, no, no}},
      {"a record not held", {UndoLine(3, 7, {0})}, {}, false, {no, no, no}},
      {"changes the record has not", {UndoLine(3, 1, {5})}, {}, false, {no, no, no}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = RecordLine(1) + "\n" + RecordLine(2) + "\n";
    for (const std::string& line : c.after) text += line + "\n";
    const JournalContents contents = ParseJournal(text);
    EXPECT_TRUE(contents.unreadableLines.empty());
    EXPECT_EQ(contents.undone, c.undone);
    EXPECT_EQ(contents.IsPartlyUndone(contents.records[0]), c.partly1);
    EXPECT_EQ(contents.IsUndone(1), std::find(c.by1.begin(), c.by1.end(), no) == c.by1.end());
    for (std::size_t i = 0; i < c.by1.size(); ++i) {
      EXPECT_EQ(contents.ChangeUndoneBy(1, i), c.by1[i]) << i;
      EXPECT_EQ(contents.IsChangeUndone(1, i), c.by1[i] != no) << i;
    }
  }
}

// An undo line missing what it names, or naming it out of range, is an
// unreadable line like any other: kept, and undo stops there.
TEST(JournalUndoRecord, AMalformedUndoIsUnreadable) {
  const char* cases[] = {
      R"({"id":3,"time":"t","program":"p","command":"c","undoes":1})",
      R"({"id":3,"time":"t","program":"p","command":"c","undoes":0,"putBack":[0]})",
      R"({"id":3,"time":"t","program":"p","command":"c","undoes":1,"putBack":[-1]})",
      R"({"id":3,"time":"t","program":"p","command":"c","undoes":1,"putBack":["0"]})",
      R"({"id":3,"time":"t","program":"p","command":"c","undoes":"1","putBack":[0]})",
      R"({"time":"t","program":"p","command":"c","undoes":1,"putBack":[0]})",
      R"({"id":3,"time":"t","program":"p","command":"c","undoes":1,"putBack":[0],"account":5})",
  };
  for (const char* line : cases) {
    const JournalContents contents = ParseJournal(RecordLine(1) + "\n" + line + "\n");
    EXPECT_EQ(contents.unreadableLines, std::vector<int>{2}) << line;
    EXPECT_TRUE(contents.undos.empty()) << line;
    EXPECT_EQ(NextUndoTarget(contents).unreadableLine, 2) << line;
  }
}

// Each change keeps its item and what it left; a record written before
// either reads as having none.
TEST(JournalUndoRecord, ItemsAndWhatWasLeftReadBack) {
  JournalRecord r;
  r.id = 4;
  r.time = "t";
  r.utcOffset = "-05:30";
  r.account = "DOMAIN\\user";
  r.accountSid = "S-1-5-21-1-2-3-1001";
  r.program = "Tavik";
  r.command = "c";
  JournalChange value = ValueChange(R"(HKEY_LOCAL_MACHINE\SOFTWARE\T)", "A", "c25");
  value.leftKnown = true;
  value.leftType = 4;
  value.leftData = Dword(2);
  JournalChange key;
  key.kind = K::Key;
  key.key = R"(HKEY_LOCAL_MACHINE\SOFTWARE\T\K)";
  key.after = AbsentFingerprint();
  key.item = "服务 Spooler";
  r.changes = {value, key};
  const JournalContents contents = ParseJournal(JournalRecordJson(r));
  ASSERT_EQ(contents.records.size(), 1u);
  const JournalRecord& back = contents.records[0];
  EXPECT_EQ(back.utcOffset, "-05:30");
  EXPECT_EQ(back.account, "DOMAIN\\user");
  EXPECT_EQ(back.accountSid, "S-1-5-21-1-2-3-1001");
  ASSERT_EQ(back.changes.size(), 2u);
  EXPECT_EQ(back.changes[0].item, "c25");
  EXPECT_TRUE(back.changes[0].leftKnown);
  EXPECT_EQ(back.changes[0].leftData, Dword(2));
  EXPECT_EQ(back.changes[1].item, "服务 Spooler");
  EXPECT_FALSE(back.changes[1].leftKnown);

  const JournalContents old = ParseJournal(
      R"({"id":3,"time":"t","program":"Tavik","command":"c","items":["c25"],"changes":[)"
      R"({"kind":"value","key":"K","name":"N","existed":false,"after":"absent"}]})");
  ASSERT_EQ(old.records.size(), 1u);
  EXPECT_EQ(old.records[0].changes[0].item, "");
  EXPECT_EQ(old.records[0].utcOffset, "");
  EXPECT_EQ(old.records[0].account, "");
  // What a key left is no value's: such a line is not read.
  EXPECT_EQ(ParseJournal(R"({"id":3,"time":"t","program":"p","command":"c","items":[],"changes":[)"
                         R"({"kind":"key","key":"K","existed":false,"after":"absent","leftType":4,"leftData":"00"}]})")
                .unreadableLines,
            std::vector<int>{1});
}

// undo --item goes to the newest record with a change of the item still in
// force (letter case ignored), and never past a line it cannot read.
TEST(JournalUndoRecord, AnItemsUndoGoesToTheNewestRecordThatChangedIt) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string item;
    long long record;
    int unreadableLine;
  };
  const Case cases[] = {
      {"the newest of two", {RecordLine(1), RecordLine(2)}, "c25", 2, 0},
      {"letter case ignored", {RecordLine(1), RecordLine(2)}, "SPOOLER", 2, 0},
      {"its changes in the newest taken back", {RecordLine(1), RecordLine(2), UndoLine(3, 2, {0, 1})}, "c25", 1, 0},
      {"another item's taken back", {RecordLine(1), RecordLine(2), UndoLine(3, 2, {2})}, "c25", 2, 0},
      {"an item no record changed", {RecordLine(1)}, "c26", 0, 0},
      {"no item", {RecordLine(1)}, "", 0, 0},
      {"an unreadable line above it", {RecordLine(1), "garbage"}, "c25", 0, 2},
      {"an unreadable line, no record of the item", {RecordLine(1), "garbage"}, "c26", 0, 2},
      {"an unreadable line below it", {"garbage", RecordLine(1)}, "c25", 1, 0},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const std::string& line : c.lines) text += line + "\n";
    const JournalContents contents = ParseJournal(text);
    const UndoTarget target = ItemUndoTarget(contents, c.item);
    EXPECT_EQ(target.record ? target.record->id : 0, c.record) << c.what;
    EXPECT_EQ(target.unreadableLine, c.unreadableLine) << c.what;
  }
}

// Marking what is taken back together passes by the changes not eligible:
// a chain through one taken back already does not reach past it.
TEST(JournalUndoRecord, MeetingChangesAreMarkedOnlyAmongEligibleOnes) {
  const std::string top = R"(HKEY_LOCAL_MACHINE\SOFTWARE\T)";
  JournalChange value = ValueChange(top + "\\S", "V", "");
  JournalChange sub;
  sub.kind = K::Key;
  sub.key = top + "\\S";
  JournalChange whole = sub;
  whole.key = top;
  JournalChange other = ValueChange(top + "Other", "V", "");
  const std::vector<JournalChange> changes = {value, sub, whole, other};
  struct Case {
    const char* what;
    std::vector<bool> marked, eligible, expected;
  };
  const Case cases[] = {
      {"all eligible", {true, false, false, false}, {true, true, true, true}, {true, true, true, false}},
      {"the key between taken back", {true, false, false, false}, {true, false, true, true}, {true, false, true, false}},
      {"a mark not eligible is dropped", {false, true, false, false}, {true, false, true, true},
       {false, false, false, false}},
      {"nothing eligible", {true, true, true, true}, {false, false, false, false}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<bool> marked = c.marked;
    MarkChangesMeeting(changes, marked, &c.eligible);
    EXPECT_EQ(marked, c.expected) << c.what;
  }
}

// Places as the user knows them: the record's own account's keys under
// HKEY_CURRENT_USER (its classes under Software\Classes); anyone else's, and
// the machine's, as they are.
TEST(JournalUndoRecord, PlacesAreShownAsTheUserKnowsThem) {
  const std::string sid = "S-1-5-21-1-2-3-1001";
  const struct {
    std::string key, sid, shown;
  } cases[] = {
      {R"(HKEY_USERS\S-1-5-21-1-2-3-1001\Software\X)", sid, R"(HKEY_CURRENT_USER\Software\X)"},
      {R"(hkey_users\s-1-5-21-1-2-3-1001\Software\X)", sid, R"(HKEY_CURRENT_USER\Software\X)"},
      {R"(HKEY_USERS\S-1-5-21-1-2-3-1001)", sid, "HKEY_CURRENT_USER"},
      {R"(HKEY_USERS\S-1-5-21-1-2-3-1001_Classes\.txt)", sid, R"(HKEY_CURRENT_USER\Software\Classes\.txt)"},
      {R"(HKEY_USERS\S-1-5-21-1-2-3-10012\Software\X)", sid, R"(HKEY_USERS\S-1-5-21-1-2-3-10012\Software\X)"},
      {R"(HKEY_USERS\S-1-5-21-9-9-9-1001\Software\X)", sid, R"(HKEY_USERS\S-1-5-21-9-9-9-1001\Software\X)"},
      {R"(HKEY_USERS\S-1-5-21-1-2-3-1001\Software\X)", "", R"(HKEY_USERS\S-1-5-21-1-2-3-1001\Software\X)"},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\X)", sid, R"(HKEY_LOCAL_MACHINE\SOFTWARE\X)"},
  };
  for (const auto& c : cases) EXPECT_EQ(RegPathAsOwnAccountSees(c.key, c.sid), c.shown) << c.key;
  JournalChange value = ValueChange(R"(HKEY_USERS\S-1-5-21-1-2-3-1001\Software\X)", "", "");
  EXPECT_EQ(DescribePlace(value, sid), R"(HKEY_CURRENT_USER\Software\X 的值 (默认))");
}

// Before and after in words: a value's data (what it left when the record
// keeps it, else its size and type), a key's values, a file's size, absence.
TEST(JournalUndoRecord, BeforeAndAfterAreNamedInWords) {
  JournalChange kept = ValueChange("K", "V", "");
  kept.leftKnown = true;
  kept.leftType = 4;
  kept.leftData = Dword(2);
  JournalChange large = ValueChange("K", "V", "");
  large.after = ValueFingerprint(3, std::string(5000, 'x'));
  JournalChange added = ValueChange("K", "V", "");
  added.existed = false;
  added.after = ValueFingerprint(1, std::string("a\0\0\0", 4));
  JournalChange keyMade;
  keyMade.kind = K::Key;
  keyMade.hasIntendedTree = true;
  keyMade.intendedTree.values = {{"A", 4, Dword(1)}, {"B", 4, Dword(1)}};
  keyMade.after = KeyFingerprint(keyMade.intendedTree);
  JournalChange keyRemoved;
  keyRemoved.kind = K::Key;
  keyRemoved.existed = true;
  keyRemoved.content.values = {{"A", 4, Dword(1)}};
  keyRemoved.after = AbsentFingerprint();
  JournalChange file;
  file.kind = K::File;
  file.existed = true;
  file.backup = "3-1";
  file.after = FileFingerprint("12345");
  JournalChange folder;
  folder.kind = K::Folder;
  folder.after = FolderFingerprint();
  JournalChange unknown = ValueChange("K", "V", "");
  unknown.after = "";
  const struct {
    const char* what;
    const JournalChange& change;
    std::string before, after;
  } cases[] = {
      {"a value it left, kept", kept, "1 (REG_DWORD)", "2 (REG_DWORD)"},
      {"a value too large to keep", large, "1 (REG_DWORD)", "5000 字节 (REG_BINARY)"},
      {"a value added", added, "(无)", "4 字节 (REG_SZ)"},
      {"a key made", keyMade, "(无)", "项 (2 个值)"},
      {"a key removed", keyRemoved, "项 (1 个值)", "(无)"},
      {"a file replaced", file, "文件 (副本 backup\\3-1)", "文件 (5 字节)"},
      {"a folder made", folder, "(无)", "文件夹"},
      {"what it left not known", unknown, "1 (REG_DWORD)", "(未知)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeBefore(c.change), c.before) << c.what;
    EXPECT_EQ(DescribeAfter(c.change), c.after) << c.what;
  }
  EXPECT_EQ(ChangeNumbers({0, 2, 9}), "1, 3, 10");
  EXPECT_EQ(ChangeNumbers({}), "");
}
