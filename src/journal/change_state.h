#pragma once
// The live state behind one journal change: read as a fingerprint, compared
// with what the command left and with what was there before, and put back.
#include <optional>
#include <string>

#include "core/journal_record.h"
#include "sysaccess/call_result.h"

class JournalStore;

// What the change's target holds now; "" when it cannot be read.
std::string FingerprintNow(const JournalChange& change);

// Takes down what the change left as its command ends: the fingerprint
// (after) and, for a value of at most kLeftDataLimit bytes, the value itself.
void NoteLeft(JournalChange& change);

// A value or key change's place as it stands, held as a key (for a value,
// the key holding that value alone; nullopt when absent), and its
// fingerprint as FingerprintNow gives it. Only a place that can be read and
// leads nowhere else is held; in the keys of an account not loaded now
// nothing can be read ("").
std::string ReadRegistryPlace(const JournalChange& change, std::optional<RegKeyContent>& place);

// What a command that never ended is taken to have left, as its record is
// filed: what it was about to write, so another program's change since is
// found at undo. Where a tool's writes could not be foreseen, what stands
// now; in a key tree the command was making or removing, what stands now when
// it lies between what was there and what the command intended (part of its
// keys and values, nothing else), since the command may have been stopped
// between any two of its steps. A tree kept as a copy is read from store.
std::string FingerprintLeftByInterrupted(const JournalChange& change, const JournalStore& store);

// What it held before the command ("" when a kept file copy is missing).
std::string FingerprintBefore(const JournalChange& change, const JournalStore& store);

// Whether after (what the change left, a fingerprint) is what the place held
// before the command: a change that changed nothing. False when either is
// not known.
bool LeftAsFound(const JournalChange& change, const std::string& after, const JournalStore& store);

// Why a put-back's write failed, with the system's code: "未能写入 (Windows
// 错误 5) / could not be written (Windows error 5)"; a registry link refused
// is named as such. "" when it was done.
std::string DescribeWriteFailure(const CallResult& call);

// Why the change cannot be put back, found without writing anything: the
// keys of an account that are not loaded, a key that is a registry link or
// lies behind one, a file reached through a link or with a second name or
// outside this account's own profile, a kept copy that does not match its
// digest. "" when nothing stands in its way (the system may still refuse the
// write itself). Undo and its dry run ask this one question alike.
std::string PutBackRefusal(const JournalChange& change, const JournalStore& store);

// Puts the prior state back: the value or key with its exact content, or its
// absence; the file from its kept copy, or its absence; a created folder
// removed when empty. "" when the target holds its prior state afterwards,
// otherwise why not: PutBackRefusal's reason (nothing is written then), or
// the system's refusal of the write with its code.
std::string PutBack(const JournalChange& change, const JournalStore& store);
