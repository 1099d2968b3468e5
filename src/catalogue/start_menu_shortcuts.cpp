#include "catalogue/start_menu_shortcuts.h"

#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

std::string BackupFolder() { return WindowsFolder() + kShortcutBackupSuffix; }

}  // namespace

std::string CommonStartMenuFolder() {
  std::string folder;
  RegReadString(kShellFoldersKey, kCommonStartMenuValue, folder);
  return folder;
}

bool BackUpStartMenuShortcut(const std::string& fileName) {
  const std::string folder = CommonStartMenuFolder();
  if (folder.empty()) return false;
  const std::string shortcut = folder + "\\" + fileName;
  if (!FileExists(shortcut)) return true;
  CreateFolder(BackupFolder());
  // A shortcut whose backup cannot be written is kept, so the revert can
  // always bring back what the optimise took away.
  if (!CopyFileTo(shortcut, BackupFolder() + "\\" + fileName, true)) return false;
  return DeleteFileAt(shortcut);
}

bool CopyBackStartMenuShortcut(const std::string& fileName) {
  const std::string folder = CommonStartMenuFolder();
  if (folder.empty()) return false;
  const std::string shortcut = folder + "\\" + fileName;
  if (FileExists(shortcut)) return true;
  const std::string backup = BackupFolder() + "\\" + fileName;
  if (!CopyFileTo(backup, shortcut, true)) return false;
  DeleteFileAt(backup);
  return true;
}
