#include "journal/change_state.h"

#include <memory>

#include "core/per_user_place.h"
#include "core/reg_key_tree.h"
#include "core/registry_path.h"
#include "journal/journal_store.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_accounts.h"
#include "sysaccess/registry_content.h"
#include "sysaccess/reparse_points.h"
#include "sysaccess/system.h"

namespace {

// A put-back that is done when its place is gone afterwards, whatever the
// removal answered (a value or key someone removed meanwhile).
CallResult GoneAfter(const CallResult& removal, bool absentNow) {
  return removal || !absentNow ? removal : CallResult::Done();
}

// Whether path lies in the folder that holds the users' profiles.
bool AmongProfiles(const std::string& path) {
  const std::string profile = OwnProfileFolder();
  const auto cut = profile.rfind('\\');
  if (cut == std::string::npos || cut < 3) return false;
  const std::string profiles = AsciiUpper(profile.substr(0, cut + 1));
  return AsciiUpper(path).compare(0, profiles.size(), profiles) == 0;
}

}  // namespace

std::string ReadRegistryPlace(const JournalChange& c, std::optional<RegKeyContent>& place) {
  place.reset();
  // An account whose keys are not loaded holds what it holds: its place is
  // not absent, it cannot be read now.
  if (!RegAccountNotLoaded(c.key).empty()) return "";
  if (RegKeyLeadsElsewhere(c.key)) return ElsewhereFingerprint();
  place = RegKeyContent();
  RegFound found;
  if (c.kind == JournalChange::Kind::Value) {
    RegValueData value{c.valueName, 0, ""};
    found = RegReadValueAnyType(c.key, c.valueName, value.type, value.data);
    if (found == RegFound::Found) place->values.push_back(std::move(value));
    if (found == RegFound::Absent) found = RegFound::Found;  // a key without the value
  } else {
    found = RegReadKeyContent(c.key, *place);
  }
  if (found == RegFound::Found) return RegistryPlaceFingerprint(c, place);
  place.reset();
  return found == RegFound::Absent ? AbsentFingerprint() : "";
}

std::string FingerprintNow(const JournalChange& c) {
  std::optional<RegKeyContent> place;
  switch (c.kind) {
    case JournalChange::Kind::Value:
    case JournalChange::Kind::Key:
      return ReadRegistryPlace(c, place);
    case JournalChange::Kind::File: {
      // Read in pieces: a huge file placed there is fingerprinted, not loaded.
      const std::string now = FingerprintOfFile(c.path);
      if (!now.empty()) return now;
      return FileExists(c.path) || FolderExists(c.path) ? "" : AbsentFingerprint();
    }
    case JournalChange::Kind::Folder:
      if (FolderExists(c.path)) return FolderFingerprint();
      return FileExists(c.path) ? "" : AbsentFingerprint();
  }
  return "";
}

void NoteLeft(JournalChange& c) {
  c.leftKnown = false;
  if (c.kind != JournalChange::Kind::Value) {
    c.after = FingerprintNow(c);
    return;
  }
  std::optional<RegKeyContent> place;
  c.after = ReadRegistryPlace(c, place);
  const RegValueData* value = place ? ValueNamed(&*place, c.valueName) : nullptr;
  if (value == nullptr || value->data.size() > kLeftDataLimit) return;
  c.leftKnown = true;
  c.leftType = value->type;
  c.leftData = value->data;
}

std::string FingerprintLeftByInterrupted(const JournalChange& c, const JournalStore& store) {
  if (c.intended.empty()) return FingerprintNow(c);
  // A key tree is made, or removed, one key and one value at a time: stopped
  // part way, the command leaves a tree between what was there and what it
  // was writing. Such a tree is the command's own; a value of another name or
  // other data is someone else's, and makes it changed since.
  const bool removal = c.intended == AbsentFingerprint();
  if (c.kind == JournalChange::Kind::Key && (c.hasIntendedTree || removal)) {
    std::optional<RegKeyContent> place;  // none: absent, unreadable or behind a link
    const std::string now = ReadRegistryPlace(c, place);
    if (now == AbsentFingerprint()) return now;
    // A tree whose kept copy cannot be read is judged by the intended state alone.
    RegKeyContent before;
    const bool known = !c.KeepsTreeCopy() || store.ReadKeptTree(c, before);
    const RegKeyContent* was = !c.existed ? nullptr : c.KeepsTreeCopy() ? &before : &c.content;
    if (place && known && KeyLiesBetween(*place, was, c.hasIntendedTree ? &c.intendedTree : nullptr))
      return now;
  }
  return c.intended;
}

std::string FingerprintBefore(const JournalChange& c, const JournalStore& store) {
  if (c.KeepsValueCopy()) return store.KeptValueFingerprint(c);
  if (c.KeepsTreeCopy()) return store.KeptTreeFingerprint(c);
  if (c.kind != JournalChange::Kind::File || !c.existed) return BeforeFingerprint(c);
  return store.BackupFingerprint(c.backup);
}

bool LeftAsFound(const JournalChange& c, const std::string& after, const JournalStore& store) {
  return !after.empty() && after == FingerprintBefore(c, store);
}

std::string DescribeWriteFailure(const CallResult& call) {
  if (call) return "";
  if (call.kind() == CallResult::Kind::Failed && call.code() == kRegistryLinkRefused)
    return std::string("注册表链接,未跟随,未写入 / ") + kRegistryLinkRefusedText + ", nothing written";
  // The system's code names the cause (5: access denied, 145: a folder not empty).
  if (call.code() == 0) return "未能写入 / could not be written";
  const std::string code = std::to_string(call.code());
  return "未能写入 (Windows 错误 " + code + ") / could not be written (Windows error " + code + ")";
}

namespace {

// A file among the users' profiles is put back only inside this account's
// own, held so that no folder on the way turns into a link meanwhile.
std::unique_ptr<HeldPerUserFolder> HoldProfileFolder(const JournalChange& c) {
  if (c.kind != JournalChange::Kind::File || !AmongProfiles(c.path)) return nullptr;
  return std::make_unique<HeldPerUserFolder>(c.path.substr(0, c.path.rfind('\\')));
}

std::string Refusal(const JournalChange& c, const JournalStore& store, const HeldPerUserFolder* held) {
  switch (c.kind) {
    case JournalChange::Kind::Value:
    case JournalChange::Kind::Key: {
      const std::string account = RegAccountNotLoaded(c.key);
      if (!account.empty())
        return "账户 " + account + " 的注册表未加载,未写入 / the keys of account " + account +
               " are not loaded, so nothing was written; run tavikc undo --all-users (it loads them), "
               "or undo again while that user is signed in";
      // The layer refuses every change there: named before anything is written.
      if (RegKeyLeadsElsewhere(c.key)) return DescribeWriteFailure(CallResult::Failed(kRegistryLinkRefused));
      return c.KeepsRegistryCopy() ? store.KeptCopyRefusal(c) : "";
    }
    case JournalChange::Kind::File: {
      if (held != nullptr && !held->trusted())
        return PlaceVerdictText(held->verdict()) + " / not inside this account's own profile: " + c.path;
      const std::string copy = c.existed ? store.KeptCopyRefusal(c) : "";
      if (!copy.empty()) return copy;
      const PathWay way = CheckPathWay(c.path);
      return way == PathWay::Plain ? "" : DescribePathWay(way);
    }
    case JournalChange::Kind::Folder:
      return "";
  }
  return "";
}

}  // namespace

std::string PutBackRefusal(const JournalChange& c, const JournalStore& store) {
  const std::unique_ptr<HeldPerUserFolder> held = HoldProfileFolder(c);
  return Refusal(c, store, held.get());
}

std::string PutBack(const JournalChange& c, const JournalStore& store) {
  const std::unique_ptr<HeldPerUserFolder> held = HoldProfileFolder(c);
  const std::string refused = Refusal(c, store, held.get());
  if (!refused.empty()) return refused;
  switch (c.kind) {
    case JournalChange::Kind::Value: {
      if (c.KeepsValueCopy()) {
        std::string kept;
        if (!store.ReadKeptValue(c, kept)) {
          const std::string why = store.KeptCopyRefusal(c);
          return why.empty() ? "无法读取副本 / the kept copy cannot be read: " + c.backup : why;
        }
        return DescribeWriteFailure(RegWriteTypedString(c.key, c.valueName, c.type, kept));
      }
      if (c.existed) return DescribeWriteFailure(RegWriteTypedString(c.key, c.valueName, c.type, c.data));
      const CallResult removed = RegRemoveValue(c.key, c.valueName);
      return DescribeWriteFailure(GoneAfter(removed, RegValueAbsent(c.key, c.valueName)));
    }
    case JournalChange::Kind::Key: {
      if (c.KeepsTreeCopy()) {
        RegKeyContent kept;
        if (!store.ReadKeptTree(c, kept)) {
          const std::string why = store.KeptCopyRefusal(c);
          return why.empty() ? "无法读取副本 / the kept copy cannot be read: " + c.backup : why;
        }
        return DescribeWriteFailure(RegWriteKeyContent(c.key, kept));
      }
      if (c.existed) return DescribeWriteFailure(RegWriteKeyContent(c.key, c.content));
      const CallResult removed = RegRemoveKey(c.key);
      return DescribeWriteFailure(GoneAfter(removed, RegKeyAbsent(c.key)));
    }
    case JournalChange::Kind::File:
      return DescribeWriteFailure(c.existed ? store.CopyKeptBack(c) : DeleteFileAt(c.path));
    case JournalChange::Kind::Folder:
      return DescribeWriteFailure(RemoveEmptyFolder(c.path));
  }
  return DescribeWriteFailure(CallResult::Failed(0));
}
