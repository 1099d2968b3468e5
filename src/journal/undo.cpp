#include "journal/undo.h"

#include "core/utf.h"

#include "journal/change_state.h"
#include "sysaccess/clock.h"

UndoCheck CheckUndo(const JournalRecord& record, const JournalStore& store) {
  UndoCheck check;
  check.record = &record;
  const std::vector<JournalChange>& changes = record.changes;
  std::vector<std::string> now(changes.size());
  std::vector<bool> putBack(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    now[i] = FingerprintNow(changes[i]);
    putBack[i] = now[i].empty() || now[i] != FingerprintBefore(changes[i], store);
  }
  // A place already as before is left alone, unless another change of the
  // command that is put back touches it: that one's put-back may change it.
  MarkChangesMeeting(changes, putBack);
  for (std::size_t i = changes.size(); i-- > 0;) {
    if (!putBack[i]) continue;
    check.toPutBack.push_back(&changes[i]);
    if (now[i].empty() || now[i] != changes[i].after) check.changedSince.push_back(&changes[i]);
  }
  return check;
}

UndoOutcome ApplyUndo(const UndoCheck& check, JournalStore& store) {
  UndoOutcome outcome;
  if (check.record == nullptr) return outcome;
  for (const JournalChange* change : check.toPutBack) {
    const std::string why = PutBack(*change, store);
    if (!why.empty()) outcome.failed.push_back(DescribePutBack(*change) + ": " + why);
  }
  if (outcome.failed.empty()) outcome.marked = store.AppendUndone(check.record->id, LocalTimeText());
  return outcome;
}

UndoWalk UndoOpenRecords(JournalStore& store, const JournalContents& contents, bool all,
                         const std::function<UndoDecision(const UndoCheck&)>& decide) {
  UndoWalk walk;
  std::vector<long long> passed;  // undone or skipped on this walk
  for (;;) {
    const UndoTarget target = NextUndoTarget(contents, passed);
    if (target.record == nullptr) {
      walk.unreadableLine = target.unreadableLine;
      break;
    }
    passed.push_back(target.record->id);
    const UndoCheck check = CheckUndo(*target.record, store);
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

std::string DescribeUnreadableLine(int line, const JournalStore& store) {
  return "更改记录第 " + std::to_string(line) + " 行无法读取,撤销到此为止:它和更早的更改不会被撤销 / line " +
         std::to_string(line) + " of " + store.JournalFile() +
         " cannot be read; undo stops there, so neither what it records nor anything older is undone";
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
