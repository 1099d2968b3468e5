#pragma once
// The machine's data folder for programs, and folders inside it that only
// administrators and the system can read or change (the journal lives there).
#include <string>

// CSIDL_COMMON_APPDATA as the system reports it ("C:\ProgramData",
// "...\All Users\Application Data" on XP); "" when it does not say.
std::string CommonAppDataFolder();

// Creates the folder, or takes an existing one over: owner Administrators,
// an access list of its own (not inherited) granting Administrators and
// SYSTEM full control and nobody else anything, inherited by what is created
// inside. False when it is a link, a file, or its security cannot be set: a
// folder someone else prepared is then not used.
bool EnsureAdminOnlyFolder(const std::string& path);

// The same owner and access list for one existing file inside such a folder
// (a file placed there before the folder was taken over keeps its own).
bool MakeAdminOnlyFile(const std::string& path);
