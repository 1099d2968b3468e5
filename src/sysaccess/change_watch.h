#pragma once
// The one place told before this program changes the registry or a file, so
// that what was there can be recorded first (the journal). The registry and
// file functions of this layer call the Note functions before each change;
// a watcher that cannot record refuses, and the change is then not made.
// Without a watcher every Note function says yes.
#include <string>

class ChangeWatcher {
 public:
  virtual ~ChangeWatcher() = default;
  // A value is about to be written or removed (its key may be created).
  virtual bool BeforeValueChange(const std::string& key, const std::string& valueName) = 0;
  // A key's whole tree is about to change: removed, or written by a tool.
  virtual bool BeforeKeyChange(const std::string& key) = 0;
  // A file is about to be written, replaced or deleted.
  virtual bool BeforeFileChange(const std::string& path) = 0;
  // A folder is about to be created.
  virtual bool BeforeFolderCreation(const std::string& path) = 0;
  // What the following changes belong to (an item's title, a service's name).
  virtual void ItemStarted(const std::string& title) = 0;
};

// Installs the watcher for the changes that follow; nullptr removes it.
void WatchChanges(ChangeWatcher* watcher);

bool NoteValueChange(const std::string& key, const std::string& valueName);
bool NoteKeyChange(const std::string& key);
bool NoteFileChange(const std::string& path);
bool NoteFolderCreation(const std::string& path);
void NoteChangeItem(const std::string& title);

// The Windows error code a refused change leaves (ERROR_WRITE_FAULT, "the
// system cannot write"): the journal could not record it first.
constexpr unsigned long kChangeNotRecorded = 29;
