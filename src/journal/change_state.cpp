#include "journal/change_state.h"

#include "journal/journal_store.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_content.h"
#include "sysaccess/system.h"

std::string FingerprintNow(const JournalChange& c) {
  switch (c.kind) {
    case JournalChange::Kind::Value: {
      std::uint32_t type = 0;
      std::string data;
      switch (RegReadValueAnyType(c.key, c.valueName, type, data)) {
        case RegFound::Found: return ValueFingerprint(type, data);
        case RegFound::Absent: return AbsentFingerprint();
        case RegFound::Unreadable: return "";
      }
      return "";
    }
    case JournalChange::Kind::Key: {
      RegKeyContent content;
      switch (RegReadKeyContent(c.key, content)) {
        case RegFound::Found: return KeyFingerprint(content);
        case RegFound::Absent: return AbsentFingerprint();
        case RegFound::Unreadable: return "";
      }
      return "";
    }
    case JournalChange::Kind::File: {
      std::string bytes;
      switch (ReadWholeFile(c.path, bytes)) {
        case FileFound::Found: return FileFingerprint(bytes);
        case FileFound::Absent: return FolderExists(c.path) ? "" : AbsentFingerprint();
        case FileFound::Unreadable: return "";
      }
      return "";
    }
    case JournalChange::Kind::Folder:
      if (FolderExists(c.path)) return FolderFingerprint();
      return FileExists(c.path) ? "" : AbsentFingerprint();
  }
  return "";
}

std::string FingerprintBefore(const JournalChange& c, const JournalStore& store) {
  if (c.kind != JournalChange::Kind::File || !c.existed) return BeforeFingerprint(c);
  std::string bytes;
  return store.ReadBackup(c.backup, bytes) ? FileFingerprint(bytes) : "";
}

bool PutBack(const JournalChange& c, const JournalStore& store) {
  switch (c.kind) {
    case JournalChange::Kind::Value:
      if (c.existed) return RegWriteTypedString(c.key, c.valueName, c.type, c.data);
      return RegRemoveValue(c.key, c.valueName) || RegValueAbsent(c.key, c.valueName);
    case JournalChange::Kind::Key:
      if (c.existed) return RegWriteKeyContent(c.key, c.content);
      return RegRemoveKey(c.key) || RegKeyAbsent(c.key);
    case JournalChange::Kind::File:
      if (!c.existed) return DeleteFileAt(c.path);
      return store.CopyBackupTo(c.backup, c.path);
    case JournalChange::Kind::Folder:
      return RemoveEmptyFolder(c.path);
  }
  return false;
}
