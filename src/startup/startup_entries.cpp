#include "startup/startup_entries.h"

#include <algorithm>
#include <optional>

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

std::string StartupFileShapeText(FileShape shape) {
  switch (shape) {
    case FileShape::Plain:
    case FileShape::Absent: return "";
    case FileShape::SeveralNames:
      return "文件有多个名称(硬链接),未删除 / the file has more than one name (a hard link); not removed";
    case FileShape::Link:
      return "该项是链接(重解析点),未删除 / it is a link (reparse point); not removed";
    case FileShape::Folder: return "该项是文件夹,未删除 / it is a folder; not removed";
    case FileShape::Unreadable: break;
  }
  return "无法检查该文件,未删除 / the file cannot be examined; not removed";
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

// Why a removal of one listed file did not take it ("" when it is gone).
std::string RemovalProblem(const FileRemoval& removal) {
  const std::string shape = StartupFileShapeText(removal.shape);
  if (!shape.empty()) return shape;
  switch (removal.result.kind()) {
    case CallResult::Kind::Done: return "";
    case CallResult::Kind::NotRecorded: {
      // The journal's own words say why (a hard link it will not copy, a
      // journal that cannot be kept).
      const std::string why = ChangeRefusal();
      return "更改无法记录,未删除 / the change could not be recorded, so the file was not removed" +
             (why.empty() ? std::string() : ": " + why);
    }
    case CallResult::Kind::Failed: break;
  }
  return "无法删除(错误 " + std::to_string(removal.result.code()) +
         ") / the file cannot be removed (Windows error " + std::to_string(removal.result.code()) + ")";
}

// Removes the one file name lists directly in a Startup folder; "" when it is
// gone, else why not.
std::string RemoveListedFile(const StartupFolderSource& source, const std::string& folder,
                             const std::string& name) {
  // The user's own settings name this folder: only the user's own profile is
  // theirs, and it is held unchanged while the file goes, so no folder on the
  // way can be swapped for a link meanwhile.
  std::optional<HeldPerUserFolder> held;
  if (&source == &kUserStartupFolder) {
    held.emplace(folder);
    if (!held->trusted()) return PlaceVerdictText(held->verdict());
  } else {
    const std::string refusal = StartupFolderRefusal(source, folder);
    if (!refusal.empty()) return refusal;
  }
  return RemovalProblem(RemoveFileDirectlyIn(folder, name));
}

EntryRemoval RemoveNamedEntry(const std::string& name, const std::string& onlySource) {
  NoteChangeItem(name);
  for (const char* runKey : kRunKeys)
    if (Takes(onlySource, runKey) && Contains(RunValueNames(runKey), name))
      RegRemoveValue(runKey, name);
  EntryRemoval removal;
  for (const StartupFolderSource* source : kFolderSources) {
    const std::string folder = StartupFolderPath(*source);
    if (folder.empty() || !Takes(onlySource, folder) || !Contains(ListFolderFiles(folder), name))
      continue;
    const std::string problem = RemoveListedFile(*source, folder, name);
    if (!problem.empty()) removal.problems.push_back(folder + "\\" + name + "：" + problem);
  }
  removal.gone = removal.problems.empty() && !EntryPresentIn(name, onlySource);
  return removal;
}

}  // namespace

EntryRemoval RemoveStartupEntry(const std::string& name) { return RemoveNamedEntry(name, ""); }

EntryRemoval RemoveStartupEntryFrom(const std::string& name, const std::string& source) {
  return source.empty() ? EntryRemoval() : RemoveNamedEntry(name, source);
}

bool StartupEntryPresent(const std::string& name) { return EntryPresentIn(name, ""); }
