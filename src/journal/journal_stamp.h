#pragma once
// The head of a line the journal files now: its number, the local time with
// its offset from UTC, the account this program runs as, and the command.
#include <string>

#include "core/journal_record.h"

// program: "Tavik" or "tavikc"; command: what the user asked for.
JournalStamp StampNow(long long id, const std::string& program, const std::string& command);
