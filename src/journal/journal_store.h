#pragma once
// Where the journal lives and how its files are read and written. The folder
// is "Tavik" in the machine's program-data folder, readable and writable by
// administrators only; in it:
//   journal.jsonl      one record per command, appended, never rewritten
//   open-command.json  the record of the command now running, written before
//                      each new change; left behind only by a command that
//                      never ended, and then appended as interrupted
//   backup\            the files the commands replaced or deleted
//   journal.lock       held while one program records or undoes
#include <string>

#include "core/journal_record.h"
#include "sysaccess/file_contents.h"

class JournalStore {
 public:
  static constexpr int kLockWaitMs = 30000;
  // lockWaitMs: how long Prepare waits for another program to finish.
  explicit JournalStore(std::string folder, int lockWaitMs = kLockWaitMs);
  // The machine's journal; its folder is "" when the system names no data folder.
  static JournalStore OnThisMachine();

  std::string JournalFile() const;
  std::string OpenCommandFile() const;
  std::string BackupFolder() const;
  std::string LockFile() const;

  // Makes the folders admin-only (creating them), waits up to lockWaitMs
  // until no other program records or undoes and holds the journal in lock
  // until it is let go, then files a record left by a command that never
  // ended. False, with the reason, when the journal cannot be kept safely or
  // the wait ends first: then nothing may be changed.
  bool Prepare(HeldFile& lock, std::string& problem);

  // The journal as it stands. A missing journal is an empty one; false, with
  // the reason, only when the file is there but cannot be read.
  bool Read(JournalContents& contents, std::string& problem) const;

  bool Append(const JournalRecord& record);
  bool AppendUndone(long long id, const std::string& time);
  bool WriteOpenCommand(const JournalRecord& record);
  void RemoveOpenCommand();

  // Copies the file (with its attributes and times) into the backup folder
  // before the command changes it; the copy's name, "" when it could not be kept.
  std::string KeepBackup(long long id, const std::string& filePath);
  bool ReadBackup(const std::string& name, std::string& bytes) const;
  // Copies a kept file back over path.
  bool CopyBackupTo(const std::string& name, const std::string& path) const;

 private:
  std::string folder_;
  int lockWaitMs_;
  int backups_ = 0;
};
