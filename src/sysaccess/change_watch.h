#pragma once
// The one place told before this program changes the registry or a file, so
// that what was there can be recorded first (the journal). The registry and
// file functions of this layer call the Note functions before each change;
// a watcher that cannot record refuses, and the change is then not made:
// the changing call hands back CallResult::NotRecorded (call_result.h).
// Without a watcher every Note function says yes.
#include <cstdint>
#include <string>
#include <utility>

// What a change is about to leave where it happens, recorded before it is
// made: a command stopped halfway is then judged by what it wrote, not by
// whatever stands there when it is filed.
struct IntendedState {
  enum class Kind {
    Unknown,      // a tool's writes, which cannot be foreseen
    Absent,       // a removal
    Value,        // a registry value: type and data
    Fingerprint,  // a file or folder: its fingerprint (core/journal_record.h)
  };
  Kind kind = Kind::Unknown;
  std::uint32_t type = 0;
  std::string data;         // Value
  std::string fingerprint;  // Fingerprint

  static IntendedState Removal() { return {Kind::Absent, 0, "", ""}; }
  static IntendedState ValueOf(std::uint32_t type, std::string data) {
    return {Kind::Value, type, std::move(data), ""};
  }
  static IntendedState Print(std::string fingerprint) {
    return fingerprint.empty() ? IntendedState() : IntendedState{Kind::Fingerprint, 0, "", std::move(fingerprint)};
  }
};

class ChangeWatcher {
 public:
  virtual ~ChangeWatcher() = default;
  // A value is about to be written or removed (its key may be created).
  virtual bool BeforeValueChange(const std::string& key, const std::string& valueName,
                                 const IntendedState& intended) = 0;
  // A key's whole tree is about to change: removed, or written by a tool.
  virtual bool BeforeKeyChange(const std::string& key, const IntendedState& intended) = 0;
  // A file is about to be written, replaced or deleted.
  virtual bool BeforeFileChange(const std::string& path, const IntendedState& intended) = 0;
  // A folder is about to be created.
  virtual bool BeforeFolderCreation(const std::string& path) = 0;
  // What the following changes belong to: the item's title as the user
  // reads it ("c25 (开启自动刷新)", a service's name) and its id as a
  // command names it ("c25", the service's key name, the entry's name).
  virtual void ItemStarted(const std::string& title, const std::string& id) = 0;
  // Why the change it refused last was refused, in words for the user; ""
  // when it gives none.
  virtual std::string Refusal() const { return ""; }
};

// Installs the watcher for the changes that follow; nullptr removes it.
void WatchChanges(ChangeWatcher* watcher);
// Whether a change now would be recorded: what it is about to leave need only
// be worked out then (reading a source file, copying bytes).
bool ChangesAreWatched();

bool NoteValueChange(const std::string& key, const std::string& valueName,
                     const IntendedState& intended = IntendedState());
bool NoteKeyChange(const std::string& key, const IntendedState& intended = IntendedState());
bool NoteFileChange(const std::string& path, const IntendedState& intended = IntendedState());
bool NoteFolderCreation(const std::string& path);
// id "": the title is the item's id as well.
void NoteChangeItem(const std::string& title, const std::string& id = std::string());
// Why the watcher refused the change a Note function last said no to ("" when
// the last one said yes, or gave no reason): for the message of a change that
// comes back NotRecorded.
std::string ChangeRefusal();
