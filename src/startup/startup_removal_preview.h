#pragma once
// What the removal of a classic start-up entry would take away, read before
// anything is removed: the Run values of that name with their data, and the
// Startup-folder files of that name.
#include <string>
#include <vector>

#include "catalogue/action_preview.h"

// RemoveValue steps for the Run values named name, a RemoveFile step for the
// file of that name a Startup folder lists directly in it, exactly what the
// removal takes: never a file in a subfolder, and not a file the removal
// refuses (its folder refused by StartupFolderRefusal, or the file not a
// plain file with one name). Empty when nothing has that name.
std::vector<PreviewStep> PreviewStartupEntryRemoval(const std::string& name);

// One line per Startup-folder file of that name the removal refuses: the
// file's path, "：" and the cause.
std::vector<std::string> StartupRemovalRefusals(const std::string& name);
