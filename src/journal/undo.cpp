#include "journal/undo.h"

#include <algorithm>
#include <optional>

#include "core/registry_path.h"
#include "core/utf.h"

#include "journal/change_state.h"
#include "sysaccess/clock.h"

namespace {

// What the places hold as the walk goes back: the system itself, or on a
// dry run the system with the put-backs of the records walked so far laid
// over it in memory. Judging and putting back go through here alike, so a
// dry run decides what the real walk decides.
class Places {
 public:
  Places(const JournalStore& store, bool dryRun) : store_(store), dryRun_(dryRun) {}

  std::string Now(const JournalChange& change) const {
    std::vector<const JournalChange*> over;
    for (const JournalChange* laid : laid_)
      if (ChangesMeet(*laid, change)) over.push_back(laid);
    if (over.empty()) return FingerprintNow(change);
    if (change.kind == JournalChange::Kind::File || change.kind == JournalChange::Kind::Folder) {
      for (auto it = over.rbegin(); it != over.rend(); ++it)
        if (RegNamesEqual((*it)->path, change.path)) return FingerprintBefore(**it, store_);
      return FingerprintNow(change);
    }
    std::optional<RegKeyContent> place;
    const std::string read = ReadRegistryPlace(change, place);
    if (read.empty() || read == ElsewhereFingerprint()) return read;  // nothing to lay over
    for (const JournalChange* laid : over) LayPutBack(*laid, change.key, place);
    return RegistryPlaceFingerprint(change, place);
  }

  // Puts back every change of a check that may go ahead (on a dry run, lays
  // them over), and marks the record undone in journal once all are back.
  UndoOutcome PutBack(const UndoCheck& check, JournalStore& journal) {
    UndoOutcome outcome;
    for (const JournalChange* change : check.toPutBack) {
      if (dryRun_) {
        laid_.push_back(change);
        continue;
      }
      const std::string why = ::PutBack(*change, store_);
      if (!why.empty()) outcome.failed.push_back(DescribePutBack(*change) + ": " + why);
    }
    if (outcome.failed.empty())
      outcome.marked = dryRun_ || journal.AppendUndone(check.record->id, LocalTimeText());
    return outcome;
  }

  const JournalStore& store() const { return store_; }

 private:
  const JournalStore& store_;
  const bool dryRun_;
  std::vector<const JournalChange*> laid_;  // in the order put back
};

// The newest of the newer records whose changes changed the place of
// change; 0 when none did. A change that left its place as it found it
// changed nothing there.
long long NewestMeeting(const JournalChange& change, const std::vector<const JournalRecord*>& newer,
                        const JournalStore& store) {
  for (auto record = newer.rbegin(); record != newer.rend(); ++record)
    for (const JournalChange& theirs : (*record)->changes)
      if (ChangesMeet(theirs, change) && !LeftAsFound(theirs, theirs.after, store)) return (*record)->id;
  return 0;
}

UndoCheck Check(const JournalRecord& record, const std::vector<const JournalRecord*>& newer,
                const Places& places) {
  UndoCheck check;
  check.record = &record;
  const std::vector<JournalChange>& changes = record.changes;
  std::vector<std::string> now(changes.size());
  std::vector<bool> putBack(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    now[i] = places.Now(changes[i]);
    putBack[i] = now[i].empty() || now[i] != FingerprintBefore(changes[i], places.store());
  }
  // A place already as before is left alone, unless another change of the
  // command that is put back touches it: that one's put-back may change it.
  MarkChangesMeeting(changes, putBack);
  for (std::size_t i = changes.size(); i-- > 0;) {
    const JournalChange& change = changes[i];
    UndoRefusal refusal;
    refusal.change = &change;
    refusal.newer = NewestMeeting(change, newer, places.store());
    if (refusal.newer != 0) {
      refusal.reason = UndoRefusal::Reason::NewerChange;
      check.refusals.push_back(refusal);
    }
    if (!putBack[i]) continue;
    check.toPutBack.push_back(&change);
    if (now[i].empty() || now[i] != change.after) check.changedSince.push_back(&change);
    if (refusal.newer != 0) continue;
    refusal.why = PutBackRefusal(change, places.store());
    if (!refusal.why.empty()) check.refusals.push_back(refusal);
  }
  return check;
}

// The records after record in the journal that are neither undone nor
// taken back on this walk.
std::vector<const JournalRecord*> NewerOpenRecords(const JournalContents& contents, const JournalRecord& record,
                                                   const std::vector<long long>& passed) {
  std::vector<const JournalRecord*> newer;
  for (std::size_t i = static_cast<std::size_t>(&record - contents.records.data()) + 1;
       i < contents.records.size(); ++i) {
    const long long id = contents.records[i].id;
    if (!contents.IsUndone(id) && std::find(passed.begin(), passed.end(), id) == passed.end())
      newer.push_back(&contents.records[i]);
  }
  return newer;
}

}  // namespace

UndoCheck CheckUndo(const JournalRecord& record, const JournalStore& store) {
  return Check(record, {}, Places(store, false));
}

std::vector<std::string> UndoRefusalLines(const UndoCheck& check, bool force) {
  std::vector<std::string> lines;
  std::vector<const JournalChange*> named;
  for (const UndoRefusal& refusal : check.refusals) {
    named.push_back(refusal.change);
    if (refusal.reason == UndoRefusal::Reason::NewerChange) {
      const std::string id = std::to_string(refusal.newer);
      lines.push_back("较新的更改 #" + id + " 也修改了此处,请先撤销它 / a newer change, #" + id +
                      ", changed this place too; undo it first: " + DescribePutBack(*refusal.change));
    } else {
      lines.push_back("无法恢复 / could not put back: " + DescribePutBack(*refusal.change) + ": " + refusal.why);
    }
  }
  if (force) return lines;
  for (const JournalChange* change : check.changedSince)
    if (std::find(named.begin(), named.end(), change) == named.end())
      lines.push_back("之后已被其他方式修改 / changed again since by other means: " + DescribePutBack(*change));
  return lines;
}

UndoOutcome ApplyUndo(const UndoCheck& check, JournalStore& store) {
  UndoOutcome outcome;
  if (check.record == nullptr) return outcome;
  outcome.failed = UndoRefusalLines(check, true);
  if (!outcome.failed.empty()) return outcome;
  return Places(store, false).PutBack(check, store);
}

UndoWalk UndoRecords(JournalStore& store, const JournalContents& contents, const UndoRequest& request,
                     const std::function<UndoDecision(const UndoCheck&)>& decide) {
  UndoWalk walk;
  Places places(store, request.dryRun);
  std::vector<long long> passed;  // taken back on this walk
  for (;;) {
    UndoTarget target;
    if (request.id == 0) target = NextUndoTarget(contents, passed);
    else if (passed.empty()) target = RecordUndoTarget(contents, request.id);
    if (target.record == nullptr) {
      walk.unreadableLine = target.unreadableLine;
      break;
    }
    const JournalRecord& record = *target.record;
    const UndoCheck check = Check(record, NewerOpenRecords(contents, record, passed), places);
    passed.push_back(record.id);
    if (decide(check) == UndoDecision::Stop) {
      walk.stopped = true;
      break;
    }
    walk.refused = UndoRefusalLines(check, request.force);
    if (!walk.refused.empty()) break;
    const UndoOutcome outcome = places.PutBack(check, store);
    walk.failed = outcome.failed;
    walk.unmarked = outcome.failed.empty() && !outcome.marked;
    if (!outcome.failed.empty() || walk.unmarked) break;
    ++walk.undone;
    if (!request.all || request.id != 0) break;
  }
  return walk;
}

std::string DescribeUnreadableLine(const JournalLinePlace& place, const JournalStore& store) {
  const std::string file = store.Folder() + "\\" + (place.file.empty() ? "journal.jsonl" : place.file);
  const std::string line = std::to_string(place.line);
  if (!place.setAside.empty()) {
    const std::string aside = store.Folder() + "\\" + place.setAside;
    return "一个未完成命令的记录无法读取,已另存为 " + aside + "(" + file + " 第 " + line +
           " 行),撤销到此为止:它和更早的更改不会被撤销。请查看该文件所列的位置,需要时手动恢复,然后删除该文件或将其移出此文件夹 / "
           "the record of a command that never ended could not be read and is kept as " + aside +
           " (line " + line + " of " + file +
           "); undo stops there, so neither what it records nor anything older is undone. Look at the "
           "places it names, put back by hand what is needed, then delete the file or move it out of the folder";
  }
  return "更改记录第 " + line + " 行无法读取,撤销到此为止:它和更早的更改不会被撤销 / line " + line + " of " +
         file + " cannot be read; undo stops there, so neither what it records nor anything older is undone";
}

std::string DescribeRecord(const JournalRecord& record) {
  std::string text = "#" + std::to_string(record.id) + " " + record.time + " " + record.program +
                     ": " + record.command;
  for (std::size_t i = 0; i < record.items.size(); ++i)
    text += (i ? ", " : " (") + record.items[i];
  if (!record.items.empty()) text += ")";
  if (record.interrupted) text += " [未完成 / interrupted]";
  text = DisplayText(text);  // names kept exactly may hold lone surrogates
  return text;
}
