#pragma once
// Where this elevated program takes its libraries from: never from its own
// folder (a downloads folder, where anyone may have placed a DLL).
#include <string>
#include <vector>

// Run first thing in the program: from here on only the system folder is
// searched for libraries loaded by name, where the system offers that
// (SetDefaultDllDirectories); older systems lose the current folder from the
// search, and on every system the libraries that the system's own DLLs load
// later by name are loaded now from the system folder by full path, so that
// the later loads find them already in memory.
void RestrictDllSearchToSystemFolder();

// The libraries loaded ahead by full path (file names in the system folder).
const std::vector<std::string>& LibrariesLoadedAhead();
