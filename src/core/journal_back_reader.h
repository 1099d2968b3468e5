#pragma once
// Reading the journal from its newest line back, file by file (journal.jsonl,
// then its closed segments, newest first), each file from its end in pieces:
// the newest records cost the same to read in a journal of any length, and a
// reader stops as soon as it has what it needs. Pure: the files come through
// JournalFileSource, so the reading is tested and fuzzed on the host.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/journal_record.h"

// One file of the journal, opened when first asked.
class JournalFileSource {
 public:
  virtual ~JournalFileSource() = default;
  // Its name in the journal's folder.
  virtual const std::string& Name() const = 0;
  // False when it cannot be read.
  virtual bool Size(std::uint64_t& size) = 0;
  // Exactly size bytes from offset into out; false when they cannot be read.
  virtual bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out) = 0;
};

// A file held in memory: a text read on its own, and the tests' files.
class JournalTextSource : public JournalFileSource {
 public:
  JournalTextSource(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& Name() const override { return name_; }
  bool Size(std::uint64_t& size) override;
  bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out) override;

 private:
  std::string name_, text_;
};

// How far back a reader reads.
struct JournalWant {
  // Each record is read with every undo and undo mark newer than it: all
  // that can take its changes back, so its state is known.
  enum class Until {
    NewestOpen,  // the newest record not wholly undone, or a line that stops undo before it
    Record,      // the record numbered id (or the first one older, when it is not there)
    Item,        // the newest record with a change of item not taken back, or a line that
                 // stops undo before it
    Records,     // count records and undos: the newest entries of the history
    Everything,
  };
  Until until = Until::Everything;
  long long id = 0;
  std::size_t count = 0;
  std::string item;
  static JournalWant NewestOpen() { return {Until::NewestOpen, 0, 0, {}}; }
  static JournalWant Record(long long id) { return {Until::Record, id, 0, {}}; }
  static JournalWant Item(std::string item) { return {Until::Item, 0, 0, std::move(item)}; }
  static JournalWant Records(std::size_t count) { return {Until::Records, 0, count, {}}; }
  static JournalWant Everything() { return {Until::Everything, 0, 0, {}}; }
};

class JournalBackReader {
 public:
  // Whether the set-aside open record of that name is still beside the
  // journal: a mark of one that was dealt with (removed) stops nothing.
  using SetAsideStands = std::function<bool(const std::string& name)>;
  static constexpr std::size_t kPiece = 64u * 1024u;

  // files: newest first. A line longer than lineLimit is not held: it is
  // unreadable, like a malformed one.
  JournalBackReader(std::vector<std::unique_ptr<JournalFileSource>> files, std::size_t lineLimit,
                    SetAsideStands setAsideStands = {}, std::size_t piece = kPiece);
  ~JournalBackReader();
  JournalBackReader(JournalBackReader&&) noexcept;
  JournalBackReader& operator=(JournalBackReader&&) noexcept;

  // Reads on from where the last read stopped, until want is met or the
  // journal's first line, into contents (lines numbered from the oldest
  // line this read reached), its undos settled (SettleUndos). The undos and
  // undo marks of earlier reads are in contents too, numbered after this
  // read's lines (they are newer), so a record is known undone, or partly,
  // whichever read met them. False, naming the file, when a file cannot be
  // read.
  bool ReadOlder(const JournalWant& want, JournalContents& contents, std::string& failedFile);
  // Whether every line has been read.
  bool AtStart() const;

 private:
  class FileLines;
  struct Line;
  bool Met(const JournalWant& want, const Line& line, std::size_t entries) const;
  bool Classify(FileLines& file, Line& line);
  // Whether change of record is taken back by an undo or mark read so far.
  bool Taken(const JournalRecord& record, std::size_t change) const;
  void Settle(JournalContents& contents, int lastLine);

  std::vector<std::unique_ptr<JournalFileSource>> files_;
  std::size_t lineLimit_;
  SetAsideStands setAsideStands_;
  std::size_t piece_;
  std::size_t file_ = 0;                // the file being read
  std::unique_ptr<FileLines> lines_;    // its lines, from the end; none before its first line is asked
  // What earlier reads found that takes records back: their undos (in
  // file order) and undo marks; and, with this read's, each record's
  // changes taken back so far.
  std::vector<JournalUndo> undos_;
  std::vector<long long> marks_;
  std::set<long long> recordsRead_;  // the records read so far, newest first: marks before them are void
  std::set<long long> marked_;
  std::map<long long, std::set<std::size_t>> taken_;
};

// A journal file's name once closed as a segment: "journal-<first>-<last>.jsonl",
// the ids of its first and last records.
std::string JournalSegmentName(long long firstId, long long lastId);
// Whether name is a segment's name; its ids when it is.
bool ReadJournalSegmentName(const std::string& name, long long& firstId, long long& lastId);
