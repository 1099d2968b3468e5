#include "journal/journal_store.h"

#include <utility>

#include "core/json_value.h"
#include "journal/change_state.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/protected_folder.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"

namespace {

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

JournalStore::JournalStore(std::string folder, int lockWaitMs)
    : folder_(std::move(folder)), lockWaitMs_(lockWaitMs) {}

JournalStore JournalStore::OnThisMachine() {
  const std::string data = CommonAppDataFolder();
  return JournalStore(data.empty() ? std::string() : data + "\\Tavik");
}

std::string JournalStore::JournalFile() const { return folder_ + "\\journal.jsonl"; }
std::string JournalStore::OpenCommandFile() const { return folder_ + "\\open-command.json"; }
std::string JournalStore::BackupFolder() const { return folder_ + "\\backup"; }
std::string JournalStore::LockFile() const { return folder_ + "\\journal.lock"; }

bool JournalStore::Prepare(HeldFile& lock, std::string& problem) {
  if (folder_.empty()) {
    problem = "系统没有提供程序数据文件夹 / the system names no program-data folder";
    return false;
  }
  if (!EnsureAdminOnlyFolder(folder_) || !EnsureAdminOnlyFolder(BackupFolder())) {
    problem = "无法建立只有管理员可以访问的记录文件夹 / the journal folder cannot be made "
              "administrators-only: " + folder_;
    return false;
  }
  for (const std::string& file : {JournalFile(), OpenCommandFile()}) {
    if (FileExists(file) && !MakeAdminOnlyFile(file)) {
      problem = "记录文件的权限无法设置 / the journal file's access cannot be set: " + file;
      return false;
    }
  }
  // One program at a time: the open record and the numbering are shared.
  if (!lock.Take(LockFile(), lockWaitMs_)) {
    problem = "另一个 Tavik 程序正在修改系统 / another Tavik program is changing the system: " +
              LockFile();
    return false;
  }
  // A command that never ended left its record open: file it, as it stands,
  // with what its changes left behind.
  std::string open;
  const FileFound found = ReadWholeFile(OpenCommandFile(), open);
  if (found == FileFound::Unreadable) {
    problem = "无法读取 / cannot read " + OpenCommandFile();
    return false;
  }
  if (found == FileFound::Found) {
    JsonValue json;
    JournalRecord record;
    bool filed;
    if (ParseJson(open, json) && ReadJournalRecord(json, record)) {
      record.interrupted = true;
      for (JournalChange& change : record.changes) change.after = FingerprintNow(change);
      filed = Append(record);
    } else {
      filed = AppendToFile(JournalFile(), OneLine(open) + "\n");  // kept, and reported as unreadable
    }
    if (!filed) {
      problem = "无法写入 / cannot write " + JournalFile();
      return false;
    }
    RemoveOpenCommand();
  }
  return true;
}

bool JournalStore::Read(JournalContents& contents, std::string& problem) const {
  std::string text;
  switch (ReadWholeFile(JournalFile(), text)) {
    case FileFound::Absent:
      contents = JournalContents();
      return true;
    case FileFound::Unreadable:
      problem = "无法读取 / cannot read " + JournalFile();
      return false;
    case FileFound::Found:
      break;
  }
  contents = ParseJournal(text);
  return true;
}

bool JournalStore::Append(const JournalRecord& record) {
  return AppendToFile(JournalFile(), JournalRecordJson(record) + "\n");
}

bool JournalStore::AppendUndone(long long id, const std::string& time) {
  return AppendToFile(JournalFile(), JournalUndoneJson(id, time) + "\n");
}

bool JournalStore::WriteOpenCommand(const JournalRecord& record) {
  const std::string text = JournalRecordJson(record);
  return WriteFileReplacing(OpenCommandFile(), text.data(), static_cast<std::uint32_t>(text.size()));
}

void JournalStore::RemoveOpenCommand() { DeleteFileAt(OpenCommandFile()); }

namespace {

// A kept copy's name is ours ("12-3"); anything else would lead outside the folder.
bool IsBackupName(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789-") == std::string::npos;
}

}  // namespace

std::string JournalStore::KeepBackup(long long id, const std::string& filePath) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = std::to_string(id) + "-" + std::to_string(++backups_);
    const std::string path = BackupFolder() + "\\" + name;
    if (FileExists(path)) continue;  // left by an earlier command of the same number
    return CopyFileTo(filePath, path, false) ? name : std::string();
  }
  return "";
}

bool JournalStore::ReadBackup(const std::string& name, std::string& bytes) const {
  return IsBackupName(name) && ReadWholeFile(BackupFolder() + "\\" + name, bytes) == FileFound::Found;
}

bool JournalStore::CopyBackupTo(const std::string& name, const std::string& path) const {
  return IsBackupName(name) && CopyFileTo(BackupFolder() + "\\" + name, path, true);
}
