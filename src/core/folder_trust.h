#pragma once
// Whether a folder's security lets only administrators and the system in:
// the journal is used only from such a folder, since the elevated program
// acts on what it reads there. Pure, so every case is tested on the host; the
// facts are read by sysaccess/protected_folder.
#include <functional>
#include <string>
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

// Which folder holds the journal. Its place is "Tavik" in the machine's data
// folder, where users may make folders too: one someone else made first is
// never read as a journal, only moved out of the way (taken over first when
// its list keeps administrators from moving it). One that cannot be moved
// even then (another program holds it open) is left where it is, and the
// journal lives in the first of "<place>-1" ... "<place>-20" it can make its
// own. Later runs find it there again by the same walk: the first of those
// names that is administrators-only, which no user can make a folder be.

constexpr int kJournalSpareFolders = 20;

// The names the journal may live under, in the order they are tried.
std::vector<std::string> JournalFolderCandidates(const std::string& place);

// What moving a folder out of the way came to.
enum class FolderMove { Moved, MovedAfterTakingOver, Stayed };

// What the choice asks of the system; tests give any answer.
struct JournalFolders {
  std::function<bool(const std::string& path)> exists;  // anything stands at that name
  std::function<FolderVerdict(const std::string& folder)> verdict;
  // Makes the folder administrators-only; false when it could not be made.
  std::function<bool(const std::string& folder)> make;
  // Whether this volume keeps the security folders are made with (not FAT, not Wine).
  std::function<bool()> securityKept;
  // Renames the folder aside; aside: the name it was given.
  std::function<FolderMove(const std::string& folder, std::string& aside)> moveAside;
};

struct JournalFolderChoice {
  std::string folder;   // where the journal is; "" when nowhere (problem says why)
  std::string problem;
  std::string notice;   // what was done to get there, said once
};

// The journal where it already is, changing nothing (for reading it): the
// first candidate, up to the first name nothing stands at, that is
// administrators-only with its backup folder (or none yet). Neither folder
// nor problem when there is none; a problem when a folder's security cannot
// be read with these rights, since then no verdict can be had.
JournalFolderChoice FindJournalFolder(const std::string& place, const JournalFolders& folders);

// The journal's folder for a command that records: the one found, else the
// first candidate that can be made the journal's (made afresh, or moved out
// of the way and made afresh), with its backup folder. Where the volume
// keeps no security at all nothing better can be had, and the place is used
// as found.
JournalFolderChoice ChooseJournalFolder(const std::string& place, const JournalFolders& folders);
