#include "startup/shell_extensions.h"

#include "core/startup_rules.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

const char* const kContextMenuHandlerParents[3] = {
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\*\\shellex\\ContextMenuHandlers",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\AllFilesystemObjects\\shellex\\ContextMenuHandlers",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Folder\\shellex\\ContextMenuHandlers",
};

namespace {

// The registered module of a class; "" when the class or its path is missing.
std::string ModuleOfClass(const std::string& classId) {
  if (classId.empty()) return std::string();
  const std::string classKey = kClassIdRoot + classId;
  if (!RegKeyExists(classKey)) return std::string();
  const std::string serverKey = classKey + "\\InprocServer32";
  std::string path;
  RegReadString(serverKey, "", path);
  if (path.empty()) RegReadExpandString(serverKey, "", path);
  if (path.empty()) return std::string();
  std::string expanded;
  ExpandLeadingEnvVar(path, expanded);
  return expanded;
}

}  // namespace

ShellExtensionLists EnumShellExtensions() {
  ShellExtensionLists found;
  for (const char* parent : kContextMenuHandlerParents) {
    std::vector<std::string> handlers;
    if (!RegListNames(parent, handlers, true)) continue;
    for (const auto& handler : handlers) {
      const std::string handlerKey = std::string(parent) + "\\" + handler;
      std::string classId;
      RegReadString(handlerKey, "", classId);
      const std::string module = ModuleOfClass(classId);
      if (module.empty()) continue;
      FileVersionStrings version;
      if (!ReadVersionStrings(module, version, "")) continue;
      if (!IsListedMaker(version.CompanyName)) continue;
      found.displayNames.push_back(ShellExtensionDisplayName(module, version.CompanyName));
      found.modulePaths.push_back(module);
      found.handlerKeys.push_back(handlerKey);
    }
  }
  return found;
}

bool RemoveShellExtension(const std::string& handlerKey) {
  NoteChangeItem(handlerKey);
  return RegRemoveKey(handlerKey) || !RegKeyExists(handlerKey);
}
