#include "journal/journal_store.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/json_value.h"
#include "core/sha256.h"
#include "journal/change_state.h"
#include "sysaccess/clock.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/protected_folder.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"

namespace {

// Bounds on what is read whole: far above what the commands write, far below
// what a 32-bit process can hold.
constexpr std::size_t kJournalLimit = 32u * 1024u * 1024u;
constexpr std::size_t kOpenCommandLimit = 16u * 1024u * 1024u;

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string NameForTime(std::string time) {
  for (char& c : time)
    if (c == ' ' || c == ':') c = '-';
  return time;
}

std::string TooLarge(const std::string& path, std::size_t limit) {
  return "文件过大 / the file is larger than " + std::to_string(limit / (1024 * 1024)) + " MB: " + path;
}

// A kept copy's name is ours ("12-3"); anything else would lead outside the folder.
bool IsBackupName(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789-") == std::string::npos;
}

std::string DigestOf(const std::string& path) {
  Sha256 hash;
  const FileFound found = ReadFileInPieces(
      path, [&](const char* data, std::size_t size) { hash.Add(data, size); }, FileOpening::PlainOnly);
  return found == FileFound::Found ? hash.HexDigest() : std::string();
}

// A last line without its end was cut short by a crash while it was being
// appended: what it held is filed again (the open record is removed only
// after its record reads back) or was an undo, whose changes the next undo
// finds back already and files again.
// It gets its end and a mark that says so, so the next line stands on its own
// and undo does not stop at it. text: the journal as read.
std::string TornTailMark(const std::string& text) {
  if (text.empty() || text.back() == '\n') return "";
  const int tornLine = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  return "\n" + JournalTornJson(tornLine, LocalTimeText()) + "\n";
}

// A folder that stands in the way is renamed aside; when its list keeps
// administrators from renaming it (a user may deny them that on a folder of
// theirs), it is taken over first and renamed again.
FolderMove MoveAsideOrTakeOver(const std::string& folder, const std::string& aside) {
  if (MoveFolderAside(folder, aside)) return FolderMove::Moved;
  if (TakeOverFolder(folder) && MoveFolderAside(folder, aside)) return FolderMove::MovedAfterTakingOver;
  return FolderMove::Stayed;
}

}  // namespace

JournalStore::JournalStore(std::string folder, int lockWaitMs, FolderJudge judge, FolderMover mover)
    : place_(std::move(folder)),
      lockWaitMs_(lockWaitMs),
      judge_(std::move(judge)),
      mover_(std::move(mover)) {}

JournalStore JournalStore::OnThisMachine() {
  JournalStore store{std::string()};
  store.place_.reset();  // asked of the system when first used
  return store;
}

// The machine's data folder is asked for when the journal is first used: the
// window does not pay for the shell's library at its start.
const std::string& JournalStore::Place() const {
  if (!place_) {
    const std::string data = CommonAppDataFolder();
    place_ = data.empty() ? std::string() : data + "\\Tavik";
  }
  return *place_;
}

// Where the journal already is, found without changing anything; its place
// until a command has made it somewhere.
const std::string& JournalStore::Folder() const {
  if (!folder_) {
    const std::string found = Place().empty() ? std::string() : FindJournalFolder(Place(), Folders()).folder;
    folder_ = found.empty() ? Place() : found;
  }
  return *folder_;
}

std::string JournalStore::JournalFile() const { return Folder() + "\\journal.jsonl"; }
std::string JournalStore::OpenCommandFile() const { return Folder() + "\\open-command.json"; }
std::string JournalStore::BackupFolder() const { return Folder() + "\\backup"; }
std::string JournalStore::LockFile() const { return Folder() + "\\journal.lock"; }

FolderVerdict JournalStore::Verdict(const std::string& folder) const {
  if (judge_) return judge_(folder);
  FolderSecurity security;
  const SecurityRead read = ReadFolderSecurity(folder, security);
  return JudgeFolder(read, security);
}

// Whether this volume keeps the security a folder is made with: a folder
// made beside the journal's with administrators-only security must read back
// so. Where it does not (FAT volumes; Wine), no folder there can be kept from
// users, the system's own folders included, and the journal is used as found.
bool JournalStore::SecurityIsKept() const {
  const std::string probe = Place() + ".probe-" + NameForTime(LocalTimeText()) + "-" +
                            std::to_string(CurrentProcessId());
  if (CreateAdminOnlyFolder(probe) != FolderMade::Created) return true;  // unknown: the safe answer
  const bool kept = Verdict(probe) == FolderVerdict::AdminOnly;
  RemoveEmptyFolder(probe);
  return kept;
}

JournalFolders JournalStore::Folders() const {
  JournalFolders folders;
  folders.exists = [](const std::string& path) { return FolderExists(path) || FileExists(path); };
  folders.verdict = [this](const std::string& folder) { return Verdict(folder); };
  folders.make = [](const std::string& folder) {
    return CreateAdminOnlyFolder(folder) == FolderMade::Created;
  };
  folders.securityKept = [this] { return SecurityIsKept(); };
  folders.moveAside = [this](const std::string& folder, std::string& aside) {
    aside = folder + "-untrusted-" + NameForTime(LocalTimeText());
    return mover_ ? mover_(folder, aside) : MoveAsideOrTakeOver(folder, aside);
  };
  return folders;
}

// Someone else may have made the folder, or opened it up: what it holds may
// be planted, and a handle opened on it earlier keeps its rights. It is never
// read as a journal (ChooseJournalFolder).
bool JournalStore::UseFolders(std::string& problem, std::string* notice) {
  const JournalFolderChoice choice = ChooseJournalFolder(Place(), Folders());
  if (!choice.problem.empty()) {
    problem = choice.problem;
    return false;
  }
  folder_ = choice.folder;
  if (notice != nullptr) *notice = choice.notice;
  return true;
}

bool JournalStore::Prepare(HeldFile& lock, std::string& problem, std::string* notice) {
  if (Place().empty()) {
    problem = "系统没有提供程序数据文件夹 / the system names no program-data folder";
    return false;
  }
  if (!UseFolders(problem, notice)) return false;
  // One program at a time: the open record and the numbering are shared.
  if (!lock.Take(LockFile(), lockWaitMs_)) {
    problem = "另一个 Tavik 程序正在修改系统 / another Tavik program is changing the system: " +
              LockFile();
    return false;
  }
  // A program stopped in the middle of an append left its last line torn.
  if (!AppendLine("")) {
    problem = "无法写入 / cannot write " + JournalFile();
    return false;
  }
  // A command that never ended left its record open: file it with what each
  // change was about to leave, not with what stands there now (another
  // program may have changed it since).
  std::string open;
  const FileFound found = ReadWholeFile(OpenCommandFile(), open, kOpenCommandLimit, FileOpening::PlainOnly);
  if (found == FileFound::TooLarge) {
    problem = TooLarge(OpenCommandFile(), kOpenCommandLimit);
    return false;
  }
  if (found == FileFound::Unreadable) {
    problem = "无法读取 / cannot read " + OpenCommandFile();
    return false;
  }
  if (found == FileFound::Found) {
    JsonValue json;
    JournalRecord record;
    bool filed;
    if (ParseRecordedJson(open, json) && ReadJournalRecord(json, record)) {
      // Stopped after its record was filed but before the open one was
      // removed: filed already, and not again.
      JournalContents journal;
      std::string unread;
      const bool known = Read(journal, unread) &&
                         std::any_of(journal.records.begin(), journal.records.end(),
                                     [&](const JournalRecord& r) { return r.id == record.id; });
      record.interrupted = true;
      for (JournalChange& change : record.changes) change.after = FingerprintLeftByInterrupted(change);
      filed = known || FileRecord(std::move(record));
    } else {
      filed = AppendLine(OneLine(open));  // kept, and reported as unreadable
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
  switch (ReadWholeFile(JournalFile(), text, kJournalLimit, FileOpening::PlainOnly)) {
    case FileFound::Absent:
      contents = JournalContents();
      return true;
    case FileFound::Unreadable:
      problem = "无法读取 / cannot read " + JournalFile();
      return false;
    case FileFound::TooLarge:
      problem = TooLarge(JournalFile(), kJournalLimit);
      return false;
    case FileFound::Found:
      break;
  }
  contents = ParseJournal(text);
  return true;
}

bool JournalStore::AppendLine(const std::string& line) {
  std::string text;
  const FileFound found = ReadWholeFile(JournalFile(), text, kJournalLimit, FileOpening::PlainOnly);
  if (found != FileFound::Found && found != FileFound::Absent) return false;
  const std::string bytes = TornTailMark(text) + line + (line.empty() ? "" : "\n");
  if (bytes.empty()) return true;
  if (!AppendToFile(JournalFile(), bytes, FileOpening::PlainOnly)) return false;
  std::string back;
  if (ReadWholeFile(JournalFile(), back, kJournalLimit, FileOpening::PlainOnly) != FileFound::Found)
    return false;
  return back.size() >= text.size() + bytes.size() &&
         back.compare(back.size() - bytes.size(), bytes.size(), bytes) == 0;
}

bool JournalStore::Append(const JournalRecord& record) {
  const std::string line = JournalRecordJson(record);
  JsonValue json;
  JournalRecord check;
  // The line must read back as the record, or the open record stays.
  return ParseRecordedJson(line, json) && ReadJournalRecord(json, check) && AppendLine(line);
}

void JournalStore::LeaveOutUnchanged(JournalRecord& record) {
  std::vector<JournalChange>& changes = record.changes;
  std::vector<bool> kept(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) kept[i] = !LeftAsFound(changes[i], changes[i].after, *this);
  // One that ends as it began but shares its place with a change that stays
  // is kept: undo puts back the other's state of that place, then its own.
  MarkChangesMeeting(changes, kept);
  std::vector<JournalChange> left;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (kept[i]) left.push_back(std::move(changes[i]));
    else if (changes[i].kind == JournalChange::Kind::File && IsBackupName(changes[i].backup))
      DeleteFileAt(BackupFolder() + "\\" + changes[i].backup);
  }
  changes = std::move(left);
}

bool JournalStore::FileRecord(JournalRecord record) {
  LeaveOutUnchanged(record);
  return record.changes.empty() || Append(record);
}

bool JournalStore::AppendUndo(const JournalUndo& undo) {
  const std::string line = JournalUndoJson(undo);
  // The line must read back as an undo, or the changes stay in force as filed.
  return ParseJournal(line).undos.size() == 1 && AppendLine(line);
}

bool JournalStore::WriteOpenCommand(const JournalRecord& record) {
  const std::string text = JournalRecordJson(record);
  return static_cast<bool>(
      WriteFileReplacing(OpenCommandFile(), text.data(), static_cast<std::uint32_t>(text.size())));
}

void JournalStore::RemoveOpenCommand() { DeleteFileAt(OpenCommandFile()); }

std::string JournalStore::KeepBackup(long long id, const std::string& filePath, std::string& name,
                                     std::string& digest) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    name = std::to_string(id) + "-" + std::to_string(++backups_);
    const std::string path = BackupFolder() + "\\" + name;
    if (FileExists(path)) continue;  // left by an earlier command of the same number
    const PlainCopy copy = CopyPlainFile(filePath, path);
    switch (copy.source) {
      case FileShape::Plain: break;
      case FileShape::SeveralNames:
        return "文件有多个名称(硬链接),不保留其副本 / the file has more than one name (a hard link), "
               "so no copy of it is kept: " + filePath;
      case FileShape::Link:
        return "文件是链接(重解析点),不保留其副本 / the file is a link (reparse point), so no copy of "
               "it is kept: " + filePath;
      case FileShape::Folder: return "不是文件 / not a file: " + filePath;
      case FileShape::Absent:
      case FileShape::Unreadable: return "无法读取 / cannot read " + filePath;
    }
    if (!copy.copied) return "无法保留副本 / no copy could be kept in " + path;
    digest = DigestOf(path);
    return digest.empty() ? "无法读取副本 / the kept copy cannot be read: " + path : "";
  }
  return "无法保留副本 / no copy could be kept in " + BackupFolder();
}

std::string JournalStore::BackupFingerprint(const std::string& name) const {
  if (!IsBackupName(name)) return "";
  return FingerprintOfFile(BackupFolder() + "\\" + name, FileOpening::PlainOnly);
}

std::string JournalStore::KeptCopyRefusal(const JournalChange& change) const {
  if (!IsBackupName(change.backup)) return "备份文件名无效 / not a kept copy's name: " + change.backup;
  const std::string backup = BackupFolder() + "\\" + change.backup;
  // Records written before digests were kept have none to compare.
  if (!change.backupDigest.empty() && DigestOf(backup) != change.backupDigest)
    return "备份文件与记录的摘要不符 / the kept copy does not match its digest: " + backup;
  return "";
}

CallResult JournalStore::CopyKeptBack(const JournalChange& change) const {
  if (!IsBackupName(change.backup)) return CallResult::Failed(0);
  return CopyFileTo(BackupFolder() + "\\" + change.backup, change.path, true);
}
