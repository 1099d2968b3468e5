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

CallResult BackUpStartMenuShortcut(const std::string& fileName) {
  const std::string folder = CommonStartMenuFolder();
  if (folder.empty()) return CallResult::Failed(0);
  const std::string shortcut = folder + "\\" + fileName;
  if (!FileExists(shortcut)) return CallResult::Done();
  // A backup folder that cannot be made fails the copy into it, with its reason.
  CreateFolder(BackupFolder());
  // A shortcut whose backup cannot be written is kept, so the revert can
  // always bring back what the optimise took away.
  const CallResult copied = CopyFileTo(shortcut, BackupFolder() + "\\" + fileName, true);
  if (!copied) return copied;
  return DeleteFileAt(shortcut);
}

CallResult CopyBackStartMenuShortcut(const std::string& fileName) {
  const std::string folder = CommonStartMenuFolder();
  if (folder.empty()) return CallResult::Failed(0);
  const std::string shortcut = folder + "\\" + fileName;
  if (FileExists(shortcut)) return CallResult::Done();
  const std::string backup = BackupFolder() + "\\" + fileName;
  const CallResult copied = CopyFileTo(backup, shortcut, true);
  if (!copied) return copied;
  DeleteFileAt(backup);
  return CallResult::Done();
}
