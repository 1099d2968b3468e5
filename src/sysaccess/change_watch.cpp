#include "sysaccess/change_watch.h"

namespace {

ChangeWatcher* g_watcher = nullptr;
// The watcher records by reading and copying through this same layer; what
// it does itself is not a change to record.
bool g_insideWatcher = false;

std::string g_refusal;

template <typename Call>
bool Ask(Call call) {
  if (g_watcher == nullptr || g_insideWatcher) return true;
  g_insideWatcher = true;
  const bool recorded = call(*g_watcher);
  g_insideWatcher = false;
  g_refusal = recorded ? std::string() : g_watcher->Refusal();
  return recorded;
}

}  // namespace

void WatchChanges(ChangeWatcher* watcher) { g_watcher = watcher; }

bool ChangesAreWatched() { return g_watcher != nullptr && !g_insideWatcher; }

bool NoteValueChange(const std::string& key, const std::string& valueName,
                     const IntendedState& intended) {
  return Ask([&](ChangeWatcher& w) { return w.BeforeValueChange(key, valueName, intended); });
}
bool NoteKeyChange(const std::string& key, const IntendedState& intended) {
  return Ask([&](ChangeWatcher& w) { return w.BeforeKeyChange(key, intended); });
}
bool NoteFileChange(const std::string& path, const IntendedState& intended) {
  return Ask([&](ChangeWatcher& w) { return w.BeforeFileChange(path, intended); });
}
bool NoteFolderCreation(const std::string& path) {
  return Ask([&](ChangeWatcher& w) { return w.BeforeFolderCreation(path); });
}
void NoteChangeItem(const std::string& title, const std::string& id) {
  Ask([&](ChangeWatcher& w) {
    w.ItemStarted(title, id.empty() ? title : id);
    return true;
  });
}

std::string ChangeRefusal() { return g_refusal; }
