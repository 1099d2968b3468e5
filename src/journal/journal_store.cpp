#include "journal/journal_store.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/json_value.h"
#include "core/sha256.h"
#include "journal/change_state.h"
#include "sysaccess/clock.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/protected_folder.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"

namespace {

constexpr char kActiveName[] = "journal.jsonl";

std::string NameForTime(std::string time) {
  for (char& c : time)
    if (c == ' ' || c == ':') c = '-';
  return time;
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

// The number of lines in the file: the line a torn mark names.
bool CountLines(const FileForReading& file, std::uint64_t size, int& lines) {
  lines = 1;
  std::string piece;
  for (std::uint64_t at = 0; at < size; at += piece.size()) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(JournalBackReader::kPiece, size - at));
    if (!file.ReadAt(at, n, piece)) return false;
    lines += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
  }
  return true;
}

// A last line without its end was cut short by a crash while it was being
// appended: what it held is filed again (the open record is removed only
// after its record reads back) or was an undo, whose changes the next undo
// finds back already and files again.
// It gets its end and a mark that says so, so the next line stands on its own
// and undo does not stop at it. Only the file's last byte is read, and the
// whole file only when it was torn, to number the line.
bool TornTailMark(const FileForReading& file, std::uint64_t size, std::string& mark) {
  mark.clear();
  std::string last;
  if (size == 0) return true;
  if (!file.ReadAt(size - 1, 1, last)) return false;
  if (last[0] == '\n') return true;
  int tornLine = 0;
  if (!CountLines(file, size, tornLine)) return false;
  mark = "\n" + JournalTornJson(tornLine, LocalTimeText()) + "\n";
  return true;
}

// A file of the journal, opened as the journal opens its own (no link
// followed, one name only) when first read, for reading while others read
// and append. A journal.jsonl that is not there is empty.
class JournalFileOnDisk : public JournalFileSource {
 public:
  JournalFileOnDisk(const std::string& folder, std::string name)
      : name_(std::move(name)), path_(folder + "\\" + name_) {}
  const std::string& Name() const override { return name_; }
  bool Size(std::uint64_t& size) override {
    if (!Opened()) return false;
    size = 0;
    return found_ == FileFound::Absent || file_.Size(size);
  }
  bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out) override {
    return Opened() && found_ == FileFound::Found && file_.ReadAt(offset, size, out);
  }
  bool Opened() {
    if (!tried_) found_ = file_.Open(path_, FileOpening::PlainOnly);
    tried_ = true;
    return found_ == FileFound::Found || (found_ == FileFound::Absent && name_ == kActiveName);
  }

 private:
  std::string name_, path_;
  FileForReading file_;
  bool tried_ = false;
  FileFound found_ = FileFound::Unreadable;
};

// The id of a record's or an undo's line; 0 for any other line.
long long LineId(const JournalLine& line) {
  if (line.kind == JournalLine::Kind::Record) return line.record.id;
  return line.kind == JournalLine::Kind::Undo ? line.undo.id : 0;
}

// The id of the file's first record or undo, read from its start a line at
// a time; 0 when it holds none.
long long FirstRecordId(const FileForReading& file, std::uint64_t size) {
  std::string line, piece;
  bool tooLong = false;
  for (std::uint64_t at = 0; at < size; at += piece.size()) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(JournalBackReader::kPiece, size - at));
    if (!file.ReadAt(at, n, piece)) return 0;
    std::size_t from = 0;
    for (std::size_t cut; (cut = piece.find('\n', from)) != std::string::npos; from = cut + 1) {
      if (!tooLong) {
        line.append(piece, from, cut - from);
        const long long id = LineId(ReadJournalLine(line));
        if (id != 0) return id;
      }
      line.clear();
      tooLong = false;
    }
    line.append(piece, from, std::string::npos);
    if (line.size() > JournalStore::kRecordLineLimit) {
      line.clear();
      tooLong = true;
    }
  }
  return LineId(ReadJournalLine(line));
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
  if (!CloseSegmentWhenFull()) {
    problem = "无法读取 / cannot read " + JournalFile();
    return false;
  }
  std::string setAside;
  if (!FileOpenCommand(problem, setAside)) return false;
  if (notice != nullptr && !setAside.empty()) *notice += (notice->empty() ? "" : "\n") + setAside;
  return true;
}

// A command that never ended left its record open: it is filed with what
// each change was about to leave, not with what stands there now (another
// program may have changed it since). One that cannot be read, or would
// make a line too long to read back, is set aside whole.
bool JournalStore::FileOpenCommand(std::string& problem, std::string& notice) {
  std::string open;
  const FileFound found = ReadWholeFile(OpenCommandFile(), open, kOpenCommandLimit, FileOpening::PlainOnly);
  if (found == FileFound::Absent) return true;
  if (found == FileFound::TooLarge) {
    const std::string mb = std::to_string(kOpenCommandLimit >> 20) + " MB";
    return SetAsideOpenCommand("大于 " + mb, "is larger than " + mb, problem, notice);
  }
  if (found == FileFound::Unreadable) return SetAsideOpenCommand("无法读取", "cannot be read", problem, notice);
  JsonValue json;
  JournalRecord record;
  if (!ParseRecordedJson(open, json) || !ReadJournalRecord(json, record))
    return SetAsideOpenCommand("不是完整的记录", "is not a whole record", problem, notice);
  // Stopped after its record was filed but before the open one was
  // removed: filed already, and not again. It is the newest record.
  JournalContents journal;
  std::string unread;
  const bool known = Read(journal, unread, JournalWant::Record(record.id)) &&
                     std::any_of(journal.records.begin(), journal.records.end(),
                                 [&](const JournalRecord& r) { return r.id == record.id; });
  record.interrupted = true;
  for (JournalChange& change : record.changes) change.after = FingerprintLeftByInterrupted(change, *this);
  if (!known && JournalRecordJson(record).size() > kRecordLineLimit)
    return SetAsideOpenCommand("过大", "is too large", problem, notice);
  if (!known && !FileRecord(std::move(record))) {
    problem = "无法写入 / cannot write " + JournalFile();
    return false;
  }
  RemoveOpenCommand();
  return true;
}

// The mark goes first: stopped between the two steps, the open record is
// still in its place and is set aside again by the next program (a mark of
// a file that is not there stops nothing); the other way round, a record
// set aside could have no line that stops undo at it.
bool JournalStore::SetAsideOpenCommand(const std::string& whyChinese, const std::string& why,
                                       std::string& problem, std::string& notice) {
  std::string name;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = "open-command-" + NameForTime(LocalTimeText()) + (attempt ? "-" + std::to_string(attempt) : "") +
           ".json.bad";
    if (!FileExists(Folder() + "\\" + name)) break;
  }
  const std::string aside = Folder() + "\\" + name;
  if (!AppendLine(JournalSetAsideJson(name, LocalTimeText()))) {
    problem = "无法写入 / cannot write " + JournalFile();
    return false;
  }
  if (!RenameFileOnce(OpenCommandFile(), aside)) {
    problem = "无法移开未完成命令的记录 / cannot set aside the record of a command that never ended: " +
              OpenCommandFile();
    return false;
  }
  notice = "未完成命令的记录" + whyChinese + ",已另存为 " + aside + ";撤销到此为止,直到处理了它 / the record of a command that never ended " +
           why + "; it is kept as " + aside + ", and undo stops there until it is dealt with";
  return true;
}

bool JournalStore::CloseSegmentWhenFull() {
  long long first = 0;
  {
    FileForReading file;
    const FileFound found = file.Open(JournalFile(), FileOpening::PlainOnly);
    if (found == FileFound::Absent) return true;
    std::uint64_t size = 0;
    if (found != FileFound::Found || !file.Size(size)) return false;
    if (size < segmentLimit_) return true;
    first = FirstRecordId(file, size);
  }
  JournalContents newest;
  {
    std::string unread;
    std::vector<std::unique_ptr<JournalFileSource>> active;
    active.emplace_back(new JournalFileOnDisk(Folder(), kActiveName));
    JournalBackReader reader(std::move(active), kRecordLineLimit);
    if (!reader.ReadOlder(JournalWant::Records(1), newest, unread)) return false;
  }  // let go before the rename
  long long last = 0;
  if (!newest.records.empty()) last = newest.records.back().id;
  if (!newest.undos.empty()) last = std::max(last, newest.undos.back().id);
  if (last == 0 || first == 0) return true;  // nothing to name it by: it stays open
  const std::string segment = Folder() + "\\" + JournalSegmentName(std::min(first, last), std::max(first, last));
  if (segmentSeam_) segmentSeam_(SegmentStep::Named);
  // One step: the records are in journal.jsonl or in the segment, never in
  // neither; the next append makes a new journal.jsonl. A name taken, or a
  // reader holding the file, leaves it open until a later command.
  if (!RenameFileOnce(JournalFile(), segment)) return true;
  if (segmentSeam_) segmentSeam_(SegmentStep::Renamed);
  return true;
}

std::vector<std::string> JournalStore::Segments() const {
  struct Segment {
    long long first, last;
    std::string name;
  };
  std::vector<Segment> found;
  for (const std::string& name : ListFolderFiles(Folder())) {
    Segment segment{0, 0, name};
    if (ReadJournalSegmentName(name, segment.first, segment.last)) found.push_back(segment);
  }
  std::sort(found.begin(), found.end(), [](const Segment& a, const Segment& b) {
    return a.last != b.last ? a.last > b.last : a.first > b.first;
  });
  std::vector<std::string> names;
  for (const Segment& segment : found) names.push_back(segment.name);
  return names;
}

// journal.jsonl is opened before the segments are listed: a program that
// closes it meanwhile cannot rename it while it is held, so no record is
// missed between the two.
JournalBackReader JournalStore::ReadBack() const {
  std::vector<std::unique_ptr<JournalFileSource>> files;
  std::unique_ptr<JournalFileOnDisk> active(new JournalFileOnDisk(Folder(), kActiveName));
  active->Opened();
  files.push_back(std::move(active));
  for (const std::string& name : Segments()) files.emplace_back(new JournalFileOnDisk(Folder(), name));
  const std::string folder = Folder();
  return JournalBackReader(std::move(files), kRecordLineLimit,
                           [folder](const std::string& name) { return FileExists(folder + "\\" + name); });
}

bool JournalStore::Read(JournalContents& contents, std::string& problem, const JournalWant& want) const {
  std::string failed;
  if (ReadBack().ReadOlder(want, contents, failed)) return true;
  problem = "无法读取 / cannot read " + Folder() + "\\" + failed;
  return false;
}

bool JournalStore::NextId(long long& id, std::string& problem) const {
  JournalContents newest;
  if (!Read(newest, problem, JournalWant::Records(1))) return false;
  id = newest.NextId();
  const std::vector<std::string> segments = Segments();
  long long first = 0, last = 0;
  if (id != 0 && !segments.empty() && ReadJournalSegmentName(segments.front(), first, last))
    id = last < kLastJournalId ? std::max(id, last + 1) : 0;
  return true;
}

bool JournalStore::AppendLine(const std::string& line) {
  std::uint64_t size = 0;
  std::string mark;
  {
    FileForReading file;
    const FileFound found = file.Open(JournalFile(), FileOpening::PlainOnly);
    if (found != FileFound::Found && found != FileFound::Absent) return false;
    if (found == FileFound::Found && (!file.Size(size) || !TornTailMark(file, size, mark))) return false;
  }
  const std::string bytes = mark + line + (line.empty() ? "" : "\n");
  if (bytes.empty()) return true;
  if (!AppendToFile(JournalFile(), bytes, FileOpening::PlainOnly)) return false;
  // Only what was appended is read back.
  FileForReading back;
  std::uint64_t now = 0;
  std::string tail;
  return back.Open(JournalFile(), FileOpening::PlainOnly) == FileFound::Found && back.Size(now) &&
         now >= size + bytes.size() && back.ReadAt(size, bytes.size(), tail) && tail == bytes;
}

bool JournalStore::Append(const JournalRecord& record) {
  const std::string line = JournalRecordJson(record);
  JsonValue json;
  JournalRecord check;
  // The line must read back as the record, or the open record stays.
  return line.size() <= kRecordLineLimit && ParseRecordedJson(line, json) && ReadJournalRecord(json, check) &&
         AppendLine(line);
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
    else if ((changes[i].kind == JournalChange::Kind::File || changes[i].KeepsRegistryCopy()) &&
             IsBackupName(changes[i].backup))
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
  // Bounded as it is read back: a larger one could never be filed.
  return text.size() <= kOpenCommandLimit &&
         static_cast<bool>(
      WriteFileReplacing(OpenCommandFile(), text.data(), static_cast<std::uint32_t>(text.size())));
}

void JournalStore::RemoveOpenCommand() { DeleteFileAt(OpenCommandFile()); }

std::string JournalStore::KeepBackup(long long id, const std::string& filePath, std::string& name,
                                     std::string& digest) {
  name = NewBackupName(id);
  if (!name.empty()) {
    const std::string path = BackupFolder() + "\\" + name;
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

std::string JournalStore::NewBackupName(long long id) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = std::to_string(id) + "-" + std::to_string(++backups_);
    // A name taken was left by an earlier command of the same number.
    if (!FileExists(BackupFolder() + "\\" + name)) return name;
  }
  return "";
}

std::string JournalStore::KeepCopy(long long id, const std::string& bytes, std::size_t limit, std::string& name,
                                   std::string& digest) {
  name = NewBackupName(id);
  const std::string path = BackupFolder() + "\\" + name;
  if (name.empty() || bytes.size() > limit ||
      !WriteFileReplacing(path, bytes.data(), static_cast<std::uint32_t>(bytes.size())) || !FlushFileToDisk(path))
    return "无法保留副本 / no copy could be kept in " + BackupFolder();
  digest = DigestOf(path);
  Sha256 kept;
  kept.Add(bytes.data(), bytes.size());
  return digest == kept.HexDigest() ? "" : "无法读取副本 / the kept copy cannot be read: " + path;
}

std::string JournalStore::KeepValueCopy(long long id, const std::string& bytes, std::string& name,
                                        std::string& digest) {
  return KeepCopy(id, bytes, kExactValueLimit, name, digest);
}

std::string JournalStore::KeepTreeCopy(long long id, const std::string& treeJson, std::string& name,
                                       std::string& digest) {
  return KeepCopy(id, treeJson, kKeptTreeLimit, name, digest);
}

bool JournalStore::ReadKeptBytes(const JournalChange& change, std::size_t limit, std::string& bytes) const {
  bytes.clear();
  if (!IsBackupName(change.backup) ||
      ReadWholeFile(BackupFolder() + "\\" + change.backup, bytes, limit, FileOpening::PlainOnly) != FileFound::Found)
    return false;
  Sha256 hash;
  hash.Add(bytes.data(), bytes.size());
  return hash.HexDigest() == change.backupDigest;
}

bool JournalStore::ReadKeptValue(const JournalChange& change, std::string& bytes) const {
  return ReadKeptBytes(change, kExactValueLimit, bytes);
}

bool JournalStore::ReadKeptTree(const JournalChange& change, RegKeyContent& content) const {
  std::string text;
  return ReadKeptBytes(change, kKeptTreeLimit, text) && ReadKeyTreeJson(text, content);
}

bool JournalStore::WithKeptCopy(const JournalChange& change, JournalChange& whole) const {
  whole = change;
  if (change.KeepsValueCopy()) return ReadKeptValue(change, whole.data);
  if (change.KeepsTreeCopy()) return ReadKeptTree(change, whole.content);
  return true;
}

std::string JournalStore::KeptTreeFingerprint(const JournalChange& change) const {
  RegKeyContent content;
  return ReadKeptTree(change, content) ? KeyFingerprint(content) : "";
}

// The fingerprint of a value is that of its bytes with its type before it:
// the same as the kept copy's as a file, its kind aside.
std::string JournalStore::KeptValueFingerprint(const JournalChange& change) const {
  const std::string file = BackupFingerprint(change.backup);
  const std::string kind = "file:";
  if (file.compare(0, kind.size(), kind) != 0) return "";
  return "value:" + std::to_string(change.type) + ":" + file.substr(kind.size());
}

std::string JournalStore::BackupFingerprint(const std::string& name) const {
  if (!IsBackupName(name)) return "";
  return FingerprintOfFile(BackupFolder() + "\\" + name, FileOpening::PlainOnly);
}

std::string JournalStore::KeptCopyRefusal(const JournalChange& change) const {
  if (!IsBackupName(change.backup)) return "备份文件名无效 / not a kept copy's name: " + change.backup;
  const std::string backup = BackupFolder() + "\\" + change.backup;
  if (!FileExists(backup)) return "备份文件不存在 / the kept copy is missing: " + backup;
  // Records of files written before digests were kept have none to
  // compare; a value's or a tree's copy always has one.
  if ((!change.backupDigest.empty() || change.KeepsRegistryCopy()) && DigestOf(backup) != change.backupDigest)
    return "备份文件与记录的摘要不符 / the kept copy does not match its digest: " + backup;
  return "";
}

CallResult JournalStore::CopyKeptBack(const JournalChange& change) const {
  if (!IsBackupName(change.backup)) return CallResult::Failed(0);
  return CopyFileTo(BackupFolder() + "\\" + change.backup, change.path, true);
}
