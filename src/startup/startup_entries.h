#pragma once
// The classic start-up entries: values of the machine and user Run keys and
// the files directly in the user and common Startup folders, in that order.
#include <string>
#include <vector>

#include "sysaccess/reparse_points.h"

constexpr char kMachineRunKey[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kUserRunKey[] =
    "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// What a Run entry shows for a command too large to read (a typed read takes
// kTypedValueLimit at the most).
constexpr char kTooLargeValueText[] = "(too large)";

// Where a Startup folder is recorded: a value of a "Shell Folders" key.
struct StartupFolderSource {
  const char* key;
  const char* value;
};
extern const StartupFolderSource kUserStartupFolder;
extern const StartupFolderSource kCommonStartupFolder;

// The folder a source names; "" when the value is missing or names no
// existing folder (an empty path would otherwise mean the current drive).
std::string StartupFolderPath(const StartupFolderSource& source);

// Appends one name and one command per entry. Run entries: value name and its
// text, the system's own input-method commands left out. Folder entries: file
// name and folder + "\" + file name (accepted files only, no desktop.ini).
// With sources, also where each entry was found: its Run key or its folder.
void EnumStartupEntries(std::vector<std::string>& names, std::vector<std::string>& commands,
                        std::vector<std::string>* sources = nullptr);

// Why files of the source's folder are not changed by this program (Chinese,
// for the row's tip), "" when they may be. The user Startup folder is named
// by the user's own settings: only a folder inside the user's profile folder
// as the system names it, with no reparse point below the profile, is
// trusted. The common one is refused only when it is itself a reparse point.
std::string StartupFolderRefusal(const StartupFolderSource& source, const std::string& folder);

// Why a file of a Startup folder that is not a plain file with one name is
// left alone (Chinese and English, for the row's tip and the console); ""
// for a plain file or none. A second name may be a user's hard link to a
// file the user cannot read, which a kept copy would hand back readable.
std::string StartupFileShapeText(FileShape shape);

// What a removal left behind.
struct EntryRemoval {
  bool gone = false;  // no entry of that name is left at the sources it took
  // One line per Startup file that was not removed: its path, "：" and why.
  std::vector<std::string> problems;
  explicit operator bool() const { return gone; }
};

// Removes every entry named exactly name from the four sources: the Run
// values of that name (names as RegListNames gives them, so a name with a
// lone surrogate is acted on exactly), and the one file of that name that a
// Startup folder lists directly in it, never anything in its subfolders
// (Windows starts only a Startup folder's own items), only where
// StartupFolderRefusal allows and only a plain file with one name. Gone when
// no entry of that name is left afterwards (also when there was none); not
// gone when a file was refused or could not be removed, the Run values still
// removed.
EntryRemoval RemoveStartupEntry(const std::string& name);

// The same for the one source named exactly (a Run key or a Startup folder
// as the scan gives it): the entries of that name elsewhere stay. Gone when
// that source lists no entry of that name afterwards; never for no source.
EntryRemoval RemoveStartupEntryFrom(const std::string& name, const std::string& source);

// True when some source still lists an entry named exactly name.
bool StartupEntryPresent(const std::string& name);
