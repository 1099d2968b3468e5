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

std::string DescribeRecord(const JournalRecord& record) {
  std::string text = "#" + std::to_string(record.id) + " " + record.time + " " + record.program +
                     ": " + record.command;
  for (std::size_t i = 0; i < record.items.size(); ++i)
    text += (i ? ", " : " (") + record.items[i];
  if (!record.items.empty()) text += ")";
  if (record.interrupted) text += " [未完成 / interrupted]";
  return text;
}
