#pragma once
// Small operating-system helpers: commands, processes, folders, versions.
// UTF-8 in, UTF-8 out; nothing throws.
#include <cstdint>
#include <string>
#include <vector>

#include "core/cancellation.h"
#include "core/command_line.h"
#include "sysaccess/call_result.h"
#include "sysaccess/reparse_points.h"

// How a started command ended. Only Exited carries an exit code: a command
// that could not start or was not waited for to its end is never taken for
// one that ended with 0.
struct RunResult {
  enum Outcome { Exited, CouldNotStart, TimedOut, Cancelled };
  Outcome outcome = CouldNotStart;
  std::uint32_t exitCode = 0;  // meaningful only for Exited
  bool ExitedWith(std::uint32_t code) const { return outcome == Exited && exitCode == code; }
};

// Starts commandLine and waits (waitMs -1: until it ends or cancel is
// requested, pumping window messages; Cancelled when cancel ended the wait).
// The start itself reaches the native system folder on 64-bit Windows.
RunResult RunAndWait(const std::string& commandLine, int waitMs, int showState,
                     const Cancellation& cancel);

// Full, quoted path of a tool in the system folder: "\"C:\\windows\\system32\\reg.exe\"".
// Commands start cmd, reg and regsvr32 only this way, never by bare name.
std::string SystemToolCommand(const std::string& exeName);

// Opens the address through the desktop's own shell (unelevated). Without
// it, the browser registered for all users (HKEY_LOCAL_MACHINE classes, never
// the per-user ones) is started, but only when this program has the desktop
// shell's own rights (not elevated beside it, not another account). False
// when nothing opened it: the caller then shows the address
// (OpenAddressAdvice).
bool OpenUrlInBrowser(const std::string& url);
// Its second way alone: the machine's browser, started only with the desktop
// shell's own rights.
bool OpenUrlWithoutDesktopShell(const std::string& url);
// True once the desktop's shell has published the desktop in its window list
// (the shell OpenUrlInBrowser asks first).
bool DesktopShellAnswers();
// The browser program of HKEY_LOCAL_MACHINE\SOFTWARE\Classes\htmlfile's open
// command (between its first two double quotes); "" when there is none.
std::string MachineBrowserProgram();
void GetOwnFileVersion(std::string& version);
// The full path of a loaded module (null: the program), however long; "" on failure.
std::string ModuleFilePath(const void* module);

// Breadth-first walk; never descends into reparse points.
void FindFilesByEnding(const std::string& rootFolder, const std::string& nameEnding, int depthLimit,
                       std::vector<std::string>& paths, std::vector<std::string>& names);
// Names of the accepted files directly in the folder, without "desktop.ini",
// in the exact form of RegListNames (a lone surrogate kept; show through
// DisplayText).
std::vector<std::string> ListFolderFiles(const std::string& folder);
// What the name fileName (one name, never a path) leads to directly in
// folder, opened as itself relative to the folder held open: Absent also
// when the folder is missing or the name is not a single name; Link when
// the folder itself is a reparse point.
FileShape ExamineFileDirectlyIn(const std::string& folder, const std::string& fileName);
// Removes the one file named fileName directly in folder, never below it:
// the folder is held open as itself without delete sharing, the file is
// opened relative to it without following a reparse point, and it goes only
// when it is a plain file with one name (shape says what stood there). The
// journal is told first; the file deleted is the one it was told about.
struct FileRemoval {
  FileShape shape = FileShape::Unreadable;
  CallResult result = CallResult::Failed(0);  // Done when it is gone, also when it was absent
};
FileRemoval RemoveFileDirectlyIn(const std::string& folder, const std::string& fileName);

struct FileVersionStrings {
  std::string CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
      LegalTrademarks, OriginalFileName, ProductName, ProductVersion, Comments;
  std::uint8_t FixedInfo[52] = {};
  std::string Extra;
};
bool ReadVersionStrings(const std::string& filePath, FileVersionStrings& strings,
                        const std::string& extraKey);

// While one lives, ReadVersionStrings on its thread reads each file's version
// information once and answers again from what it read: a report that names
// one program or module in several places (a service's program, its signer,
// a context-menu handler on two pages) reads the file once. Files are read
// afresh once it ends.
class VersionReadMemory {
 public:
  VersionReadMemory();
  ~VersionReadMemory();
  VersionReadMemory(const VersionReadMemory&) = delete;
  VersionReadMemory& operator=(const VersionReadMemory&) = delete;

 private:
  void* previous_ = nullptr;  // an enclosing one on this thread, restored at the end
  void* blocks_ = nullptr;
};

// A variable's value as the native system expands it in service, start-up
// and shell-module paths: SystemRoot and windir are the system's Windows
// folder, ProgramFiles and CommonProgramFiles the native folders (also for
// this 32-bit program on 64-bit Windows), the rest the machine's own
// environment (Session Manager), never this process's or the user's. "" when
// the system does not define it or its value would pass kMaxExpandedText
// (core/system_environment.h).
std::string SystemAwareEnvVar(const std::string& name);
// Every %NAME% of text expanded with SystemAwareEnvVar; names the system does
// not define stay as written, and so does the rest of the text from a name
// whose value would take it past kMaxExpandedText.
std::string ExpandWithSystemValues(const std::string& text);
// Leading %NAME% expanded with SystemAwareEnvVar (service image paths,
// context-menu modules and start-up commands alike).
void ExpandLeadingEnvVar(const std::string& path, std::string& expanded);
void ExeFromCommandLine(const std::string& commandLine, std::string& exePath);
bool IsProcessRunning(const std::string& programName);
// This process's identifier (names that must not meet another process's).
unsigned long CurrentProcessId();
// Ends every process of that name but this one; the outcome of the last one
// tried (failed without a code when none matched).
CallResult KillProcessByName(const std::string& programName);

// Environment variable (UTF-8), "" when undefined. Never a source of paths
// this elevated program writes to or starts: the user controls it.
std::string GetEnvVar(const std::string& name);
// The system's Windows folder (GetSystemWindowsDirectory) without a trailing
// separator; never the environment, which any user can set. "" on failure.
std::string WindowsFolder();
// The system folder (GetSystemDirectory: system32), without a trailing separator.
std::string SystemFolder();
// The file and folder helpers, the walks, the version reader and RunAndWait
// reach the native system folder on 64-bit Windows (each on its own).
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// The changes hand back their outcome with the failing call's Windows error
// code, or NotRecorded when the journal refused them (call_result.h).
CallResult CreateFolder(const std::string& path);  // done when it exists afterwards
CallResult DeleteFileAt(const std::string& path);  // done when it is absent afterwards
CallResult CopyFileTo(const std::string& from, const std::string& to, bool overwrite);
// Processes pending window messages of the calling thread.
void ProcessPendingMessages();
// Tells the shell that file associations changed (SHCNE_ASSOCCHANGED).
void NotifyShellAssociationsChanged();
