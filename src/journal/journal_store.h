#pragma once
// Where the journal lives and how its files are read and written. The folder
// is "Tavik" in the machine's program-data folder, made by this program with
// access for administrators only; in it:
//   journal.jsonl      one record per command, and one per undo, appended,
//                      never rewritten; past kSegmentLimit it is closed
//                      (renamed, in one step)
//   journal-<first id>-<last id>.jsonl
//                      closed segments, the older lines, kept as they were
//   open-command.json  the record of the command now running, written before
//                      each new change; left behind only by a command that
//                      never ended, and then appended as interrupted
//   open-command-<time>.json.bad
//                      such a record that could not be read or was too
//                      large, set aside: undo stops at it until it is gone
//   backup\            the files the commands replaced or deleted, and the
//                      values and key trees too large for a record line
//   journal.lock       held while one program records or undoes
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/folder_trust.h"
#include "core/journal_back_reader.h"
#include "core/journal_record.h"
#include "sysaccess/file_contents.h"

class JournalStore {
 public:
  static constexpr int kLockWaitMs = 30000;
  // journal.jsonl is closed as a segment once it holds this much.
  static constexpr std::uint64_t kSegmentLimit = 4u * 1024u * 1024u;
  // An open record is written only up to this size, and read back up to it.
  static constexpr std::size_t kOpenCommandLimit = 16u * 1024u * 1024u;
  // A record line is its open record with what each change left: at most
  // twice as long. A longer line is unreadable, never loaded.
  static constexpr std::size_t kRecordLineLimit = 2 * kOpenCommandLimit;
  // The steps of closing a segment, for tests that stop the program after
  // each one as a crash would.
  enum class SegmentStep {
    Named,    // its name is chosen from its first and last records
    Renamed,  // journal.jsonl is the segment now; no journal.jsonl yet
  };
  using SegmentSeam = std::function<void(SegmentStep)>;
  // Whether an existing folder may hold the journal: only administrators and
  // the system can change it (CannotTell: its security may not be read with
  // these rights). The system's answer by default; tests feed their own
  // (Wine keeps no owners or access lists of files).
  using FolderJudge = std::function<FolderVerdict(const std::string& folder)>;
  // Moves a folder that is not administrators-only out of the way, to aside.
  // The system's way by default: renamed, or taken over first when its list
  // keeps administrators from renaming it; tests feed their own (Wine lets
  // a folder another program holds open be renamed).
  using FolderMover = std::function<FolderMove(const std::string& folder, const std::string& aside)>;
  // folder: the journal's place (ChooseJournalFolder); lockWaitMs: how long
  // Prepare waits for another program to finish.
  explicit JournalStore(std::string folder, int lockWaitMs = kLockWaitMs, FolderJudge judge = {},
                        FolderMover mover = {});
  // The machine's journal, in its place "Tavik" in the machine's data folder
  // or a spare beside it; "" when the system names no data folder.
  static JournalStore OnThisMachine();

  // The folder the journal is in: where it was found, or made by Prepare.
  const std::string& Folder() const;

  std::string JournalFile() const;
  std::string OpenCommandFile() const;
  std::string BackupFolder() const;
  std::string LockFile() const;

  // Makes the folders (with their security given as they are made), or uses
  // existing ones only when they are administrators-only; a folder someone
  // else made is moved aside (taken over first when need be), never read,
  // and notice says so; one that cannot be moved even then stays, and the
  // journal goes to the first spare name it can make its own
  // (ChooseJournalFolder), where later runs find it. A folder whose
  // security these rights may not read (no administrator rights) is neither
  // used nor moved: the problem says so. Then waits up
  // to lockWaitMs until no other program records or undoes, holds the lock
  // until it is let go, and files a record left by a command that never
  // ended. False, with the reason, when the journal cannot be kept safely or
  // the wait ends first: then nothing may be changed.
  bool Prepare(HeldFile& lock, std::string& problem, std::string* notice = nullptr);

  // The journal as it stands, read from its newest line back across
  // journal.jsonl and its segments, as far as want asks. A missing journal
  // is an empty one; false, with the reason, only when a file is there but
  // cannot be read.
  bool Read(JournalContents& contents, std::string& problem,
            const JournalWant& want = JournalWant::Everything()) const;
  // A reader from the newest line back, for walks that go on in steps
  // (undo --all through every segment without holding them all).
  JournalBackReader ReadBack() const;
  // The closed segments' names, newest first.
  std::vector<std::string> Segments() const;
  // The number the next record gets: one above every id read back to the
  // newest record and the newest segment's last id; 0 when no id is left.
  bool NextId(long long& id, std::string& problem) const;
  // Tests: a smaller segment size, and a seam after each step of closing one.
  void SetSegmentLimit(std::uint64_t bytes) { segmentLimit_ = bytes; }
  void SetSegmentSeam(SegmentSeam seam) { segmentSeam_ = std::move(seam); }

  // Appends on a line of its own (a line a crash cut short is marked torn
  // first) and reads the record back; false when it does not read back.
  bool Append(const JournalRecord& record);
  // Files a record whose changes carry what they left (after). A change that
  // left its place as it found it is left out, with its kept copy, unless a
  // change that stays touches the same place (its put-back then matters to
  // the order); a record left with no change is not filed at all: there is
  // nothing to undo. False only when a record to file does not read back.
  bool FileRecord(JournalRecord record);
  // Files an undo on a line of its own; false when it does not read back.
  bool AppendUndo(const JournalUndo& undo);
  // False when it cannot be written, or would be larger than kOpenCommandLimit.
  bool WriteOpenCommand(const JournalRecord& record);
  void RemoveOpenCommand();

  // Copies the file (with its attributes and times) into the backup folder
  // before the command changes it, flushed to disk, with its SHA-256 digest.
  // The file is opened as the journal opens its own (CopyPlainFile): a link,
  // or a file with a second name, is not copied. "" when kept, else why not.
  std::string KeepBackup(long long id, const std::string& filePath, std::string& name,
                         std::string& digest);
  // Keeps a value too large for a record line (beyond kRecordValueLimit) as
  // a copy in the backup folder, flushed to disk, with its SHA-256 digest.
  // "" when kept, else why not.
  std::string KeepValueCopy(long long id, const std::string& bytes, std::string& name, std::string& digest);
  // The same for a key tree, given as its flat list (KeyTreeJson), up to
  // kKeptTreeLimit.
  std::string KeepTreeCopy(long long id, const std::string& treeJson, std::string& name, std::string& digest);
  // The bytes of a value change's kept copy, when it matches its digest.
  bool ReadKeptValue(const JournalChange& change, std::string& bytes) const;
  // The tree of a key change's kept copy, when it matches its digest and
  // reads as a tree.
  bool ReadKeptTree(const JournalChange& change, RegKeyContent& content) const;
  // The change with what its kept copy holds read into it (a value's data, a
  // key's content), so it can be laid over a place in memory; the change as
  // it is when it keeps no copy. False when the copy cannot be read whole.
  bool WithKeptCopy(const JournalChange& change, JournalChange& whole) const;
  // The kept copy's fingerprint; "" when it cannot be read. A value's kept
  // copy reads as the value it holds, a tree's as the key it holds.
  std::string BackupFingerprint(const std::string& name) const;
  std::string KeptValueFingerprint(const JournalChange& change) const;
  std::string KeptTreeFingerprint(const JournalChange& change) const;
  // Why a file change's kept copy cannot be copied back: not a kept copy's
  // name, or it no longer matches its digest. "" when it can.
  std::string KeptCopyRefusal(const JournalChange& change) const;
  // Copies a file change's kept copy back over its path (the path's way is
  // the caller's to check first).
  CallResult CopyKeptBack(const JournalChange& change) const;

 private:
  bool UseFolders(std::string& problem, std::string* notice);
  FolderVerdict Verdict(const std::string& folder) const;
  bool SecurityIsKept() const;
  JournalFolders Folders() const;
  // Appends line (nothing but a torn tail's mark when line is "") and reads it back.
  bool AppendLine(const std::string& line);
  void LeaveOutUnchanged(JournalRecord& record);
  // A name in the backup folder for a new copy of record id's.
  std::string NewBackupName(long long id);
  // Writes bytes as a new copy of record id's, flushed, and digests it.
  std::string KeepCopy(long long id, const std::string& bytes, std::size_t limit, std::string& name,
                       std::string& digest);
  // A kept copy's bytes up to limit, when they match the change's digest.
  bool ReadKeptBytes(const JournalChange& change, std::size_t limit, std::string& bytes) const;
  // Closes journal.jsonl as a segment once it passes the limit; false only
  // when it cannot be read.
  bool CloseSegmentWhenFull();
  // Files a record a command that never ended left open, or sets it aside
  // when it cannot be read or is too large; false, with why, when neither
  // can be done.
  bool FileOpenCommand(std::string& problem, std::string& notice);
  bool SetAsideOpenCommand(const std::string& whyChinese, const std::string& why, std::string& problem,
                           std::string& notice);

  const std::string& Place() const;

  mutable std::optional<std::string> place_;   // none: the machine's, not asked for yet
  mutable std::optional<std::string> folder_;  // none: not looked for yet
  int lockWaitMs_;
  FolderJudge judge_;
  FolderMover mover_;
  int backups_ = 0;
  std::uint64_t segmentLimit_ = kSegmentLimit;
  SegmentSeam segmentSeam_;
};
