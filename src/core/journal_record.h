#pragma once
// The journal's records: what one command found before it changed anything,
// one JSON line per command. Pure, so the format and its reading are tested on
// the host; the files themselves are kept by src/journal.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/reg_key_content.h"

struct JsonValue;

// One thing a command changed, with what was there before.
struct JournalChange {
  enum class Kind {
    Value,   // key + valueName; before: existed, type, data
    Key,     // key with its whole tree; before: existed, content
    File,    // path; before: existed, backup (file name in the backup folder)
    Folder,  // path; created by the command (existed is always false)
  };
  Kind kind = Kind::Value;
  std::string key, valueName;  // Value, Key
  std::string path;            // File, Folder
  bool existed = false;
  std::uint32_t type = 0;  // Value
  std::string data;        // Value
  RegKeyContent content;   // Key
  // File; Value, Key: a value or a tree too large for a record line (KeepsRegistryCopy)
  std::string backup;
  std::string backupDigest;  // SHA-256 of the kept copy, checked before it is put back
  // What the command was about to leave (a fingerprint), written before each
  // write; "" when a tool's writes cannot be foreseen. A command that never
  // ended is filed with this as its "after".
  std::string intended;
  // Key: the tree the command's writes were shaping (when known and the key
  // was to stay), so a command that never ended can be told apart from
  // someone else's later changes to what it wrote.
  bool hasIntendedTree = false;
  RegKeyContent intendedTree;
  // The state the command left behind (a fingerprint), compared at undo to
  // see whether something else changed it since; "" when not known.
  std::string after;
  // A value that existed and is kept in the backup folder instead of in its
  // record line (data is then empty).
  bool KeepsValueCopy() const { return kind == Kind::Value && existed && !backup.empty(); }
  // A key whose tree existed and is kept in the backup folder, as the flat
  // list its record line would hold (KeyTreeJson), instead of in the line
  // (content is then empty).
  bool KeepsTreeCopy() const { return kind == Kind::Key && existed && !backup.empty(); }
  bool KeepsRegistryCopy() const { return KeepsValueCopy() || KeepsTreeCopy(); }
  // Value: the value the command left, kept when it is small
  // (kLeftDataLimit), so the history can name it in words.
  bool leftKnown = false;
  std::uint32_t leftType = 0;
  std::string leftData;
  // The item the change belongs to: a registry item's id ("c25"), a
  // service's key name, a start-up entry's name; "" when the command named
  // none, and in records written before items were kept per change.
  std::string item;
};

// A value larger than this, or a key tree whose flat list is longer, is
// kept as a copy in the backup folder, not in its record line (where a
// value takes twice its size as hex).
constexpr std::size_t kRecordValueLimit = 1024u * 1024u;
// The longest key tree kept as a copy (its flat list): a tree of the
// largest value the journal copies, as hex, with room for its names.
constexpr std::size_t kKeptTreeLimit = 132u * 1024u * 1024u;
// The largest value whose data a record keeps as what the command left.
constexpr std::size_t kLeftDataLimit = 1024;

// Record ids count from 1. Each must be one that another can follow, so the
// last id a record may have is one below the largest number.
constexpr long long kLastJournalId = std::numeric_limits<long long>::max() - 1;
bool IsJournalId(long long id);

// Who did what, and when: the head of every line the journal files.
struct JournalStamp {
  long long id = 0;
  std::string time;       // local time, "2026-12-13 07:10:22"
  std::string utcOffset;  // of that local time, "+08:00"; "" in older records
  std::string account;    // "PC\admin"; "" in older records
  std::string accountSid; // "S-1-5-21-…": whose keys HKEY_CURRENT_USER named; "" in older records
  std::string program;    // "Tavik" or "tavikc"
  std::string command;    // what the user asked for, in the user's words
};

struct JournalRecord : JournalStamp {
  std::vector<std::string> items;  // the items, services or entries it acted on
  std::vector<JournalChange> changes;
  bool interrupted = false;  // the command never ended (the program was stopped)
  // What became of the system restore point made before the first change
  // (RestorePointJournalText: "made", "skipped", "turned-off", ...); "" when
  // none was asked for (row buttons, and records older than restore points).
  std::string restorePoint;
};

// An undo: the changes of one record it put back, filed once they are back.
// A record all of whose changes are taken back is undone; one with some
// taken back is partly undone, and the rest can be taken back later.
struct JournalUndo : JournalStamp {
  long long record = 0;              // the record whose changes it took back
  std::vector<std::size_t> changes;  // their places in that record's changes, in order
};

// A key tree as the flat list a record line holds it in, and back; false
// when the text is no such list. A kept tree copy holds this text.
std::string KeyTreeJson(const RegKeyContent& content);
bool ReadKeyTreeJson(const std::string& text, RegKeyContent& content);

// The record as one line of JSON (no line break inside).
std::string JournalRecordJson(const JournalRecord& record);
std::string JournalUndoJson(const JournalUndo& undo);
// The line that marked a whole record undone before undos were filed as
// records of their own; still read.
std::string JournalUndoneJson(long long id, const std::string& time);
// The line that marks line number line as a torn append (a crash cut it short
// before its line end): what it held is filed again after it, or was an undo,
// whose changes the next undo finds back already and files again.
std::string JournalTornJson(int line, const std::string& time);

// The line that marks an open record of a command that never ended, which
// could not be read or was too large, as set aside under name (beside the
// journal): undo stops there until the file is dealt with (gone).
std::string JournalSetAsideJson(const std::string& name, const std::string& time);
// Whether name is one a set-aside open record is given
// ("open-command-2026-12-13-07-02-45.json.bad", a number may follow the time).
bool IsSetAsideName(const std::string& name);

// Where a line of the journal lies: the file (a name in the journal's
// folder; "" for a text read on its own) and its line there, 1-based; for a
// line that marks a set-aside open record, that record's file name.
struct JournalLinePlace {
  std::string file;
  int line = 0;
  std::string setAside;
};

// A journal as read: its records and undos, which records were undone, and
// the lines that could not be read (kept in the file, reported, never
// dropped). A record, undo or undo mark whose id is no journal id (IsJournalId), and a torn
// mark that names no line before its own, is such a line; so is a mark of a
// set-aside open record while that file is there. Lines are numbered from
// the oldest line read: the line numbers of a file read whole and alone;
// read across files or from the end, where each unreadable one lies is in
// places.
struct JournalContents {
  std::vector<JournalRecord> records;  // in file order
  std::vector<int> recordLines;        // the line of each record, 1-based
  std::vector<JournalUndo> undos;      // in file order
  std::vector<int> undoLines;          // the line of each undo
  // Records all of whose changes are taken back, in the order they came to
  // be (SettleUndos).
  std::vector<long long> undone;
  std::vector<long long> undoneMarks;  // records marked undone whole by the older mark lines
  std::vector<int> unreadableLines;  // 1-based; torn appends marked as such are not among them
  std::vector<int> tornLines;        // torn appends, marked by a later line (their lines in their file)
  std::map<int, JournalLinePlace> places;  // of unreadable lines, where known
  // Per record with a change taken back: for each change, the undo that took
  // it back (kUndoneByMark: an older mark), or kNotUndone.
  std::map<long long, std::vector<long long>> undoneBy;
  static constexpr long long kNotUndone = -1;
  static constexpr long long kUndoneByMark = 0;
  bool IsUndone(long long id) const;
  bool IsChangeUndone(long long id, std::size_t change) const;
  // The undo that took the change back; kNotUndone when none did.
  long long ChangeUndoneBy(long long id, std::size_t change) const;
  // Some of the record's changes are taken back, not all.
  bool IsPartlyUndone(const JournalRecord& record) const;
  // Where the line numbered line lies: its place, or that line of a text read alone.
  JournalLinePlace PlaceOf(int line) const;
  // One more than every id read; 0 when the highest is kLastJournalId and the
  // journal has no id left for another record.
  long long NextId() const;
};

// Where undo goes next, walking back from the newest line: the newest record
// not undone (nor in alsoUndone), unless a line it cannot read comes first.
// Then record is nullptr and unreadableLine names that line: which record undo
// takes never depends on a line it cannot read.
struct UndoTarget {
  const JournalRecord* record = nullptr;
  int unreadableLine = 0;
};
UndoTarget NextUndoTarget(const JournalContents& contents,
                          const std::vector<long long>& alsoUndone = {});
// Where undo of one record by its number goes: that record, unless it is
// not there or undone already (then nothing), or a line newer than it cannot
// be read (then record is nullptr and unreadableLine names the newest such
// line: it may be a command that changed the record's places since).
UndoTarget RecordUndoTarget(const JournalContents& contents, long long id);
// Whether the change belongs to item (a registry item id, a service key or a
// start-up entry name; letter case ignored).
bool ChangeBelongsTo(const JournalChange& change, const std::string& item);
// Where undo of one item goes: the newest record with a change of the item
// not taken back yet, unless a line newer than it cannot be read first.
UndoTarget ItemUndoTarget(const JournalContents& contents, const std::string& item);
JournalContents ParseJournal(const std::string& text);
// Works out from the undos and marks read which records and changes are
// taken back (undone, undoneBy); ParseJournal does it once it has read.
void SettleUndos(JournalContents& contents);

// One line of a journal file, read on its own.
struct JournalLine {
  enum class Kind { Blank, Record, Undo, Undone, Torn, SetAside, Unreadable };
  Kind kind = Kind::Blank;
  JournalRecord record;  // Record
  JournalUndo undo;      // Undo
  long long number = 0;  // Undone: the record's id; Torn: the line it marks (to be checked
                         // against the mark's own line, which must come after it)
  std::string setAside;  // SetAside: the file's name
};
JournalLine ReadJournalLine(std::string line);
// One record from its JSON; false when anything required is missing or malformed.
bool ReadJournalRecord(const JsonValue& json, JournalRecord& record);

// Fingerprints of a state, compared at undo time.
std::string AbsentFingerprint();
std::string ValueFingerprint(std::uint32_t type, const std::string& data);
std::string KeyFingerprint(const RegKeyContent& content);  // letter case of names ignored
std::string FileFingerprint(const std::string& bytes);
// The same fingerprint, taken piece by piece (files are read in chunks).
class FileFingerprinter {
 public:
  void Add(const char* data, std::size_t size);
  std::string Finish() const;

 private:
  std::uint64_t size_ = 0;
  std::uint64_t hash_ = 1469598103934665603ULL;
};
std::string FolderFingerprint();
// A key that is a registry link, or is reached through one: never what a
// command left there nor what was there before.
std::string ElsewhereFingerprint();
// The fingerprint of the state the change found before the command.
std::string BeforeFingerprint(const JournalChange& change);


// Whether two changes touch the same place, so that the order in which they
// are taken back matters: the same registry value; a value and a key at or
// above it; keys at, below or above one another; the same file or folder, or
// one below a folder the other made. Names compared as the registry and the
// file system do for ASCII: letter case ignored.
bool ChangesMeet(const JournalChange& a, const JournalChange& b);

// Marks, besides the changes marked already, each change that meets a marked
// one, and so on: within one command, changes of one place are taken back
// together, in order, or an earlier one would undo a later one's put-back.
// Only changes eligible are marked (null: every change is), and only through
// eligible ones: an undo of some of a record's changes passes by those
// taken back already.
void MarkChangesMeeting(const std::vector<JournalChange>& changes, std::vector<bool>& marked,
                        const std::vector<bool>* eligible = nullptr);

// What a registry place holds once the change is put back, worked out in
// memory: place is the key at key (nullopt while it is absent), and the
// change meets it (ChangesMeet). A dry run of undo lays each put-back over
// what it reads, so that older records are judged as the real walk, which
// has written them by then, judges them. A change that keeps its value or
// tree as a copy is laid with the copy's bytes read in (JournalStore::
// WithKeptCopy); content and data are what is laid.
void LayPutBack(const JournalChange& change, const std::string& key, std::optional<RegKeyContent>& place);
// The fingerprint of a value or key change's place held as a key: the key
// itself, or for a value the key that holds it (nullopt: absent).
std::string RegistryPlaceFingerprint(const JournalChange& change, const std::optional<RegKeyContent>& place);

// What undoing the change puts back, in Chinese, for the window's question and
// the console: "HKEY_…\Key 的值 Name 恢复为 1 (REG_DWORD)".
std::string DescribePutBack(const JournalChange& change);
// A stored value's data as a person reads it: a number, text or hex bytes.
std::string DescribeValueData(std::uint32_t type, const std::string& data);

// The change's place as the user knows it (RegPathAsOwnAccountSees: the keys
// of the record's own account, accountSid, under HKEY_CURRENT_USER):
// "<key> 的值 <name>", a key, a path.
std::string DescribePlace(const JournalChange& change, const std::string& accountSid);
// What the place held before the command, and what the command left, in
// words: "1 (REG_DWORD)", "(无)", "项 (3 个值)", "文件 (120 字节)".
std::string DescribeBefore(const JournalChange& change);
std::string DescribeAfter(const JournalChange& change);
// Changes by their places in a record, numbered from 1 as history shows
// them: {1, 2} gives "2, 3".
std::string ChangeNumbers(const std::vector<std::size_t>& changes);
