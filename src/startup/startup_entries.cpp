#include "startup/startup_entries.h"

#include <algorithm>

#include "core/startup_rules.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/registry.h"
#include "sysaccess/reparse_points.h"
#include "sysaccess/system.h"

const StartupFolderSource kUserStartupFolder{
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
    "Startup"};
const StartupFolderSource kCommonStartupFolder{
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
    "Common Startup"};

namespace {

const char* const kRunKeys[] = {kMachineRunKey, kUserRunKey};
const StartupFolderSource* const kFolderSources[] = {&kUserStartupFolder, &kCommonStartupFolder};

std::vector<std::string> RunValueNames(const char* runKey) {
  std::vector<std::string> names;
  RegListNames(runKey, names, false);
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string StartupFolderPath(const StartupFolderSource& source) {
  std::string folder;
  RegReadString(source.key, source.value, folder);
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty() || !FolderExists(folder)) return std::string();
  return folder;
}

void EnumStartupEntries(std::vector<std::string>& names, std::vector<std::string>& commands,
                        std::vector<std::string>* sources) {
  const std::string windowsFolder = WindowsFolder();
  for (const char* runKey : kRunKeys) {
    for (const auto& valueName : RunValueNames(runKey)) {
      std::string command;
      RegReadString(runKey, valueName, command);
      // Shown as such, never read whole: no value of the user's ends the scan.
      if (command.empty() && RegValueTooLarge(runKey, valueName)) command = kTooLargeValueText;
      if (IsInputMethodCommand(command, windowsFolder)) continue;
      names.push_back(valueName);
      commands.push_back(command);
      if (sources != nullptr) sources->push_back(runKey);
    }
  }
  for (const StartupFolderSource* source : kFolderSources) {
    const std::string folder = StartupFolderPath(*source);
    if (folder.empty()) continue;
    for (const auto& file : ListFolderFiles(folder)) {
      names.push_back(file);
      commands.push_back(folder + "\\" + file);
      if (sources != nullptr) sources->push_back(folder);
    }
  }
}

std::string StartupFolderRefusal(const StartupFolderSource& source, const std::string& folder) {
  if (&source == &kUserStartupFolder) return PlaceVerdictText(HeldPerUserFolder(folder).verdict());
  // The common folder is named in HKEY_LOCAL_MACHINE, which only
  // administrators change; only a link in its own place is refused.
  return IsReparsePoint(folder) ? PlaceVerdictText(PlaceVerdict::ReparsePointOnTheWay)
                                : std::string();
}

namespace {

// A source an entry is taken from: every one when onlySource is "", else the
// Run key or folder of that exact name.
bool Takes(const std::string& onlySource, const std::string& source) {
  return onlySource.empty() || onlySource == source;
}

bool EntryPresentIn(const std::string& name, const std::string& onlySource) {
  for (const char* runKey : kRunKeys)
    if (Takes(onlySource, runKey) && Contains(RunValueNames(runKey), name)) return true;
  for (const StartupFolderSource* source : kFolderSources) {
    const std::string folder = StartupFolderPath(*source);
    if (!folder.empty() && Takes(onlySource, folder) && Contains(ListFolderFiles(folder), name))
      return true;
  }
  return false;
}

bool RemoveNamedEntry(const std::string& name, const std::string& onlySource) {
  NoteChangeItem(name);
  for (const char* runKey : kRunKeys)
    if (Takes(onlySource, runKey) && Contains(RunValueNames(runKey), name))
      RegRemoveValue(runKey, name);
  bool refused = false;
  for (const StartupFolderSource* source : kFolderSources) {
    const std::string folder = StartupFolderPath(*source);
    if (folder.empty() || !Takes(onlySource, folder) || !Contains(ListFolderFiles(folder), name))
      continue;
    if (source == &kUserStartupFolder) {
      // The user's own settings name this folder: a walk of it deletes, with
      // administrator rights, whatever it leads to. Only the user's own
      // profile is theirs, and it is held unchanged while the walk runs.
      const HeldPerUserFolder held(folder);
      if (!held.trusted()) {
        refused = true;
        continue;
      }
      DeleteNamedFiles(folder, name);
    } else if (StartupFolderRefusal(*source, folder).empty()) {
      DeleteNamedFiles(folder, name);
    } else {
      refused = true;
    }
  }
  return !refused && !EntryPresentIn(name, onlySource);
}

}  // namespace

bool RemoveStartupEntry(const std::string& name) { return RemoveNamedEntry(name, ""); }

bool RemoveStartupEntryFrom(const std::string& name, const std::string& source) {
  return !source.empty() && RemoveNamedEntry(name, source);
}

bool StartupEntryPresent(const std::string& name) { return EntryPresentIn(name, ""); }
