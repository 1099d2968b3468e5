#include "journal/history.h"

#include <algorithm>
#include <map>

#include "core/utf.h"

#include "journal/change_state.h"

namespace {

// The newest record after the one at position at, with a change not taken
// back that changed the place of change; 0 when none did.
long long NewerOnThePlace(const JournalChange& change, std::size_t at, const JournalContents& contents,
                          const JournalStore& store) {
  for (std::size_t r = contents.records.size(); r-- > at + 1;) {
    const JournalRecord& newer = contents.records[r];
    for (std::size_t i = 0; i < newer.changes.size(); ++i) {
      const JournalChange& theirs = newer.changes[i];
      if (!contents.IsChangeUndone(newer.id, i) && ChangesMeet(theirs, change) &&
          !LeftAsFound(theirs, theirs.after, store))
        return newer.id;
    }
  }
  return 0;
}

HistoryEntry RecordEntry(std::size_t at, const JournalContents& contents, const JournalStore& store) {
  const JournalRecord& record = contents.records[at];
  HistoryEntry entry;
  entry.record = &record;
  entry.line = contents.recordLines[at];
  entry.state = contents.IsUndone(record.id)         ? RecordStateNow::Undone
                : contents.IsPartlyUndone(record)    ? RecordStateNow::PartlyUndone
                                                     : RecordStateNow::Open;
  for (std::size_t i = 0; i < record.changes.size(); ++i) {
    const JournalChange& change = record.changes[i];
    HistoryChange shown;
    shown.index = i;
    shown.place = DescribePlace(change, record.accountSid);
    shown.before = DescribeBefore(change);
    shown.after = DescribeAfter(change);
    shown.item = DisplayText(change.item);
    shown.undoneBy = contents.ChangeUndoneBy(record.id, i);
    if (shown.undoneBy != JournalContents::kNotUndone) {
      shown.state = ChangeStateNow::Undone;
    } else {
      const std::string now = FingerprintNow(change);
      shown.state = !now.empty() && now == change.after ? ChangeStateNow::AsLeft : ChangeStateNow::ChangedSince;
      // Who changed it since: only asked where it was changed (the walk is long).
      if (shown.state == ChangeStateNow::ChangedSince) shown.newer = NewerOnThePlace(change, at, contents, store);
    }
    entry.changes.push_back(std::move(shown));
  }
  return entry;
}

HistoryEntry UndoEntry(std::size_t at, const JournalContents& contents,
                       const std::map<long long, const JournalRecord*>& records) {
  const JournalUndo& undo = contents.undos[at];
  HistoryEntry entry;
  entry.undo = &undo;
  entry.line = contents.undoLines[at];
  const auto undid = records.find(undo.record);
  if (undid != records.end()) entry.undid = undid->second;
  if (entry.undid != nullptr)
    for (std::size_t i : undo.changes)
      if (i < entry.undid->changes.size()) entry.putBack.push_back(DescribePutBack(entry.undid->changes[i]));
  return entry;
}

}  // namespace

std::vector<HistoryEntry> ReadHistory(const JournalContents& contents, const JournalStore& store) {
  std::vector<HistoryEntry> entries;
  std::map<long long, const JournalRecord*> byId;
  for (const JournalRecord& r : contents.records) byId.emplace(r.id, &r);
  std::size_t record = contents.records.size(), undo = contents.undos.size();
  while (record > 0 || undo > 0) {
    const int recordLine = record > 0 ? contents.recordLines[record - 1] : 0;
    const int undoLine = undo > 0 ? contents.undoLines[undo - 1] : 0;
    if (undoLine > recordLine) entries.push_back(UndoEntry(--undo, contents, byId));
    else entries.push_back(RecordEntry(--record, contents, store));
  }
  return entries;
}

const char* ChangeStateKey(ChangeStateNow state) {
  switch (state) {
    case ChangeStateNow::AsLeft: return "as-left";
    case ChangeStateNow::ChangedSince: return "changed-since";
    case ChangeStateNow::Undone: return "undone";
  }
  return "";
}

const char* RecordStateKey(RecordStateNow state) {
  switch (state) {
    case RecordStateNow::Open: return "open";
    case RecordStateNow::PartlyUndone: return "partly-undone";
    case RecordStateNow::Undone: return "undone";
  }
  return "";
}

std::string ChangeStateChinese(const HistoryChange& change) {
  switch (change.state) {
    case ChangeStateNow::AsLeft: return "保持不变";
    case ChangeStateNow::ChangedSince:
      return change.newer != 0 ? "已被较新的更改 #" + std::to_string(change.newer) + " 修改" : "之后已被其他方式修改";
    case ChangeStateNow::Undone: return "已撤销";
  }
  return "";
}

std::string RemainingChanges(const HistoryEntry& entry) {
  std::vector<std::size_t> remaining;
  for (const HistoryChange& change : entry.changes)
    if (change.state != ChangeStateNow::Undone) remaining.push_back(change.index);
  return ChangeNumbers(remaining);
}

std::string HistoryEntryTitle(const HistoryEntry& entry) {
  if (entry.undo != nullptr) {
    const JournalUndo& undo = *entry.undo;
    return DescribeStamp(undo) + " - 撤销了 #" + std::to_string(undo.record) + " 的第 " +
           ChangeNumbers(undo.changes) + " 处更改";
  }
  const JournalRecord& record = *entry.record;
  std::string title = DescribeRecordFully(record) + " - " + std::to_string(record.changes.size()) + " 处更改";
  if (entry.state == RecordStateNow::Undone) title += " [已撤销]";
  if (entry.state == RecordStateNow::PartlyUndone) title += " [部分撤销,仍有效: " + RemainingChanges(entry) + "]";
  return title;
}

std::string HistoryChangeTitle(const HistoryChange& change) {
  return std::to_string(change.index + 1) + ". " + change.place + ": " + change.before + " → " + change.after +
         (change.item.empty() ? "" : " [" + change.item + "]") + " " + ChangeStateChinese(change);
}

std::vector<UndoPick> PicksOfChoice(const std::vector<HistoryEntry>& entries,
                                    const std::vector<HistoryChoice>& chosen) {
  std::vector<UndoPick> picks;
  std::vector<bool> whole(entries.size());
  for (const HistoryChoice& choice : chosen)
    if (choice.entry < entries.size() && choice.change == HistoryChoice::kWholeEntry) whole[choice.entry] = true;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const HistoryEntry& entry = entries[e];
    if (entry.record == nullptr) continue;
    UndoPick pick{entry.record->id, {}};
    for (const HistoryChange& change : entry.changes) {
      const bool asked = whole[e] || std::any_of(chosen.begin(), chosen.end(), [&](const HistoryChoice& c) {
                           return c.entry == e && c.change == change.index;
                         });
      if (asked && change.state != ChangeStateNow::Undone) pick.changes.push_back(change.index);
    }
    if (!pick.changes.empty()) picks.push_back(pick);
  }
  return picks;
}
