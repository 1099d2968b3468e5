#pragma once
// The live state behind one journal change: read as a fingerprint, compared
// with what the command left and with what was there before, and put back.
#include <string>

#include "core/journal_record.h"

class JournalStore;

// What the change's target holds now; "" when it cannot be read.
std::string FingerprintNow(const JournalChange& change);

// What it held before the command ("" when a kept file copy is missing).
std::string FingerprintBefore(const JournalChange& change, const JournalStore& store);

// Puts the prior state back: the value or key with its exact content, or its
// absence; the file from its kept copy, or its absence; a created folder
// removed when empty. True when the target holds its prior state afterwards.
bool PutBack(const JournalChange& change, const JournalStore& store);
