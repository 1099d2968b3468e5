#include "journal/recorded_command.h"

#include <algorithm>
#include <utility>

#include "core/reg_key_tree.h"
#include "core/registry_path.h"
#include "journal/change_state.h"
#include "journal/journal_stamp.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_accounts.h"
#include "sysaccess/registry_content.h"
#include "sysaccess/system.h"

namespace {

std::string Parent(const std::string& key) {
  const auto cut = key.rfind('\\');
  return cut == std::string::npos ? std::string() : key.substr(0, cut);
}

// The highest key of path that is not there yet ("" when path exists): what
// a write into path would create.
std::string TopMissingKey(const std::string& path) {
  std::string top;
  for (std::string key = path; !key.empty() && RegKeyAbsent(key); key = Parent(key)) {
    RootHandleValue root = 0;
    std::string sub;
    if (!RegSplitPath(key, root, sub) || sub.empty()) break;
    top = key;
  }
  return top;
}

void SetValue(RegKeyContent& key, const std::string& name, const IntendedState& intended) {
  const RegValueData value{name, intended.type, intended.data};
  SetKeyValue(key, name, intended.kind == IntendedState::Kind::Absent ? nullptr : &value);
}

std::string IntendedFingerprint(const IntendedState& intended) {
  switch (intended.kind) {
    case IntendedState::Kind::Unknown: return "";
    case IntendedState::Kind::Absent: return AbsentFingerprint();
    case IntendedState::Kind::Value: return ValueFingerprint(intended.type, intended.data);
    case IntendedState::Kind::Fingerprint: return intended.fingerprint;
  }
  return "";
}

}  // namespace

RecordedCommand::RecordedCommand(JournalStore& store, const std::string& program,
                                 const std::string& command)
    : store_(store) {
  long long id = 0;
  ready_ = store_.Prepare(lock_, problem_, &notice_) && store_.NextId(id, problem_);
  static_cast<JournalStamp&>(record_) = StampNow(id, program, command);
  // A record numbered past the last id would not read back: nothing is changed.
  if (ready_ && record_.id == 0) {
    ready_ = false;
    problem_ = "日志已无可用的记录编号 / the journal has no record id left: " + store_.JournalFile();
  }
  WatchChanges(this);
}

RecordedCommand::~RecordedCommand() { Close(); }

bool RecordedCommand::Close() {
  if (closed_) return true;
  closed_ = true;
  WatchChanges(nullptr);
  if (!ready_ || record_.changes.empty()) {
    lock_.Release();
    return ready_;
  }
  for (JournalChange& change : record_.changes) NoteLeft(change);
  const bool filed = store_.FileRecord(record_);
  if (filed) store_.RemoveOpenCommand();
  lock_.Release();
  return filed;
}

bool RecordedCommand::Changed() const {
  return std::any_of(record_.changes.begin(), record_.changes.end(), [&](const JournalChange& change) {
    return !LeftAsFound(change, FingerprintNow(change), store_);
  });
}

int RecordedCommand::CoveringKey(const std::string& key) const {
  for (std::size_t i = 0; i < record_.changes.size(); ++i) {
    const JournalChange& c = record_.changes[i];
    if (c.kind == JournalChange::Kind::Key && RegPathIsAtOrBelow(key, c.key)) return static_cast<int>(i);
  }
  return -1;
}

void RecordedCommand::UpdateKeyIntended(std::size_t index) {
  const KeyModel& model = models_[index];
  JournalChange& change = record_.changes[index];
  change.intended = !model.known ? "" : model.exists ? KeyFingerprint(model.content) : AbsentFingerprint();
  // A tree too large for a record line is left out: a command that never
  // ended is then judged by the fingerprint alone, so what it left part way
  // is asked about as changed since.
  change.hasIntendedTree = model.known && model.exists && KeyTreeJson(model.content).size() <= kRecordValueLimit;
  change.intendedTree = change.hasIntendedTree ? model.content : RegKeyContent();
}

bool RecordedCommand::Add(JournalChange change) { return Add(std::move(change), KeyModel()); }

void RecordedCommand::BeforeRealChange(const JournalChange& change) {
  // A value about to be written with the type and bytes it holds changes
  // nothing: a command made only of such writes (a plan applied twice) waits
  // for no restore point.
  if (!beforeFirstChange_ ||
      (change.kind == JournalChange::Kind::Value && change.intended == BeforeFingerprint(change)))
    return;
  const std::function<std::string()> step = std::move(beforeFirstChange_);
  beforeFirstChange_ = nullptr;
  record_.restorePoint = step();
}

bool RecordedCommand::Add(JournalChange change, KeyModel model) {
  change.item = item_;
  BeforeRealChange(change);
  record_.changes.push_back(std::move(change));
  models_.push_back(std::move(model));
  if (record_.changes.back().kind == JournalChange::Kind::Key) UpdateKeyIntended(models_.size() - 1);
  if (WriteOpenRecord()) return true;
  // Not made, so not recorded: the open record stays as it was.
  record_.changes.pop_back();
  models_.pop_back();
  return false;
}

bool RecordedCommand::Refuse(std::string why) {
  refusal_ = std::move(why);
  return false;
}

bool RecordedCommand::WriteOpenRecord() {
  if (store_.WriteOpenCommand(record_)) return true;
  if (JournalRecordJson(record_).size() > JournalStore::kOpenCommandLimit)
    return Refuse("更改记录将超过 " + std::to_string(JournalStore::kOpenCommandLimit >> 20) +
                  " MB,不再记录更多更改 / the command's record would pass " +
                  std::to_string(JournalStore::kOpenCommandLimit >> 20) + " MB, so no further change is recorded");
  return Refuse("无法写入 / cannot write " + store_.OpenCommandFile());
}

bool RecordedCommand::BeforeValueChange(const std::string& writtenKey, const std::string& valueName,
                                        const IntendedState& intended) {
  if (!ready_) return Refuse(problem_);
  const std::string key = RegKeyWrittenBy(writtenKey);
  const int covering = CoveringKey(key);
  if (covering >= 0) {
    KeyModel& model = models_[covering];
    if (intended.kind == IntendedState::Kind::Unknown) {
      model.known = false;
    } else if (model.known) {
      if (!model.exists && intended.kind == IntendedState::Kind::Absent) return true;
      if (!model.exists) model = KeyModel{true, true, RegKeyContent()};
      SetValue(MadeSubkey(model.content, KeyNamesBelow(key, record_.changes[covering].key)), valueName,
               intended);
    }
    UpdateKeyIntended(covering);
    return WriteOpenRecord();
  }
  const auto seen = std::find_if(record_.changes.begin(), record_.changes.end(), [&](const JournalChange& c) {
    return c.kind == JournalChange::Kind::Value && RegNamesEqual(c.key, key) &&
           RegNamesEqual(c.valueName, valueName);
  });
  if (seen != record_.changes.end()) {
    seen->intended = IntendedFingerprint(intended);
    BeforeRealChange(*seen);
    return WriteOpenRecord();
  }
  // A write into a missing key creates it (and any missing key above it):
  // undo takes away the keys it created.
  const std::string created = intended.kind == IntendedState::Kind::Absent ? "" : TopMissingKey(key);
  if (!created.empty()) {
    JournalChange keyChange;
    keyChange.kind = JournalChange::Kind::Key;
    keyChange.key = created;
    KeyModel model;
    model.known = intended.kind != IntendedState::Kind::Unknown;
    model.exists = true;
    if (model.known) SetValue(MadeSubkey(model.content, KeyNamesBelow(key, created)), valueName, intended);
    return Add(std::move(keyChange), std::move(model));
  }
  JournalChange change;
  change.kind = JournalChange::Kind::Value;
  change.key = key;
  change.valueName = valueName;
  change.intended = IntendedFingerprint(intended);
  switch (RegReadValueAnyType(key, valueName, change.type, change.data)) {
    case RegFound::Found: change.existed = true; break;
    case RegFound::Absent: break;
    case RegFound::Unreadable:  // what is there cannot be known, so not put back
      return Refuse("无法读取 / cannot read " + key + "\\" + valueName);
  }
  // Too large for a record line: kept beside the journal, the record names it.
  if (change.data.size() > kRecordValueLimit) {
    const std::string notKept = store_.KeepValueCopy(record_.id, change.data, change.backup, change.backupDigest);
    if (!notKept.empty()) return Refuse(notKept);
    change.data.clear();
  }
  return Add(std::move(change));
}

bool RecordedCommand::BeforeKeyChange(const std::string& writtenKey, const IntendedState& intended) {
  if (!ready_) return Refuse(problem_);
  const bool removal = intended.kind == IntendedState::Kind::Absent;
  std::string key = RegKeyWrittenBy(writtenKey);
  // A tool that writes a tree also makes the missing keys above it: undo
  // takes away the highest one it made.
  const std::string created = removal ? "" : TopMissingKey(key);
  if (!created.empty()) key = created;
  const int covering = CoveringKey(key);
  if (covering >= 0) {
    KeyModel& model = models_[covering];
    if (!removal) {
      model.known = false;
    } else if (model.known && model.exists) {
      const std::vector<std::string> names = KeyNamesBelow(key, record_.changes[covering].key);
      if (names.empty()) model.exists = false;
      else RemoveSubkey(model.content, names);
    }
    UpdateKeyIntended(covering);
    return WriteOpenRecord();
  }
  JournalChange change;
  change.kind = JournalChange::Kind::Key;
  change.key = key;
  switch (RegReadKeyContent(key, change.content)) {
    case RegFound::Found: change.existed = true; break;
    case RegFound::Absent: break;
    case RegFound::Unreadable: return Refuse("无法读取 / cannot read " + key);
  }
  // Too large for a record line: the flat list is kept beside the journal,
  // the record names it.
  if (change.existed) {
    const std::string tree = KeyTreeJson(change.content);
    if (tree.size() > kRecordValueLimit) {
      const std::string notKept = store_.KeepTreeCopy(record_.id, tree, change.backup, change.backupDigest);
      if (!notKept.empty()) return Refuse(notKept);
      change.content = RegKeyContent();
    }
  }
  KeyModel model;
  model.known = removal;
  model.exists = false;
  return Add(std::move(change), std::move(model));
}

bool RecordedCommand::BeforeFileChange(const std::string& path, const IntendedState& intended) {
  if (!ready_) return Refuse(problem_);
  const auto seen = std::find_if(record_.changes.begin(), record_.changes.end(), [&](const JournalChange& c) {
    return c.kind == JournalChange::Kind::File && RegNamesEqual(c.path, path);
  });
  if (seen != record_.changes.end()) {
    seen->intended = IntendedFingerprint(intended);
    return WriteOpenRecord();
  }
  JournalChange change;
  change.kind = JournalChange::Kind::File;
  change.path = path;
  change.intended = IntendedFingerprint(intended);
  if (FileExists(path)) {
    change.existed = true;
    const std::string notKept = store_.KeepBackup(record_.id, path, change.backup, change.backupDigest);
    if (!notKept.empty()) return Refuse(notKept);
  } else if (FolderExists(path)) {
    // Not a file: nothing this journal knows how to keep.
    return Refuse("不是文件 / not a file: " + path);
  }
  return Add(std::move(change));
}

bool RecordedCommand::BeforeFolderCreation(const std::string& path) {
  if (!ready_) return Refuse(problem_);
  JournalChange change;
  change.kind = JournalChange::Kind::Folder;
  change.path = path;
  change.intended = FolderFingerprint();
  return Add(std::move(change));
}

void RecordedCommand::ItemStarted(const std::string& title, const std::string& id) {
  if (std::find(record_.items.begin(), record_.items.end(), title) == record_.items.end())
    record_.items.push_back(title);
  item_ = id;
}
