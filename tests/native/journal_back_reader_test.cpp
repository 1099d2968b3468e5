#include "core/journal_back_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string RecordLine(long long id, const std::string& command = "optimise c25") {
  JournalRecord record;
  record.id = id;
  record.time = "2026-12-13 07:10:22";
  record.program = "tavikc";
  record.command = command;
  JournalChange change;
  change.key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\T";
  change.valueName = "V" + std::to_string(id);
  change.after = AbsentFingerprint();
  record.changes.push_back(change);
  return JournalRecordJson(record);
}

// A record with a change of each item given, in order.
std::string ItemsLine(long long id, const std::vector<std::string>& items) {
  JournalRecord record;
  record.id = id;
  record.time = "2026-12-13 07:10:22";
  record.program = "tavikc";
  record.command = "optimise";
  for (const std::string& item : items) {
    JournalChange change;
    change.key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\T";
    change.valueName = item + "-" + std::to_string(id);
    change.after = AbsentFingerprint();
    change.item = item;
    record.changes.push_back(change);
  }
  return JournalRecordJson(record);
}

std::string UndoLine(long long id, long long record, const std::vector<std::size_t>& changes) {
  JournalUndo undo;
  undo.id = id;
  undo.time = "2026-12-13 07:20:00";
  undo.program = "tavikc";
  undo.command = "undo";
  undo.record = record;
  undo.changes = changes;
  return JournalUndoJson(undo);
}

std::vector<long long> Ids(const JournalContents& contents) {
  std::vector<long long> ids;
  for (const JournalRecord& record : contents.records) ids.push_back(record.id);
  return ids;
}

// A source that counts the bytes read from it.
class CountingSource : public JournalTextSource {
 public:
  CountingSource(std::string name, std::string text, std::size_t& read)
      : JournalTextSource(std::move(name), std::move(text)), read_(read) {}
  bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out) override {
    read_ += size;
    return JournalTextSource::ReadAt(offset, size, out);
  }

 private:
  std::size_t& read_;
};

JournalBackReader ReaderOf(const std::vector<std::string>& newestFirst, std::size_t piece,
                           std::size_t lineLimit = 1 << 20, JournalBackReader::SetAsideStands stands = {}) {
  std::vector<std::unique_ptr<JournalFileSource>> files;
  for (std::size_t i = 0; i < newestFirst.size(); ++i)
    files.emplace_back(new JournalTextSource("f" + std::to_string(i), newestFirst[i]));
  return JournalBackReader(std::move(files), lineLimit, stands, piece);
}

// The files (newest first) read once by a new reader, as far as want asks.
bool ReadOnce(const std::vector<std::string>& newestFirst, std::size_t piece, const JournalWant& want,
              JournalContents& contents) {
  JournalBackReader reader = ReaderOf(newestFirst, piece);
  std::string failed;
  return reader.ReadOlder(want, contents, failed);
}

}  // namespace

// Read from its end in pieces of any size, a file gives what reading it
// whole gives: the same records, undo marks, torn marks and unreadable lines,
// numbered alike.
TEST(JournalBackReader, ReadsAFileAsReadingItWholeDoes) {
  const std::string torn = RecordLine(2).substr(0, 30);
  const std::vector<std::string> texts = {
      "",
      "\n",
      "\n\n" + RecordLine(1) + "\n",
      RecordLine(1) + "\n" + RecordLine(2),
      RecordLine(1) + "\r\n" + JournalUndoneJson(1, "t") + "\n" + RecordLine(2) + "\n\n",
      RecordLine(1) + "\n" + torn + "\n" + JournalTornJson(2, "t") + "\n" + RecordLine(3) + "\n",
      RecordLine(1) + "\nnot json\n" + JournalTornJson(9, "t") + "\n" + RecordLine(3) + "\n{\"id\":4,\"ti",
      RecordLine(1) + "\n" + JournalSetAsideJson("open-command-2026-12-13-07-02-45.json.bad", "t") + "\n" +
          RecordLine(2) + "\n",
      // A mark and an undo before the record they name (an edited journal).
      JournalUndoneJson(2, "t") + "\n" + UndoLine(3, 2, {0}) + "\n" + RecordLine(2) + "\n",
  };
  for (const std::string& text : texts) {
    const JournalContents whole = ParseJournal(text);
    for (const std::size_t piece : {1u, 7u, 64u, 65536u}) {
      SCOPED_TRACE(text + " / piece " + std::to_string(piece));
      JournalBackReader reader = ReaderOf({text}, piece);
      JournalContents back;
      std::string failed;
      ASSERT_TRUE(reader.ReadOlder(JournalWant::Everything(), back, failed));
      EXPECT_TRUE(reader.AtStart());
      EXPECT_EQ(Ids(back), Ids(whole));
      EXPECT_EQ(back.recordLines, whole.recordLines);
      EXPECT_EQ(back.undone, whole.undone);
      EXPECT_EQ(back.tornLines, whole.tornLines);
      EXPECT_EQ(back.unreadableLines, whole.unreadableLines);
      for (const int line : back.unreadableLines) {
        EXPECT_EQ(back.PlaceOf(line).line, line);
        EXPECT_EQ(back.PlaceOf(line).setAside, whole.PlaceOf(line).setAside);
      }
    }
  }
}

// Each reader stops as soon as it has what it asked for, across files
// (journal.jsonl first, then the segments from the newest), and reads on
// from there when asked again.
TEST(JournalBackReader, StopsWhereTheWantIsMet) {
  const std::string active = RecordLine(5) + "\n" + JournalUndoneJson(5, "t") + "\n" +
                             JournalUndoneJson(3, "t") + "\n";
  const std::string newer = RecordLine(3) + "\n" + RecordLine(4) + "\n";
  const std::string older = RecordLine(1) + "\nbroken\n" + RecordLine(2) + "\n";
  const struct {
    const char* name;
    JournalWant want;
    std::vector<long long> ids;
    std::size_t unreadable;
  } cases[] = {
      {"the newest open record", JournalWant::NewestOpen(), {4, 5}, 0},
      {"a record by number", JournalWant::Record(2), {2, 3, 4, 5}, 0},
      {"a record not there", JournalWant::Record(9), {5}, 0},
      {"two records", JournalWant::Records(2), {4, 5}, 0},
      {"everything", JournalWant::Everything(), {1, 2, 3, 4, 5}, 1},
      {"past an unreadable line", JournalWant::Record(1), {1, 2, 3, 4, 5}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JournalContents contents;
    ASSERT_TRUE(ReadOnce({active, newer, older}, 16, c.want, contents));
    EXPECT_EQ(Ids(contents), c.ids);
    EXPECT_EQ(contents.unreadableLines.size(), c.unreadable);
    EXPECT_TRUE(contents.IsUndone(5));
    EXPECT_TRUE(contents.IsUndone(3));  // its mark is newer than every record read
  }

  // Read on in windows, an undo mark read in an earlier window still counts.
  JournalBackReader reader = ReaderOf({active, newer, older}, 16);
  JournalContents window;
  std::string failed;
  ASSERT_TRUE(reader.ReadOlder(JournalWant::Records(2), window, failed));
  ASSERT_TRUE(reader.ReadOlder(JournalWant::Records(2), window, failed));
  EXPECT_EQ(Ids(window), (std::vector<long long>{2, 3}));
  EXPECT_TRUE(window.IsUndone(3));
  EXPECT_EQ(NextUndoTarget(window).record->id, 2);
  ASSERT_TRUE(reader.ReadOlder(JournalWant::Records(2), window, failed));
  EXPECT_EQ(Ids(window), std::vector<long long>{1});
  ASSERT_EQ(window.unreadableLines.size(), 1u);
  const JournalLinePlace place = window.PlaceOf(window.unreadableLines[0]);
  EXPECT_EQ(place.file, "f2");
  EXPECT_EQ(place.line, 2);
  EXPECT_TRUE(reader.AtStart());
}

// Undo records newer than a record are read before it, so each record read
// is known undone, partly undone or in force, whatever the reader asked for
// and in whichever window their undos were read; the older undo marks count
// as they did.
TEST(JournalBackReader, KnowsEachRecordsStateFromTheUndosNewerThanIt) {
  const std::string active = ItemsLine(5, {"c25", "c26"}) + "\n" + UndoLine(6, 5, {0}) + "\n" +
                             ItemsLine(7, {"c25"}) + "\n" + UndoLine(8, 7, {0}) + "\n" + UndoLine(9, 3, {0}) + "\n";
  const std::string newer = ItemsLine(3, {"c25"}) + "\n" + ItemsLine(4, {"c26"}) + "\n" + JournalUndoneJson(2, "t") + "\n";
  const std::string older = ItemsLine(1, {"c25"}) + "\nbroken\n" + ItemsLine(2, {"c25"}) + "\n";
  const struct {
    const char* name;
    JournalWant want;
    std::vector<long long> ids;
    std::size_t undos, unreadable;
  } cases[] = {
      // #7 is undone by #8: the newest record in force is #5, partly undone.
      {"the newest open record", JournalWant::NewestOpen(), {5, 7}, 3, 0},
      {"an item with a change in force", JournalWant::Item("C26"), {5, 7}, 3, 0},
      // Every change of c25 down to #2 is taken back; the unreadable line stops the read.
      {"an item taken back everywhere", JournalWant::Item("c25"), {2, 3, 4, 5, 7}, 3, 1},
      {"the newest entries", JournalWant::Records(3), {7}, 2, 0},
      {"a record by number", JournalWant::Record(3), {3, 4, 5, 7}, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JournalContents contents;
    ASSERT_TRUE(ReadOnce({active, newer, older}, 32, c.want, contents));
    EXPECT_EQ(Ids(contents), c.ids);
    EXPECT_EQ(contents.undos.size(), c.undos);
    EXPECT_EQ(contents.undoLines.size(), c.undos);
    EXPECT_EQ(contents.unreadableLines.size(), c.unreadable);
    EXPECT_EQ(contents.NextId(), 10);
    EXPECT_TRUE(contents.IsUndone(7));
    for (const JournalRecord& record : contents.records) {
      if (record.id != 5) continue;
      EXPECT_TRUE(contents.IsPartlyUndone(record));
      EXPECT_EQ(contents.ChangeUndoneBy(5, 0), 6);
      EXPECT_FALSE(contents.IsChangeUndone(5, 1));
    }
  }

  // In windows of two entries, the undos of the windows before come along,
  // numbered after the window's own lines, and settle the older records.
  const JournalContents whole = ParseJournal(older + newer + active);
  JournalBackReader reader = ReaderOf({active, newer, older}, 32);
  std::vector<long long> seen;  // in file order
  std::string failed;
  while (!reader.AtStart()) {
    JournalContents window;
    ASSERT_TRUE(reader.ReadOlder(JournalWant::Records(2), window, failed));
    for (std::size_t i = 1; i < window.undoLines.size(); ++i) EXPECT_LT(window.undoLines[i - 1], window.undoLines[i]);
    seen.insert(seen.begin(), window.records.size(), 0);
    for (std::size_t at = 0; at < window.records.size(); ++at) {
      const JournalRecord& record = window.records[at];
      SCOPED_TRACE(record.id);
      seen[at] = record.id;
      EXPECT_EQ(window.IsUndone(record.id), whole.IsUndone(record.id));
      EXPECT_EQ(window.IsPartlyUndone(record), whole.IsPartlyUndone(record));
      for (std::size_t i = 0; i < record.changes.size(); ++i)
        EXPECT_EQ(window.ChangeUndoneBy(record.id, i), whole.ChangeUndoneBy(record.id, i));
    }
    EXPECT_EQ(window.NextId(), 10);
  }
  EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3, 4, 5, 7}));
  EXPECT_TRUE(whole.IsUndone(2) && whole.IsUndone(3) && whole.IsPartlyUndone(whole.records[4]));
}

// The newest record of a long journal costs what it costs in a short one:
// only the last piece of the newest file is read.
TEST(JournalBackReader, TheNewestRecordReadsOnlyTheTail) {
  for (const int records : {10, 10000}) {
    std::string text;
    for (int id = 1; id <= records; ++id) text += RecordLine(id) + "\n";
    std::size_t read = 0;
    std::vector<std::unique_ptr<JournalFileSource>> files;
    files.emplace_back(new CountingSource("journal.jsonl", text, read));
    JournalBackReader reader(std::move(files), 1 << 20, {}, 4096);
    JournalContents contents;
    std::string failed;
    ASSERT_TRUE(reader.ReadOlder(JournalWant::NewestOpen(), contents, failed));
    EXPECT_EQ(Ids(contents), std::vector<long long>{records});
    EXPECT_LE(read, 4096u + 1u) << records;
  }
}

// A line longer than the limit is not held: it is unreadable, stops undo
// like any such line, and the lines around it read as they are.
TEST(JournalBackReader, ALineTooLongIsUnreadableNotHeld) {
  const std::string huge = RecordLine(2, std::string(5000, 'x'));
  const std::string text = RecordLine(1) + "\n" + huge + "\n" + RecordLine(3) + "\n";
  for (const std::size_t piece : {16u, 4096u, 65536u}) {
    JournalBackReader reader = ReaderOf({text}, piece, 1000);
    JournalContents contents;
    std::string failed;
    ASSERT_TRUE(reader.ReadOlder(JournalWant::Everything(), contents, failed));
    EXPECT_EQ(Ids(contents), (std::vector<long long>{1, 3})) << piece;
    EXPECT_EQ(contents.unreadableLines, std::vector<int>{2}) << piece;
    contents.records.pop_back();
    contents.recordLines.pop_back();
    EXPECT_EQ(NextUndoTarget(contents).unreadableLine, 2) << piece;
  }
}

// A set-aside open record stops undo while its file is there; once it was
// dealt with (the file removed), its mark stops nothing.
TEST(JournalBackReader, ASetAsideRecordStopsUndoUntilItIsGone) {
  const std::string name = "open-command-2026-12-13-07-02-45.json.bad";
  const std::string text = RecordLine(1) + "\n" + JournalSetAsideJson(name, "t") + "\n";
  for (const bool stands : {true, false}) {
    JournalBackReader reader = ReaderOf({text}, 64, 1 << 20, [&](const std::string& asked) {
      EXPECT_EQ(asked, name);
      return stands;
    });
    JournalContents contents;
    std::string failed;
    ASSERT_TRUE(reader.ReadOlder(JournalWant::NewestOpen(), contents, failed));
    const UndoTarget target = NextUndoTarget(contents);
    if (stands) {
      EXPECT_EQ(target.record, nullptr);
      EXPECT_EQ(contents.PlaceOf(target.unreadableLine).setAside, name);
    } else {
      ASSERT_NE(target.record, nullptr);
      EXPECT_EQ(target.record->id, 1);
    }
  }
}

TEST(JournalBackReader, SegmentNames) {
  const struct {
    const char* name;
    bool valid;
    long long first, last;
  } cases[] = {
      {"journal-1-500.jsonl", true, 1, 500},
      {"journal-7-7.jsonl", true, 7, 7},
      {"journal-9223372036854775806-9223372036854775806.jsonl", true, 9223372036854775806LL,
       9223372036854775806LL},
      {"journal-9223372036854775807-9223372036854775807.jsonl", false, 0, 0},
      {"journal-5-4.jsonl", false, 0, 0},
      {"journal-01-4.jsonl", false, 0, 0},
      {"journal-0-4.jsonl", false, 0, 0},
      {"journal-1-4.jsonl.bak", false, 0, 0},
      {"journal.jsonl", false, 0, 0},
      {"journal--4.jsonl", false, 0, 0},
      {"journal-1-2-3.jsonl", false, 0, 0},
      {"journal-+1-2.jsonl", false, 0, 0},
  };
  for (const auto& c : cases) {
    long long first = 0, last = 0;
    EXPECT_EQ(ReadJournalSegmentName(c.name, first, last), c.valid) << c.name;
    if (!c.valid) continue;
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
    EXPECT_EQ(JournalSegmentName(first, last), c.name);
  }
  for (const char* name : {"open-command-2026-12-13-07-02-45.json.bad", "open-command-2026-12-13-07-02-45-3.json.bad"})
    EXPECT_TRUE(IsSetAsideName(name)) << name;
  for (const char* name : {"open-command-.json.bad", "open-command-..\\x.json.bad", "open-command-1.json",
                           "..\\open-command-1.json.bad"})
    EXPECT_FALSE(IsSetAsideName(name)) << name;
}

// A mark or an undo is written after the record it takes back: one that lies
// before it (an edited or damaged journal) takes nothing back, read whole or
// from the end, and one after it does.
TEST(JournalBackReader, AMarkBeforeItsRecordTakesNothingBack) {
  const struct {
    std::string text;
    bool undone;
  } cases[] = {
      {JournalUndoneJson(2, "t") + "\n" + RecordLine(2) + "\n", false},
      {UndoLine(3, 2, {0, 1, 2}) + "\n" + RecordLine(2) + "\n", false},
      {RecordLine(2) + "\n" + JournalUndoneJson(2, "t") + "\n", true},
      {RecordLine(2) + "\n" + UndoLine(3, 2, {0, 1, 2}) + "\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const JournalContents whole = ParseJournal(c.text);
    ASSERT_EQ(whole.records.size(), 1u);
    EXPECT_EQ(whole.IsUndone(2), c.undone);
    JournalBackReader reader = ReaderOf({c.text}, 7);
    JournalContents back;
    std::string failed;
    ASSERT_TRUE(reader.ReadOlder(JournalWant::Everything(), back, failed));
    EXPECT_EQ(back.IsUndone(2), c.undone);
  }
}
