#pragma once
// Where the journal lives and how its files are read and written. The folder
// is "Tavik" in the machine's program-data folder, readable and writable by
// administrators only; in it:
//   journal.jsonl      one record per command, appended, never rewritten
//   open-command.json  the record of the command now running, written before
//                      each new change; left behind only by a command that
//                      never ended, and then appended as interrupted
//   backup\            the files the commands replaced or deleted
#include <string>

#include "core/journal_record.h"

class JournalStore {
 public:
  explicit JournalStore(std::string folder);
  // The machine's journal; its folder is "" when the system names no data folder.
  static JournalStore OnThisMachine();

  const std::string& Folder() const { return folder_; }
  std::string JournalFile() const;
  std::string OpenCommandFile() const;
  std::string BackupFolder() const;

  // Makes the folders admin-only (creating them) and files a record left by
  // a command that never ended. False, with the reason, when the journal
  // cannot be kept safely: then nothing may be changed.
  bool Prepare(std::string& problem);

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
  int backups_ = 0;
};
