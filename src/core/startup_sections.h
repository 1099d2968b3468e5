#pragma once
// The three sections of the start-up list and the names of their rows. Each
// section numbers its rows from 201; row k of a section belongs to entry k of
// that section's list.
#include <cstddef>
#include <string>

struct StartupSection {
  const char* iconPrefix;
  const char* namePrefix;
  const char* pathPrefix;
  const char* buttonPrefix;
};

// Run keys and Startup folders.
extern const StartupSection kClassicSection;
// Scheduled-task files (XP family).
extern const StartupSection kTaskSection;
// Context-menu modules of other makers.
extern const StartupSection kShellExtensionSection;

constexpr int kFirstStartupRowNumber = 201;

// prefix + (201 + index).
std::string StartupRowName(const char* prefix, std::size_t index);
