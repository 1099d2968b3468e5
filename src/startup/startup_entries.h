#pragma once
// The classic start-up entries: values of the machine and user Run keys and
// the files directly in the user and common Startup folders, in that order.
#include <string>
#include <vector>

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

// Removes every entry named exactly name from the four sources: the Run
// values of that name (names as RegListNames gives them, so a name with a
// lone surrogate is acted on exactly), and the files of that name in a
// Startup folder and its subfolders, only where StartupFolderRefusal allows.
// True when no entry of that name is left afterwards (also when there was
// none); false when a folder was refused, the Run values still removed.
bool RemoveStartupEntry(const std::string& name);

// The same for the one source named exactly (a Run key or a Startup folder
// as the scan gives it): the entries of that name elsewhere stay. True when
// that source lists no entry of that name afterwards; false for no source.
bool RemoveStartupEntryFrom(const std::string& name, const std::string& source);

// True when some source still lists an entry named exactly name.
bool StartupEntryPresent(const std::string& name);
