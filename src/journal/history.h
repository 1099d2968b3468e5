#pragma once
// The journal as its history shows it, for the console and the window
// alike: every command's record and every undo, newest first; each change
// with its place as the user knows it, what it held before and what the
// command left in words, the item it belongs to and its state now.
#include <cstddef>
#include <string>
#include <vector>

#include "core/journal_record.h"
#include "journal/journal_store.h"
#include "journal/undo.h"

enum class ChangeStateNow {
  AsLeft,        // the place holds what the command left
  ChangedSince,  // something else changed it since: another program, or a newer record (newer)
  Undone,        // taken back by an undo
};

enum class RecordStateNow {
  Open,          // in force: none of its changes is taken back
  PartlyUndone,  // some of its changes are taken back, the rest are in force
  Undone,        // every change is taken back
};

struct HistoryChange {
  std::size_t index = 0;  // its place in the record's changes
  std::string place;      // DescribePlace: HKEY_CURRENT_USER for the record's own account
  std::string before, after;  // in words (DescribeBefore, DescribeAfter)
  std::string item;       // "" when the record names none
  ChangeStateNow state = ChangeStateNow::AsLeft;
  long long undoneBy = JournalContents::kNotUndone;  // Undone: the undo (kUndoneByMark: an older mark)
  long long newer = 0;    // a newer record in force that changed the same place; 0 when none did
};

struct HistoryEntry {
  const JournalRecord* record = nullptr;  // a command's record, or
  const JournalUndo* undo = nullptr;      // an undo
  int line = 0;                           // its line in the journal
  RecordStateNow state = RecordStateNow::Open;  // a record's
  std::vector<HistoryChange> changes;           // a record's
  // An undo's: the record it took back (null when the journal no longer
  // holds it) and what each of its changes put back (DescribePutBack).
  const JournalRecord* undid = nullptr;
  std::vector<std::string> putBack;
};

// Every record and undo of contents, newest first; the changes' states are
// read from the system now.
std::vector<HistoryEntry> ReadHistory(const JournalContents& contents, const JournalStore& store);

// The states as the history document names them: "as-left",
// "changed-since", "undone"; "open", "partly-undone", "undone".
const char* ChangeStateKey(ChangeStateNow state);
const char* RecordStateKey(RecordStateNow state);
// In Chinese, as the window shows them: "保持不变", "之后已被其他方式修改"
// (a newer record: "已被较新的更改 #5 修改"), "已撤销".
std::string ChangeStateChinese(const HistoryChange& change);
// The changes of a partly undone record that are still in force, numbered
// from 1 as history shows them: "2, 3".
std::string RemainingChanges(const HistoryEntry& entry);

// The window's lines, in Chinese: a record's ("#3 2026-12-13 07:10:22 +08:00
// PC\admin Tavik: 注册表一键优化 - 2 处更改 [部分撤销,仍有效: 2]"), an
// undo's ("#5 … 撤销了 #3 的第 1 处更改"), and a change's ("1. <place>:
// <before> → <after> [c25] 保持不变").
std::string HistoryEntryTitle(const HistoryEntry& entry);
std::string HistoryChangeTitle(const HistoryChange& change);

// A row the user chose in the history window: a whole entry (change
// kWholeEntry), or one change of it.
struct HistoryChoice {
  static constexpr std::size_t kWholeEntry = static_cast<std::size_t>(-1);
  std::size_t entry = 0;
  std::size_t change = kWholeEntry;
};
// What undo of the chosen rows takes back: each record chosen whole (what of
// it is in force), and of the others the chosen changes in force. Undos,
// and what is taken back already, are passed by.
std::vector<UndoPick> PicksOfChoice(const std::vector<HistoryEntry>& entries,
                                    const std::vector<HistoryChoice>& chosen);
