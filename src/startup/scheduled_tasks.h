#pragma once
// The XP family's scheduled tasks: .job files at any depth under the Tasks
// folder of the Windows folder.
#include <string>
#include <vector>

// Appends each task file's full path and its name without extension.
void FindScheduledTasks(std::vector<std::string>& paths, std::vector<std::string>& names);

// Deletes the task file. True when it is absent afterwards.
bool RemoveScheduledTask(const std::string& path);
