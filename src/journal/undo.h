#pragma once
// Taking commands back from the journal: the newest first, one record by its
// number, the changes of one item, or the records and changes a user chose.
// Each change of a command is put back in the reverse order it was made.
// What one undo takes of a record is taken back whole or not at all: every
// change is judged first (changed again since by other means, a newer
// command that changed the same place, a put-back that cannot be made) and
// any refusal leaves all of it as it is. Changes of one place in a record go
// together. What was put back is filed as an undo of its own
// (JournalUndo): a record with some changes taken back is partly undone, and
// a later undo of it takes back what remains. A dry run makes the same
// judgements and writes nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/journal_record.h"
#include "journal/journal_store.h"

// Why one change of a record stands in the way of taking the record back,
// whatever --force says.
struct UndoRefusal {
  enum class Reason {
    NewerChange,    // a newer record not undone changed the same place: that one first
    CannotPutBack,  // the put-back cannot be made (PutBackRefusal)
  };
  Reason reason = Reason::CannotPutBack;
  const JournalChange* change = nullptr;
  long long newer = 0;  // NewerChange: the newer record's number
  std::string why;      // CannotPutBack: the reason in words
};

struct UndoCheck {
  const JournalRecord* record = nullptr;
  // The record's changes this undo takes back (their places in the record,
  // in order): those asked for that are not taken back yet, and those of
  // the record that meet them.
  std::vector<std::size_t> taken;
  std::vector<const JournalChange*> toPutBack;     // newest change first
  std::vector<const JournalChange*> changedSince;  // also in toPutBack; --force puts them back all the same
  std::vector<UndoRefusal> refusals;               // newest change first; nothing overrides them
};

// What undoing record whole would do now, with no newer record left to
// consider: the changes not already back, those whose target no longer holds
// what the command left, and the put-backs that cannot be made.
UndoCheck CheckUndo(const JournalRecord& record, const JournalStore& store);

// Why the checked record is not taken back, one line per change (the
// strongest reason each: a newer change, a put-back that cannot be made,
// changed since unless forced), then a closing line; empty when it may be.
std::vector<std::string> UndoRefusalLines(const UndoCheck& check, bool force);

struct UndoOutcome {
  std::vector<std::string> failed;  // what could not be put back: "<DescribePutBack>: <why>"
  bool marked = false;              // every change of the check is filed as taken back
  // The changes filed as taken back: all of the check's, or, when a
  // put-back failed, those put back before it (the later ones are older
  // and may lie under it) and those that were back already.
  std::vector<std::size_t> taken;
};

// The records and changes a user chose: one record, and some of its changes
// (their places in the record) or, when none are named, all not taken back.
struct UndoPick {
  long long record = 0;
  std::vector<std::size_t> changes;
};

struct UndoRequest {
  long long id = 0;          // one record by its number; 0: the newest not undone
  std::string item;          // not "": the changes of this item in the newest record with one
  std::vector<UndoPick> picks;  // not empty: these, newest record first
  bool all = false;          // with id 0: every record not undone, newest first
  bool force = false;        // what was changed since by other means is put back all the same
  bool dryRun = false;       // nothing is written: each record's put-backs are laid over the
                             // system in memory, so the older ones are judged as the real walk
                             // judges them once it has written the newer ones
  bool keepGoing = false;    // with picks: a refused record is left and the walk goes on
  std::string program = "Tavik";  // the undo's own record: who asked,
  std::string command = "undo";   // and in what words
};

// Puts back every change of the check, what was changed since included, and
// files what is back as an undo (request's program and command). A check
// with refusals changes nothing: failed holds its refusal lines.
UndoOutcome ApplyUndo(const UndoCheck& check, JournalStore& store, const UndoRequest& request = UndoRequest());

// What to do with one record on the walk back.
enum class UndoDecision { Apply, Stop };

// A record left partly undone by the walk, and its changes still in force.
struct PartlyUndone {
  long long record = 0;
  std::vector<std::size_t> remaining;
};

struct UndoWalk {
  int undone = 0;                    // undos put back and filed whole (on a dry run, that would be)
  std::vector<std::string> refused;  // the record it stopped at is refused, nothing of it changed: why
                                     // (keepGoing: every refused record's reasons)
  std::vector<PartlyUndone> partly;  // records the walk left partly undone
  std::vector<std::string> failed;   // what could not be put back (the walk stopped there)
  bool unmarked = false;             // put back, but the journal could not mark it undone
  bool stopped = false;              // decide said Stop
  int unreadableLine = 0;            // the walk stopped at this line, which cannot be read
};

// Walks the records the request names, checking each against the system as
// the walk has left it and asking decide about it (refused or not, so it
// can be shown); Stop ends the walk there. A refused record (UndoRefusalLines
// not empty) is never changed, whatever decide says, and ends the walk
// (keepGoing: the walk goes on to the older picks, which a newer change
// left in force still stops); so does one that cannot be put back whole: an
// older one may depend on what it left. So does a line that cannot be read,
// newer than the record to take back: it may be a command whose changes
// that one lies under. A number that names no record, or one undone
// already, and an item no record not undone changed, walk nowhere.
UndoWalk UndoRecords(JournalStore& store, const JournalContents& contents, const UndoRequest& request,
                     const std::function<UndoDecision(const UndoCheck&)>& decide);

// The message for a walk stopped by a line it cannot read (or by the mark of
// a set-aside open record), where it lies (JournalContents::PlaceOf).
std::string DescribeUnreadableLine(const JournalLinePlace& place, const JournalStore& store);

// The command as undo names it: "#3 2026-12-13 07:10:22 tavikc: optimise c25 (c25 …)".
std::string DescribeRecord(const JournalRecord& record);
// The same with the time's offset from UTC and the account, where the
// record has them, as history lists it.
std::string DescribeRecordFully(const JournalRecord& record);
// A line's head as history lists it: "#5 2026-12-13 07:20:01 +08:00 PC\admin tavikc: undo 3".
std::string DescribeStamp(const JournalStamp& stamp);
