/*
 * Puts the prefix's start-up sources into a known state for one test and undoes it afterwards. The
 * constructor empties both Run keys and the listed handler keys, points both Startup folder values
 * at freshly made folders, and notes whether .job files already exist. Registry changes go through
 * registry_, so the destructor's Restore puts the set-aside values back. Task files and any
 * folders TaskFile created are tracked separately and deleted by the destructor.
 */
#include "startup/startup_fixture.h"

#include <windows.h>

#include "startup/shell_extensions.h"
#include "startup/startup_entries.h"
#include "support/file_tree.h"
#include "sysaccess/win_text.h"

namespace {

// Keeps everything before the last backslash, so "C:\a\b.txt" gives "C:\a". With no backslash,
// rfind yields npos and the whole string comes back.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

}  // namespace

StartupFixture::StartupFixture() {
  // Leftovers of an earlier run are removed first, so a scan shows only what this test seeds.
  RemoveTestTree(root);
  RemoveTestTree(userFolder);
  for (const char* runKey : {kMachineRunKey, kUserRunKey}) {
    std::vector<std::string> names;
    RegListNames(runKey, names, false);
    for (const auto& name : names) registry_.RemoveValue(runKey, name);
  }
  CreateFolder(userFolder);
  CreateFolder(commonFolder);
  registry_.Text(kUserStartupFolder.key, kUserStartupFolder.value, userFolder);
  registry_.Text(kCommonStartupFolder.key, kCommonStartupFolder.value, commonFolder);
  // Handler keys are enumerated and removed before any test adds its own.
  for (const auto& key : EnumShellExtensions().handlerKeys) registry_.RemoveKey(key);
  std::vector<std::string> paths, names;
  FindFilesByEnding(WindowsFolder() + "\\Tasks", ".job", 0, paths, names);
  // Checked before the test makes task files, so this counts only .job files the fixture did not
  // create.
  foreignTasks_ = !paths.empty();
}

StartupFixture::~StartupFixture() {
  // Files are deleted before folders, since a folder must be empty to be removed. Folders go in
  // reverse, deepest first.
  for (const auto& file : taskFiles_) DeleteFileAt(file);
  for (auto it = taskFolders_.rbegin(); it != taskFolders_.rend(); ++it)
    RemoveDirectoryW(Wide(*it).c_str());
  // Registry values are put back only after the seeded files are gone.
  registry_.Restore();
  RemoveTestTree(root);
  RemoveTestTree(userFolder);
}

void StartupFixture::RunValue(bool machine, const std::string& name, const std::string& command) {
  registry_.Text(machine ? kMachineRunKey : kUserRunKey, name, command);
}

void StartupFixture::File(const std::string& path) {
  CreateFolder(FolderOf(path));
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // A failed create is ignored here; tests check whether the file exists.
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

std::string StartupFixture::HardLinkedEntry(const std::string& name) {
  const std::string linked = userFolder + "\\" + name;
  // The target must exist before CreateHardLinkW can give it a second name.
  File(linkTarget);
  return CreateHardLinkW(Wide(linked).c_str(), Wide(linkTarget).c_str(), nullptr) ? linked : "";
}

void StartupFixture::UserStartupFolderAt(const std::string& folder) {
  registry_.Text(kUserStartupFolder.key, kUserStartupFolder.value, folder);
}

void StartupFixture::CommonStartupFolderAt(const std::string& folder) {
  registry_.Text(kCommonStartupFolder.key, kCommonStartupFolder.value, folder);
}

void StartupFixture::ModuleClass(const std::string& classId, const std::string& modulePath,
                                 bool expandable) {
  const std::string classKey = kClassIdRoot + classId;
  registry_.CreateKey(classKey);
  const std::string serverKey = classKey + "\\InprocServer32";
  if (expandable) {
    RegWriteExpandString(serverKey, "", modulePath);
  } else {
    RegWriteString(serverKey, "", modulePath);
  }
}

std::string StartupFixture::HandlerKey(HandlerParent parent, const std::string& name) {
  // The enum's values 0 to 2 index kContextMenuHandlerParents directly, so their order must match
  // that array.
  return std::string(kContextMenuHandlerParents[static_cast<int>(parent)]) + "\\" + name;
}

void StartupFixture::Handler(HandlerParent parent, const std::string& name,
                             const std::string& classId) {
  const std::string key = HandlerKey(parent, name);
  registry_.CreateKey(key);
  if (!classId.empty()) RegWriteString(key, "", classId);
}

std::string StartupFixture::ModuleFolder() {
  wchar_t path[MAX_PATH] = {};
  // A null module handle gives the path of the running test program.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return FolderOf(Narrow(path));
}

std::string StartupFixture::ModulePath(const std::string& kind) {
  return ModuleFolder() + "\\tavik_startup_" + kind + ".dll";
}

void StartupFixture::Env(const std::string& name, const std::string& value) {
  registry_.Env(name, value);
}

void StartupFixture::MachineEnv(const std::string& name, const std::string& value) {
  registry_.Text(
      "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
      name, value);
}

std::string StartupFixture::TaskFile(const std::string& relative) {
  const std::string path = WindowsFolder() + "\\Tasks\\" + relative;
  // Remember the folders this call creates, deepest last.
  std::vector<std::string> missing;
  // Walks up until it finds a folder that exists. For "tavik_sub\TavikSecond.job" with Tasks
  // present, missing becomes just ...\Tasks\tavik_sub, so existing folders are never recorded or
  // removed.
  for (std::string f = FolderOf(path); !FolderExists(f); f = FolderOf(f)) missing.insert(missing.begin(), f);
  taskFolders_.insert(taskFolders_.end(), missing.begin(), missing.end());
  File(path);
  taskFiles_.push_back(path);
  return path;
}

std::vector<std::string> StartupLayout(const RowHost& host) {
  std::vector<std::string> names;
  for (const auto& name : host.ListControlNames(ResultList::Startup))
    if (name.rfind("hsr", 0) != 0) names.push_back(name);
  return names;
}

std::vector<std::string> RowNames(const StartupSection& section, std::size_t k) {
  return {StartupRowName(section.iconPrefix, k), StartupRowName(section.namePrefix, k),
          StartupRowName(section.pathPrefix, k), StartupRowName(section.buttonPrefix, k)};
}
