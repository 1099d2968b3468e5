#pragma once
// Small operating-system helpers: commands, processes, folders, versions.
// UTF-8 in, UTF-8 out; nothing throws.
#include <cstdint>
#include <string>
#include <vector>

#include "core/command_line.h"

// Set when the main window closes; ends RunAndWait's wait.
extern bool AppClosing;

// Starts commandLine and waits (waitMs -1: until it ends or AppClosing, pumping
// window messages). Returns the exit code; 0 when it cannot be started.
std::uint32_t RunAndWait(const std::string& commandLine, int waitMs, int showState);

// Full, quoted path of a tool in the system folder: "\"C:\\windows\\system32\\reg.exe\"".
// Commands start cmd, reg and regsvr32 only this way, never by bare name.
std::string SystemToolCommand(const std::string& exeName);

bool DisableFsRedirection();
bool OpenUrlInBrowser(const std::string& url);
void GetOwnFileVersion(std::string& version);

// Breadth-first walk; never descends into reparse points.
void FindFilesByEnding(const std::string& rootFolder, const std::string& nameEnding, int depthLimit,
                       std::vector<std::string>& paths, std::vector<std::string>& names);
// Names of the accepted files directly in the folder, without "desktop.ini".
std::vector<std::string> ListFolderFiles(const std::string& folder);
// Deletes accepted files named exactly fileName in folder and its subfolders
// (never following reparse points).
void DeleteNamedFiles(const std::string& folder, const std::string& fileName);

struct FileVersionStrings {
  std::string CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
      LegalTrademarks, OriginalFileName, ProductName, ProductVersion, Comments;
  std::uint8_t FixedInfo[52] = {};
  std::string Extra;
};
bool ReadVersionStrings(const std::string& filePath, FileVersionStrings& strings,
                        const std::string& extraKey);

void ExpandLeadingEnvVar(const std::string& path, std::string& expanded);
void ExeFromCommandLine(const std::string& commandLine, std::string& exePath);
bool IsProcessRunning(const std::string& programName);
bool KillProcessByName(const std::string& programName);

// Environment variable (UTF-8), "" when undefined.
std::string GetEnvVar(const std::string& name);
// %windir% without a trailing separator.
std::string WindowsFolder();
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool CreateFolder(const std::string& path);  // true when it exists afterwards
bool DeleteFileAt(const std::string& path);  // true when it is absent afterwards
bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite);
// Processes pending window messages of the calling thread.
void ProcessPendingMessages();
// Tells the shell that file associations changed (SHCNE_ASSOCCHANGED).
void NotifyShellAssociationsChanged();
