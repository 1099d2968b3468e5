// The journal reader under any file: every record it reads, written again,
// reads back as itself; the lines it names lie inside the file, in order; the
// next id follows every id read without passing the last; undo's next step is
// a record it read or a line it could not read; undos read back as
// themselves, and a record is never both undone and partly undone.
#include <algorithm>
#include <string>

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

  for (const JournalRecord& record : contents.records) ReadsBackAsItself(record);
  for (const JournalUndo& undo : contents.undos) UndoReadsBackAsItself(undo);
  const UndoTarget item = ItemUndoTarget(contents, "c25");
  if (item.record != nullptr)
    Holds(item.record >= contents.records.data() && item.record < contents.records.data() + contents.records.size(),
          "an item's undo goes to a record read");
  // The open record of a command that never ended is one record as a whole file.
  JsonValue json;
  JournalRecord open;
  if (ParseRecordedJson(text, json) && ReadJournalRecord(json, open)) ReadsBackAsItself(open);
  return 0;
}
