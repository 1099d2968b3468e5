// The journal reader under any file: every record it reads, written again,
// reads back as itself; the lines it names lie inside the file, in order; the
// next id follows every id read without passing the last; undo's next step is
// a record it read or a line it could not read; undos read back as
// themselves, and a record is never both undone and partly undone. Read from
// its end in pieces of any size, and in windows of records and undos, it
// gives what reading it whole gives, each record's state included. A kept
// key tree's copy reads back as itself.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/journal_back_reader.h"
#include "core/journal_record.h"
#include "core/json_value.h"
#include "fuzz_support.h"

namespace {

bool SameTree(const RegKeyContent& a, const RegKeyContent& b) {
  if (a.name != b.name || a.values.size() != b.values.size() || a.subkeys.size() != b.subkeys.size())
    return false;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    const RegValueData& x = a.values[i];
    const RegValueData& y = b.values[i];
    if (x.name != y.name || x.type != y.type || x.data != y.data) return false;
  }
  for (std::size_t i = 0; i < a.subkeys.size(); ++i)
    if (!SameTree(a.subkeys[i], b.subkeys[i])) return false;
  return true;
}

bool SameChange(const JournalChange& a, const JournalChange& b) {
  return a.kind == b.kind && a.key == b.key && a.valueName == b.valueName && a.path == b.path &&
         a.existed == b.existed && a.type == b.type && a.data == b.data &&
         SameTree(a.content, b.content) && a.backup == b.backup &&
         a.backupDigest == b.backupDigest && a.intended == b.intended &&
         a.hasIntendedTree == b.hasIntendedTree && SameTree(a.intendedTree, b.intendedTree) &&
         a.after == b.after && a.leftKnown == b.leftKnown && a.leftType == b.leftType &&
         a.leftData == b.leftData && a.item == b.item;
}

bool SameStamp(const JournalStamp& a, const JournalStamp& b) {
  return a.id == b.id && a.time == b.time && a.utcOffset == b.utcOffset && a.account == b.account &&
         a.accountSid == b.accountSid && a.program == b.program && a.command == b.command;
}

bool SameRecord(const JournalRecord& a, const JournalRecord& b) {
  if (!SameStamp(a, b) || a.items != b.items || a.changes.size() != b.changes.size() ||
      a.interrupted != b.interrupted || a.restorePoint != b.restorePoint)
    return false;
  for (std::size_t i = 0; i < a.changes.size(); ++i)
    if (!SameChange(a.changes[i], b.changes[i])) return false;
  return true;
}

void ReadsBackAsItself(const JournalRecord& record) {
  const std::string line = JournalRecordJson(record);
  Holds(line.find('\n') == std::string::npos, "a record is written on one line");
  const JournalContents back = ParseJournal(line);
  Holds(back.records.size() == 1 && back.unreadableLines.empty(), "a record written reads again");
  Holds(SameRecord(back.records[0], record), "a record written reads back as itself");
  for (const JournalChange& change : record.changes) {
    DescribePutBack(change);
    BeforeFingerprint(change);
  }
}

void UndoReadsBackAsItself(const JournalUndo& undo) {
  const JournalContents back = ParseJournal(JournalUndoJson(undo));
  Holds(back.undos.size() == 1 && back.unreadableLines.empty() && back.records.empty(), "an undo written reads again");
  Holds(SameStamp(back.undos[0], undo) && back.undos[0].record == undo.record &&
            back.undos[0].changes == undo.changes,
        "an undo written reads back as itself");
}

void CheckLines(const std::vector<int>& found, int lines) {
  for (std::size_t i = 0; i < found.size(); ++i)
    Holds(found[i] >= 1 && found[i] <= lines && (i == 0 || found[i - 1] < found[i]),
          "the lines named lie inside the file, in order");
}

std::vector<long long> Ids(const std::vector<JournalRecord>& records) {
  std::vector<long long> ids;
  for (const JournalRecord& record : records) ids.push_back(record.id);
  return ids;
}

// Whether no two records share an id: then each record's state can be
// compared by its id.
bool UniqueIds(const std::vector<JournalRecord>& records) {
  std::vector<long long> ids = Ids(records);
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

// The record's state as read: each change's undo (or mark), and whether it
// is undone or partly undone.
std::vector<long long> StateOf(const JournalContents& contents, const JournalRecord& record) {
  std::vector<long long> state{contents.IsUndone(record.id) ? 1 : 0, contents.IsPartlyUndone(record) ? 1 : 0};
  for (std::size_t i = 0; i < record.changes.size(); ++i) state.push_back(contents.ChangeUndoneBy(record.id, i));
  return state;
}

// The text read from its end (in pieces of a size the input picks), in
// windows of records and undos, newest first: the same records, undos, undo
// marks, torn marks and unreadable lines as the whole text gives, each
// unreadable line placed where it lies, and each record in the state the
// whole text gives it (the undos of earlier windows are carried on).
void ReadBackAsWhole(const std::string& text, const JournalContents& whole) {
  const std::size_t piece = 1 + (text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 97);
  const std::size_t window = 1 + (text.size() < 2 ? 0 : static_cast<unsigned char>(text[1]) % 5);
  std::vector<std::unique_ptr<JournalFileSource>> files;
  files.emplace_back(new JournalTextSource("journal.jsonl", text));
  JournalBackReader reader(std::move(files), text.size() + 1, {}, piece);
  const bool unique = UniqueIds(whole.records);
  std::vector<long long> ids, undoIds, undone, marks;
  std::vector<int> unreadable, torn;
  int guard = 0;
  while (!reader.AtStart() && guard++ <= static_cast<int>(text.size()) + 1) {
    JournalContents part;
    std::string failed;
    Holds(reader.ReadOlder(JournalWant::Records(window), part, failed), "a text in memory is read");
    Holds(part.records.size() <= window, "a window holds no more records than asked");
    Holds(part.undos.size() == part.undoLines.size() && part.undos.size() >= undoIds.size(),
          "a window holds the undos of the windows before it");
    const std::size_t fresh = part.undos.size() - undoIds.size();
    Holds(part.records.size() + fresh <= window, "a window holds no more records and undos than asked");
    for (std::size_t i = fresh; i < part.undos.size(); ++i)
      Holds(part.undos[i].id == undoIds[i - fresh], "the undos of earlier windows come after a window's own");
    for (std::size_t i = fresh; i-- > 0;) undoIds.insert(undoIds.begin(), part.undos[i].id);
    const std::vector<long long> partIds = Ids(part.records);
    ids.insert(ids.begin(), partIds.begin(), partIds.end());
    for (long long id : part.undone)
      if (std::find(undone.begin(), undone.end(), id) == undone.end()) undone.push_back(id);
    for (long long id : part.undoneMarks)
      if (std::find(marks.begin(), marks.end(), id) == marks.end()) marks.push_back(id);
    for (int line : part.unreadableLines) unreadable.insert(unreadable.begin(), part.PlaceOf(line).line);
    torn.insert(torn.begin(), part.tornLines.begin(), part.tornLines.end());
    if (!unique) continue;
    for (const JournalRecord& record : part.records) {
      const auto same = std::find_if(whole.records.begin(), whole.records.end(),
                                     [&](const JournalRecord& r) { return r.id == record.id; });
      Holds(same != whole.records.end() && StateOf(part, record) == StateOf(whole, *same),
            "read back, a record is in the state it has read whole");
    }
  }
  Holds(reader.AtStart(), "the reader reaches the first line");
  std::sort(unreadable.begin(), unreadable.end());
  Holds(ids == Ids(whole.records), "read back, the records are those read whole, in order");
  std::vector<long long> wholeUndoIds;
  for (const JournalUndo& undo : whole.undos) wholeUndoIds.push_back(undo.id);
  Holds(undoIds == wholeUndoIds, "read back, the undos are those read whole, in order");
  Holds(unreadable == whole.unreadableLines, "read back, the unreadable lines are those read whole");
  Holds(torn.size() == whole.tornLines.size(), "read back, the torn marks are those read whole");
  const auto sorted = [](std::vector<long long> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  };
  Holds(sorted(marks) == sorted(whole.undoneMarks), "read back, the undo marks are those read whole");
  if (unique) Holds(sorted(undone) == sorted(whole.undone), "read back, the records undone are those read whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = InputText(data, size);
  const int lines = LineCount(text);
  const JournalContents contents = ParseJournal(text);
  Holds(contents.records.size() == contents.recordLines.size(), "each record has its line");
  CheckLines(contents.recordLines, lines);
  CheckLines(contents.unreadableLines, lines);
  for (const int torn : contents.tornLines) Holds(torn >= 1 && torn <= lines, "a torn line lies inside the file");
  for (const int line : contents.unreadableLines)
    Holds(std::find(contents.recordLines.begin(), contents.recordLines.end(), line) ==
              contents.recordLines.end(),
          "a line read is not unreadable");

  Holds(contents.undos.size() == contents.undoLines.size(), "each undo has its line");
  CheckLines(contents.undoLines, lines);
  std::vector<long long> ids = contents.undoneMarks;
  for (const JournalRecord& record : contents.records) ids.push_back(record.id);
  for (const JournalUndo& undo : contents.undos) ids.push_back(undo.id);
  for (const long long id : contents.undone)
    Holds(contents.IsUndone(id), "a record counted undone is undone");
  for (const JournalRecord& record : contents.records)
    Holds(!(contents.IsUndone(record.id) && contents.IsPartlyUndone(record)), "undone and partly undone exclude each other");
  const long long next = contents.NextId();
  for (const long long id : ids) {
    Holds(IsJournalId(id), "every id read is a journal id");
    Holds(next == 0 || next > id, "the next id follows every id read");
  }
  Holds(next == 0 ? std::find(ids.begin(), ids.end(), kLastJournalId) != ids.end() : IsJournalId(next),
        "the next id is a journal id, or none is left after the last");

  const UndoTarget target = NextUndoTarget(contents);
  if (target.record != nullptr) {
    Holds(target.record >= contents.records.data() &&
              target.record < contents.records.data() + contents.records.size() &&
              !contents.IsUndone(target.record->id),
          "undo goes to a record read and not undone");
  } else if (target.unreadableLine != 0) {
    Holds(std::find(contents.unreadableLines.begin(), contents.unreadableLines.end(),
                    target.unreadableLine) != contents.unreadableLines.end(),
          "undo stops at a line it could not read");
  }

  ReadBackAsWhole(text, contents);
  for (const JournalRecord& record : contents.records) ReadsBackAsItself(record);
  for (const JournalUndo& undo : contents.undos) UndoReadsBackAsItself(undo);
  const UndoTarget item = ItemUndoTarget(contents, "c25");
  if (item.record != nullptr)
    Holds(item.record >= contents.records.data() && item.record < contents.records.data() + contents.records.size(),
          "an item's undo goes to a record read");
  // A kept tree copy is a tree's flat list: one read is written as the same text
  // and reads back as itself.
  RegKeyContent tree;
  if (ReadKeyTreeJson(text, tree)) {
    const std::string again = KeyTreeJson(tree);
    RegKeyContent back;
    Holds(ReadKeyTreeJson(again, back) && SameTree(back, tree) && KeyTreeJson(back) == again,
          "a kept tree reads back as itself");
  }
  // The open record of a command that never ended is one record as a whole file.
  JsonValue json;
  JournalRecord open;
  if (ParseRecordedJson(text, json) && ReadJournalRecord(json, open)) ReadsBackAsItself(open);
  return 0;
}
