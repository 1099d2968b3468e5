#include "journal/undo.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "core/registry_path.h"
#include "core/utf.h"

#include "journal/change_state.h"
#include "journal/journal_stamp.h"

namespace {

// Which changes are taken back: those the journal read as taken back, and
// those taken back (on a dry run, that would be) on this walk.
class TakenBack {
 public:
  explicit TakenBack(const JournalContents& contents) : contents_(contents) {}

  bool Is(const JournalRecord& record, std::size_t change) const {
    if (contents_.IsChangeUndone(record.id, change)) return true;
    const auto walked = walk_.find(record.id);
    return walked != walk_.end() && change < walked->second.size() && walked->second[change];
  }
  std::vector<bool> Open(const JournalRecord& record) const {
    std::vector<bool> open(record.changes.size());
    for (std::size_t i = 0; i < open.size(); ++i) open[i] = !Is(record, i);
    return open;
  }
  std::vector<std::size_t> Remaining(const JournalRecord& record) const {
    std::vector<std::size_t> remaining;
    for (std::size_t i = 0; i < record.changes.size(); ++i)
      if (!Is(record, i)) remaining.push_back(i);
    return remaining;
  }
  void Take(const JournalRecord& record, const std::vector<std::size_t>& changes) {
    std::vector<bool>& walked = walk_[record.id];
    walked.resize(record.changes.size());
    for (std::size_t i : changes)
      if (i < walked.size()) walked[i] = true;
  }
  // The records whole taken back on this walk.
  std::vector<long long> WholeOnWalk() const {
    std::vector<long long> ids;
    for (const JournalRecord& record : contents_.records)
      if (walk_.count(record.id) != 0 && Remaining(record).empty()) ids.push_back(record.id);
    return ids;
  }

 private:
  const JournalContents& contents_;
  std::map<long long, std::vector<bool>> walk_;
};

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
    for (const JournalChange* laid : over) {
      if (laid->KeepsRegistryCopy()) return "";  // its copy could not be read: not known
      LayPutBack(*laid, change.key, place);
    }
    return RegistryPlaceFingerprint(change, place);
  }

  // Puts back every change of a check that may go ahead (on a dry run, lays
  // them over), newest first, and stops at the first the system refuses.
  // What is back is filed in journal as an undo of its own, stamped id.
  UndoOutcome PutBack(const UndoCheck& check, JournalStore& journal, const UndoRequest& request, long long id) {
    UndoOutcome outcome;
    const JournalRecord& record = *check.record;
    std::vector<bool> back(record.changes.size());
    for (std::size_t i : check.taken) back[i] = true;
    for (std::size_t i = 0; i < check.toPutBack.size(); ++i) {
      const JournalChange* change = check.toPutBack[i];
      if (dryRun_) {
        Lay(*change);
        continue;
      }
      const std::string why = ::PutBack(*change, store_);
      if (why.empty()) continue;
      outcome.failed.push_back(DescribePutBack(*change) + ": " + why);
      for (std::size_t later = i; later < check.toPutBack.size(); ++later)
        back[static_cast<std::size_t>(check.toPutBack[later] - record.changes.data())] = false;
      break;
    }
    for (std::size_t i = 0; i < back.size(); ++i)
      if (back[i]) outcome.taken.push_back(i);
    if (outcome.taken.empty()) return outcome;
    bool filed = dryRun_;
    if (!dryRun_ && IsJournalId(id)) {
      JournalUndo undo;
      static_cast<JournalStamp&>(undo) = StampNow(id, request.program, request.command);
      undo.record = record.id;
      undo.changes = outcome.taken;
      filed = journal.AppendUndo(undo);
    }
    outcome.marked = filed && outcome.failed.empty();
    if (!filed) outcome.taken.clear();
    return outcome;
  }

  const JournalStore& store() const { return store_; }

 private:
  // A value or tree kept as a copy is laid with the copy's bytes, as the
  // real walk writes them; one whose copy cannot be read (the check refuses
  // it first) is laid as it is, leaving its place unknown.
  void Lay(const JournalChange& change) {
    if (!change.KeepsRegistryCopy()) {
      laid_.push_back(&change);
      return;
    }
    JournalChange whole;
    if (!store_.WithKeptCopy(change, whole)) {
      laid_.push_back(&change);
      return;
    }
    whole.backup.clear();  // laid by its bytes, read in
    read_.push_back(std::move(whole));
    laid_.push_back(&read_.back());
  }

  const JournalStore& store_;
  const bool dryRun_;
  std::vector<const JournalChange*> laid_;  // in the order put back
  std::deque<JournalChange> read_;          // laid changes with their kept copies read in
};

// The newest of the records after record whose changes not taken back
// changed the place of change; 0 when none did. A change that left its
// place as it found it changed nothing there.
long long NewestMeeting(const JournalChange& change, const JournalRecord& record, const JournalContents& contents,
                        const TakenBack& taken, const JournalStore& store) {
  const std::size_t at = static_cast<std::size_t>(&record - contents.records.data());
  for (std::size_t r = contents.records.size(); r-- > at + 1;) {
    const JournalRecord& newer = contents.records[r];
    for (std::size_t i = 0; i < newer.changes.size(); ++i) {
      const JournalChange& theirs = newer.changes[i];
      if (!taken.Is(newer, i) && ChangesMeet(theirs, change) && !LeftAsFound(theirs, theirs.after, store))
        return newer.id;
    }
  }
  return 0;
}

// The number the next undo gets: the journal's next (contents may be only
// an older part of it, read in steps); 0 when no id is left or the journal
// cannot be read, and then nothing is put back.
long long NextUndoId(const JournalStore& store, const JournalContents* contents) {
  long long id = 0;
  std::string problem;
  if (!store.NextId(id, problem)) return 0;
  if (contents != nullptr && id != 0) {
    const long long read = contents->NextId();
    id = read == 0 ? 0 : std::max(id, read);
  }
  return id;
}

// Judges taking back the chosen changes of record (and those meeting them),
// with the newer records of contents not taken back in the way.
UndoCheck Check(const JournalRecord& record, const std::vector<bool>& chosen, const JournalContents* contents,
                const TakenBack* taken, const Places& places) {
  UndoCheck check;
  check.record = &record;
  const std::vector<JournalChange>& changes = record.changes;
  const std::vector<bool> open = taken != nullptr ? taken->Open(record) : std::vector<bool>(changes.size(), true);
  std::vector<bool> covered = chosen;
  MarkChangesMeeting(changes, covered, &open);
  std::vector<std::string> now(changes.size());
  std::vector<bool> putBack(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (!covered[i]) continue;
    now[i] = places.Now(changes[i]);
    putBack[i] = now[i].empty() || now[i] != FingerprintBefore(changes[i], places.store());
  }
  // A place already as before is left alone, unless another change of the
  // command that is put back touches it: that one's put-back may change it.
  MarkChangesMeeting(changes, putBack, &covered);
  for (std::size_t i = changes.size(); i-- > 0;) {
    if (!covered[i]) continue;
    const JournalChange& change = changes[i];
    check.taken.insert(check.taken.begin(), i);
    UndoRefusal refusal;
    refusal.change = &change;
    refusal.newer = contents != nullptr ? NewestMeeting(change, record, *contents, *taken, places.store()) : 0;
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

// The records the request names, newest first, with the changes asked of
// each (none named: all not taken back). An item names the newest record
// with a change of it not taken back, and those changes.
std::vector<UndoPick> PicksOf(const JournalContents& contents, const UndoRequest& request, int& unreadableLine) {
  std::vector<UndoPick> picks = request.picks;
  if (request.id != 0) picks.push_back({request.id, {}});
  if (!request.item.empty()) {
    const UndoTarget target = ItemUndoTarget(contents, request.item);
    unreadableLine = target.unreadableLine;
    if (target.record == nullptr) return {};
    UndoPick pick{target.record->id, {}};
    for (std::size_t i = 0; i < target.record->changes.size(); ++i)
      if (ChangeBelongsTo(target.record->changes[i], request.item) &&
          !contents.IsChangeUndone(target.record->id, i))
        pick.changes.push_back(i);
    picks.push_back(pick);
  }
  std::map<long long, std::size_t> position;
  for (std::size_t i = 0; i < contents.records.size(); ++i) position.emplace(contents.records[i].id, i);
  picks.erase(std::remove_if(picks.begin(), picks.end(),
                             [&](const UndoPick& pick) { return position.count(pick.record) == 0; }),
              picks.end());
  std::stable_sort(picks.begin(), picks.end(), [&](const UndoPick& a, const UndoPick& b) {
    return position[a.record] > position[b.record];
  });
  return picks;
}

}  // namespace

UndoCheck CheckUndo(const JournalRecord& record, const JournalStore& store) {
  return Check(record, std::vector<bool>(record.changes.size(), true), nullptr, nullptr, Places(store, false));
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

UndoOutcome ApplyUndo(const UndoCheck& check, JournalStore& store, const UndoRequest& request) {
  UndoOutcome outcome;
  if (check.record == nullptr) return outcome;
  outcome.failed = UndoRefusalLines(check, true);
  if (!outcome.failed.empty()) return outcome;
  return Places(store, false).PutBack(check, store, request, NextUndoId(store, nullptr));
}

UndoWalk UndoRecords(JournalStore& store, const JournalContents& contents, const UndoRequest& request,
                     const std::function<UndoDecision(const UndoCheck&)>& decide) {
  UndoWalk walk;
  Places places(store, request.dryRun);
  TakenBack taken(contents);
  long long nextId = NextUndoId(store, &contents);
  const bool newest = request.id == 0 && request.item.empty() && request.picks.empty();
  const std::vector<UndoPick> picks = newest ? std::vector<UndoPick>() : PicksOf(contents, request, walk.unreadableLine);
  std::size_t pick = 0;
  for (;;) {
    UndoTarget target;
    if (newest) target = NextUndoTarget(contents, taken.WholeOnWalk());
    else if (pick < picks.size()) target = RecordUndoTarget(contents, picks[pick].record);
    else break;
    if (target.record == nullptr && target.unreadableLine != 0) {
      walk.unreadableLine = target.unreadableLine;
      break;
    }
    if (target.record == nullptr && newest) break;
    if (target.record == nullptr) {  // undone already
      ++pick;
      continue;
    }
    const JournalRecord& record = *target.record;
    std::vector<bool> chosen = taken.Open(record);
    if (!newest && !picks[pick].changes.empty()) {
      std::vector<bool> named(record.changes.size());
      for (std::size_t i : picks[pick].changes)
        if (i < named.size()) named[i] = chosen[i];
      chosen = named;
    }
    ++pick;
    if (std::none_of(chosen.begin(), chosen.end(), [](bool c) { return c; })) continue;
    const UndoCheck check = Check(record, chosen, &contents, &taken, places);
    if (decide(check) == UndoDecision::Stop) {
      walk.stopped = true;
      break;
    }
    const std::vector<std::string> refused = UndoRefusalLines(check, request.force);
    walk.refused.insert(walk.refused.end(), refused.begin(), refused.end());
    if (!refused.empty() && request.keepGoing) continue;
    if (!refused.empty()) break;
    const UndoOutcome outcome = places.PutBack(check, store, request, nextId);
    if (!outcome.taken.empty()) {
      nextId = nextId < kLastJournalId ? nextId + 1 : 0;
      taken.Take(record, outcome.taken);
      const std::vector<std::size_t> remaining = taken.Remaining(record);
      if (!remaining.empty()) walk.partly.push_back({record.id, remaining});
    }
    walk.failed = outcome.failed;
    walk.unmarked = outcome.failed.empty() && !outcome.marked;
    if (!outcome.failed.empty() || walk.unmarked) break;
    ++walk.undone;
    if (newest ? !request.all : pick >= picks.size()) break;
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

namespace {

std::string StampText(const JournalStamp& stamp, bool fully) {
  std::string text = "#" + std::to_string(stamp.id) + " " + stamp.time;
  if (fully && !stamp.utcOffset.empty()) text += " " + stamp.utcOffset;
  if (fully && !stamp.account.empty()) text += " " + stamp.account;
  return text + " " + stamp.program + ": " + stamp.command;
}

std::string RecordText(const JournalRecord& record, bool fully) {
  std::string text = StampText(record, fully);
  for (std::size_t i = 0; i < record.items.size(); ++i)
    text += (i ? ", " : " (") + record.items[i];
  if (!record.items.empty()) text += ")";
  if (record.interrupted) text += " [未完成 / interrupted]";
  return DisplayText(text);  // names kept exactly may hold lone surrogates
}

}  // namespace

std::string DescribeRecord(const JournalRecord& record) { return RecordText(record, false); }
std::string DescribeRecordFully(const JournalRecord& record) { return RecordText(record, true); }
std::string DescribeStamp(const JournalStamp& stamp) { return DisplayText(StampText(stamp, true)); }
