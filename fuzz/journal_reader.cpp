// The journal reader under any file: every record it reads, written again,
// reads back as itself; the lines it names lie inside the file, in order; the
// next id follows every id read without passing the last; undo's next step is
// a record it read or a line it could not read. Read from its end in pieces
// of any size, and in windows of records, it gives what reading it whole gives.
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
         a.after == b.after;
}

bool SameRecord(const JournalRecord& a, const JournalRecord& b) {
  if (a.id != b.id || a.time != b.time || a.program != b.program || a.command != b.command ||
      a.items != b.items || a.changes.size() != b.changes.size() ||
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

// The text read from its end (in pieces of a size the input picks), in
// windows of records, newest first: the same records, undo marks, torn marks
// and unreadable lines as the whole text gives, each unreadable line placed
// where it lies.
void ReadBackAsWhole(const std::string& text, const JournalContents& whole) {
  const std::size_t piece = 1 + (text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 97);
  const std::size_t window = 1 + (text.size() < 2 ? 0 : static_cast<unsigned char>(text[1]) % 5);
  std::vector<std::unique_ptr<JournalFileSource>> files;
  files.emplace_back(new JournalTextSource("journal.jsonl", text));
  JournalBackReader reader(std::move(files), text.size() + 1, {}, piece);
  std::vector<long long> ids, undone;
  std::vector<int> unreadable, torn;
  int guard = 0;
  while (!reader.AtStart() && guard++ <= static_cast<int>(text.size()) + 1) {
    JournalContents part;
    std::string failed;
    Holds(reader.ReadOlder(JournalWant::Records(window), part, failed), "a text in memory is read");
    Holds(part.records.size() <= window, "a window holds no more records than asked");
    const std::vector<long long> partIds = Ids(part.records);
    ids.insert(ids.begin(), partIds.begin(), partIds.end());
    for (long long id : part.undone)
      if (std::find(undone.begin(), undone.end(), id) == undone.end()) undone.push_back(id);
    for (int line : part.unreadableLines) unreadable.insert(unreadable.begin(), part.PlaceOf(line).line);
    torn.insert(torn.begin(), part.tornLines.begin(), part.tornLines.end());
  }
  Holds(reader.AtStart(), "the reader reaches the first line");
  std::sort(unreadable.begin(), unreadable.end());
  Holds(ids == Ids(whole.records), "read back, the records are those read whole, in order");
  Holds(unreadable == whole.unreadableLines, "read back, the unreadable lines are those read whole");
  Holds(torn.size() == whole.tornLines.size(), "read back, the torn marks are those read whole");
  std::vector<long long> wholeUndone = whole.undone;
  std::sort(wholeUndone.begin(), wholeUndone.end());
  wholeUndone.erase(std::unique(wholeUndone.begin(), wholeUndone.end()), wholeUndone.end());
  std::sort(undone.begin(), undone.end());
  Holds(undone == wholeUndone, "read back, the undo marks are those read whole");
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

  std::vector<long long> ids = contents.undone;
  for (const JournalRecord& record : contents.records) ids.push_back(record.id);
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
  // The open record of a command that never ended is one record as a whole file.
  JsonValue json;
  JournalRecord open;
  if (ParseJson(text, json) && ReadJournalRecord(json, open)) ReadsBackAsItself(open);
  return 0;
}
