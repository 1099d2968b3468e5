#pragma once
// `history`: the journal's records and undos, newest first, as the console
// reports them: for people, one line per record or undo with its changes
// below it; for scripts, one versioned JSON document (docs/console.md).
#include <string>
#include <vector>

#include "journal/history.h"

// The version of the JSON document; raised when a field changes meaning or goes.
constexpr int kHistorySchema = 1;

std::string HistoryText(const std::vector<HistoryEntry>& entries);

// {"schema":1,"records":[..],"unreadableLines":[..],"unreadable":[..]}
std::string HistoryJson(const std::vector<HistoryEntry>& entries, const JournalContents& contents);

// A stamp's time as ISO 8601, with its offset from UTC when the record
// has one: "2026-12-13T07:10:22+08:00".
std::string IsoTime(const JournalStamp& stamp);
