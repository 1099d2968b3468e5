#pragma once
// Whether a folder's security lets only administrators and the system in:
// the journal is used only from such a folder, since the elevated program
// acts on what it reads there. Pure, so every case is tested on the host; the
// facts are read by sysaccess/protected_folder.
#include <vector>

enum class SidKind { Administrators, System, Other };

struct AccessEntry {
  bool allows = true;  // an allowing entry (a denying one grants nothing)
  SidKind who = SidKind::Other;
};

struct FolderSecurity {
  bool reparsePoint = false;  // a junction or link: its target is somewhere else
  SidKind owner = SidKind::Other;
  bool hasList = false;        // no access list at all lets everyone in
  bool protectedList = false;  // nothing inherited from the folder above
  std::vector<AccessEntry> entries;
};

// Owner Administrators or SYSTEM, a protected list, and every allowing entry
// for Administrators or SYSTEM.
bool IsAdminOnly(const FolderSecurity& security);

// What reading a folder's security gave: its facts; a refusal for want of
// rights (without administrator rights the journal's own folder, which lets
// only administrators in, says "access denied"); or nothing else to go by
// (no folder there, a file in its place, the system would not say).
enum class SecurityRead { Read, AccessDenied, Failed };

// What may be made of a folder.
enum class FolderVerdict {
  AdminOnly,     // only administrators and the system can change it
  NotAdminOnly,  // someone else can, or it is no plain folder: never the journal's
  CannotTell,    // its security could not be read with these rights: no verdict either way
};

// A denied read is no verdict: a program without administrator rights (a
// dry run) can read nothing of the journal's folder, which says nothing
// about who else can.
FolderVerdict JudgeFolder(SecurityRead read, const FolderSecurity& security);
