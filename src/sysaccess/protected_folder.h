#pragma once
// The machine's data folder for programs, and folders inside it that only
// administrators and the system can read or change (the journal lives there).
#include <string>

#include "core/folder_trust.h"

// CSIDL_COMMON_APPDATA as the system reports it ("C:\ProgramData",
// "...\All Users\Application Data" on XP); "" when it does not say.
std::string CommonAppDataFolder();

enum class FolderMade { Created, Existed, Failed };
// Creates the folder with its security given in the creating call (owner
// Administrators; Administrators and SYSTEM full control, inherited by what
// is created inside, nothing inherited from above), so no one else ever holds
// it. An existing folder is left exactly as it is: whether it may be used is
// for ReadFolderSecurity and IsAdminOnly to say.
FolderMade CreateAdminOnlyFolder(const std::string& path);

// The folder's security as the system reports it. With administrator rights
// it is read with the backup privilege, so a list that locks administrators
// out cannot hide it; without them, a folder that lets only administrators
// in answers AccessDenied (JudgeFolder: no verdict).
SecurityRead ReadFolderSecurity(const std::string& path, FolderSecurity& security);

// Renames the folder (never followed: a link is renamed itself); false when
// it cannot be, for example while another program holds it open.
bool MoveFolderAside(const std::string& path, const std::string& newPath);

// Makes the folder the administrators' as an administrator can whatever its
// list says (the take-ownership and restore privileges), so that it can be
// moved aside: owner Administrators, and an access list of Administrators
// and SYSTEM in place of the one it had, which still takes what the folder
// above hands down. Taken over, a folder never reads as administrators-only
// (IsAdminOnly), so one that cannot be moved even then is never taken for
// the journal's. A link is taken over itself, never followed. False when it
// could not be.
bool TakeOverFolder(const std::string& path);
