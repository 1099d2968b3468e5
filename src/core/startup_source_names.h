#pragma once
// Where a start-up entry lives, by a name that means the same on every
// machine: a profile names "user-startup" where the scan shows a folder
// holding one user's name. Pure: src/startup turns a name into the place it
// means on this machine.
#include <string>
#include <vector>

enum class StartupSourceKind {
  MachineRun,      // hklm-run
  UserRun,         // hkcu-run
  MachineRun32,    // hklm-run-32: the 32-bit programs' Run key of 64-bit Windows
  CommonStartup,   // common-startup
  UserStartup,     // user-startup
  Tasks,           // tasks: the XP family's scheduled tasks folder
  FilesMenu,       // context-menu-files: handlers for all files
  ObjectsMenu,     // context-menu-objects: handlers for all file-system objects
  FoldersMenu,     // context-menu-folders: handlers for folders
};

struct StartupSourceName {
  const char* word;
  StartupSourceKind kind;
  const char* meaning;  // for the docs and refusals
};

// Every name, in the order of the docs.
const std::vector<StartupSourceName>& StartupSourceNames();
// The name spelt exactly so (letter case ignored); nullptr for any other word.
const StartupSourceName* FindStartupSourceName(const std::string& word);
// "hklm-run, hkcu-run, ...": the names joined for a refusal.
std::string StartupSourceWords();

// Whether two sources are the same place as Windows compares them: ASCII
// letter case ignored, a trailing backslash ignored, and HKLM / HKCU taken
// for the root keys they abbreviate.
bool SameStartupSource(const std::string& a, const std::string& b);
