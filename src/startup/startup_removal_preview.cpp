// Reads the same sources RemoveStartupEntry removes from, in the same order.
#include "startup/startup_removal_preview.h"

#include <algorithm>

#include "startup/startup_entries.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

// Exact, case-sensitive match of whole names.
bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What the removal would do with the Startup-folder files named name: the
// files it would delete, and the ones it would refuse with why.
struct FolderFiles {
  std::vector<std::string> removed;
  std::vector<std::string> refusals;
};

// The user's Startup folder is checked before the common one. A folder without a path, or one that
// does not list the name directly, is skipped. A folder refusal wins over the file's shape;
// otherwise a non-empty shape text refuses the file. Only a Plain file with no cause is listed for
// removal.
FolderFiles StartupFolderFiles(const std::string& name) {
  FolderFiles files;
  for (const StartupFolderSource* source : {&kUserStartupFolder, &kCommonStartupFolder}) {
    const std::string folder = StartupFolderPath(*source);
    if (folder.empty() || !Lists(ListFolderFiles(folder), name)) continue;
    const std::string path = folder + "\\" + name;
    std::string cause = StartupFolderRefusal(*source, folder);
    // A refused folder's file is never examined; Unreadable only fills the variable, since the
    // cause is already set.
    const FileShape shape = cause.empty() ? ExamineFileDirectlyIn(folder, name) : FileShape::Unreadable;
    if (cause.empty()) cause = StartupFileShapeText(shape);
    if (!cause.empty()) {
      files.refusals.push_back(path + "：" + cause);
    } else if (shape == FileShape::Plain) {
      files.removed.push_back(path);
    }
  }
  return files;
}

}  // namespace

std::vector<PreviewStep> PreviewStartupEntryRemoval(const std::string& name) {
  std::vector<PreviewStep> steps;
  // The machine Run key comes before the user's. A key adds a step only when it has a value of
  // exactly that name.
  for (const char* runKey : {kMachineRunKey, kUserRunKey}) {
    std::vector<std::string> values;
    RegListNames(runKey, values, false);
    if (!Lists(values, name)) continue;
    PreviewStep step;
    step.kind = PreviewStep::Kind::RemoveValue;
    step.key = runKey;
    step.value = name;
    step.present = true;
    step.current = DescribeRegistryValue(runKey, name);
    steps.push_back(step);
  }
  // The folder files follow the Run values. StartupRemovalRefusals reads the folders again on its
  // own, so the two calls may see different states.
  for (const std::string& path : StartupFolderFiles(name).removed) {
    PreviewStep step;
    step.kind = PreviewStep::Kind::RemoveFile;
    step.target = path;
    step.present = true;
    steps.push_back(step);
  }
  return steps;
}

std::vector<std::string> StartupRemovalRefusals(const std::string& name) {
  return StartupFolderFiles(name).refusals;
}
