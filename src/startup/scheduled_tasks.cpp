#include "startup/scheduled_tasks.h"

#include "sysaccess/change_watch.h"
#include "sysaccess/system.h"

void FindScheduledTasks(std::vector<std::string>& paths, std::vector<std::string>& names) {
  const std::string windowsFolder = WindowsFolder();
  // Without the Windows folder, "\Tasks" would be a folder of the current drive.
  if (windowsFolder.empty()) return;
  FindFilesByEnding(windowsFolder + "\\Tasks", ".job", 0, paths, names);
}

bool RemoveScheduledTask(const std::string& path) {
  // The task goes by its file's name, as the start-up page lists it.
  NoteChangeItem(path, path.substr(path.rfind('\\') + 1));
  return static_cast<bool>(DeleteFileAt(path));
}
