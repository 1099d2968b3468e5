#include "journal/undo.h"

#include "journal/change_state.h"
#include "sysaccess/clock.h"

UndoCheck CheckUndo(const JournalRecord& record, const JournalStore& store) {
  UndoCheck check;
  check.record = &record;
  for (auto it = record.changes.rbegin(); it != record.changes.rend(); ++it) {
    const std::string now = FingerprintNow(*it);
    if (!now.empty() && now == FingerprintBefore(*it, store)) continue;  // already as before
    check.toPutBack.push_back(&*it);
    if (now.empty() || now != it->after) check.changedSince.push_back(&*it);
  }
  return check;
}

UndoOutcome ApplyUndo(const UndoCheck& check, JournalStore& store) {
  UndoOutcome outcome;
  if (check.record == nullptr) return outcome;
  for (const JournalChange* change : check.toPutBack)
    if (!PutBack(*change, store)) outcome.failed.push_back(DescribePutBack(*change));
  if (outcome.failed.empty()) outcome.marked = store.AppendUndone(check.record->id, LocalTimeText());
  return outcome;
}

UndoWalk UndoOpenRecords(JournalStore& store, const JournalContents& contents, bool all,
                         const std::function<UndoDecision(const UndoCheck&)>& decide) {
  UndoWalk walk;
  for (auto it = contents.records.rbegin(); it != contents.records.rend(); ++it) {
    if (contents.IsUndone(it->id)) continue;
    const UndoCheck check = CheckUndo(*it, store);
    const UndoDecision decision = decide(check);
    if (decision == UndoDecision::Stop) {
      walk.stopped = true;
      break;
    }
    if (decision == UndoDecision::Apply) {
      const UndoOutcome outcome = ApplyUndo(check, store);
      walk.failed = outcome.failed;
      walk.unmarked = outcome.failed.empty() && !outcome.marked;
      if (!outcome.failed.empty() || walk.unmarked) break;
      ++walk.undone;
    }
    if (!all) break;
  }
  return walk;
}

std::string DescribeRecord(const JournalRecord& record) {
  std::string text = "#" + std::to_string(record.id) + " " + record.time + " " + record.program +
                     ": " + record.command;
  for (std::size_t i = 0; i < record.items.size(); ++i)
    text += (i ? ", " : " (") + record.items[i];
  if (!record.items.empty()) text += ")";
  if (record.interrupted) text += " [未完成 / interrupted]";
  return text;
}
