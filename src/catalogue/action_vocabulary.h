#pragma once
// The vocabulary in which the optimise and revert lists of the registry items
// are written. Each list is plain data; RunActionList (action_engine.h)
// interprets it. Builders below keep the action lists close to how one would
// read them aloud: "Dword(key, "AutoChkTimeOut", 5)".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/tweak_test.h"

enum class ActionKind {
  WriteDword,         // RegWriteDword
  WriteString,        // RegWriteString (REG_SZ)
  WriteExpandString,  // RegWriteExpandString, stored unexpanded
  WriteBinaryHex,     // RegWriteBinaryHex, "15000000" stores 15 00 00 00
  WriteWindowsPath,   // REG_SZ holding the Windows folder + fileSuffix
  RemoveValue,        // RegRemoveValue; an absent value is already removed
  RemoveKey,          // RegRemoveKey, the key with all its subkeys
  RemoveKeyTree,      // as RemoveKey: the tree removed by this program, links as themselves
  RemoveValuesPruning,  // the values `valueNames` of path, then each key from path up
                        // to upToKey that is left without values and subkeys
  ExtractPayload,     // resource -> Windows folder + fileSuffix; failure marks the item failed
  ExtractPayloadOrStop,  // the same, but a failure also ends the list
  EnsureFolder,       // Windows folder + fileSuffix as a folder
  RemoveFile,         // Windows folder + fileSuffix; an absent file is already deleted
  RunSystemTool,      // system tool + arguments + "Windows folder+fileSuffix", hidden, waited for
  NotifyAssociationsChanged,  // SHCNE_ASSOCCHANGED to the shell
  NotifyShellRefresh,  // every shell event, then changed associations, both flushed
  BackUpShortcut,      // start-menu shortcut `text` moved into the backup folder
  CopyBackShortcut,    // an absent start-menu shortcut `text` copied back from the backup
  StartProgram,        // %windir% + fileSuffix started, not waited for; `number` = show state
  EndProcess,          // every process named `text` ended
  RestartShell,        // the shell ended and started again, within a few seconds
};

// A registry place a system tool changes by itself: recorded in the journal
// before the tool runs, so undo can put it back.
struct ToolPlace {
  std::string key;
  std::string valueName;
  bool wholeKey = true;  // the key with its tree; otherwise the one value
};

struct Action {
  ActionKind kind = ActionKind::WriteDword;
  std::string path;        // registry key path (registry actions)
  std::string valueName;   // "" is the key's default value
  std::string text;        // REG_SZ / REG_EXPAND_SZ text or hex bytes
  std::uint32_t number = 0;
  std::string resourceType, resourceName;  // ExtractPayload*
  std::string fileSuffix;  // appended to the Windows folder for file actions
  std::string toolName;    // RunSystemTool: "regsvr32.exe"
  std::string toolArguments;
  bool exitCodeMatters = false;  // RunSystemTool: a non-zero exit code is a failure
  std::vector<ToolPlace> toolChanges;  // RunSystemTool: what the tool writes or removes
  std::vector<std::string> valueNames;  // RemoveValuesPruning
  std::string upToKey;                  // RemoveValuesPruning: the highest key pruned
  Condition when;                       // the action runs only where this holds
};

using ActionList = std::vector<Action>;

// ---- builders -------------------------------------------------------------

namespace cat {

inline Action Dword(const std::string& path, const std::string& name, std::uint32_t number) {
  Action a;
  a.kind = ActionKind::WriteDword;
  a.path = path;
  a.valueName = name;
  a.number = number;
  return a;
}

inline Action Sz(const std::string& path, const std::string& name, const std::string& text) {
  Action a;
  a.kind = ActionKind::WriteString;
  a.path = path;
  a.valueName = name;
  a.text = text;
  return a;
}

inline Action ExpandSz(const std::string& path, const std::string& name,
                       const std::string& text) {
  Action a = Sz(path, name, text);
  a.kind = ActionKind::WriteExpandString;
  return a;
}

inline Action Binary(const std::string& path, const std::string& name,
                     const std::string& hexText) {
  Action a = Sz(path, name, hexText);
  a.kind = ActionKind::WriteBinaryHex;
  return a;
}

// REG_SZ holding the full path of a file under the Windows folder.
inline Action WindowsPathSz(const std::string& path, const std::string& name,
                            const std::string& fileSuffix) {
  Action a;
  a.kind = ActionKind::WriteWindowsPath;
  a.path = path;
  a.valueName = name;
  a.fileSuffix = fileSuffix;
  return a;
}

inline Action Removed(const std::string& path, const std::string& name) {
  Action a;
  a.kind = ActionKind::RemoveValue;
  a.path = path;
  a.valueName = name;
  return a;
}

inline Action KeyRemoved(const std::string& path) {
  Action a;
  a.kind = ActionKind::RemoveKey;
  a.path = path;
  return a;
}

inline Action KeyTreeRemoved(const std::string& path) {
  Action a = KeyRemoved(path);
  a.kind = ActionKind::RemoveKeyTree;
  return a;
}

inline Action Payload(const std::string& type, const std::string& name,
                      const std::string& fileSuffix) {
  Action a;
  a.kind = ActionKind::ExtractPayload;
  a.resourceType = type;
  a.resourceName = name;
  a.fileSuffix = fileSuffix;
  return a;
}

inline Action PayloadOrStop(const std::string& type, const std::string& name,
                            const std::string& fileSuffix) {
  Action a = Payload(type, name, fileSuffix);
  a.kind = ActionKind::ExtractPayloadOrStop;
  return a;
}

inline Action WindowsFolderEnsured(const std::string& folderSuffix) {
  Action a;
  a.kind = ActionKind::EnsureFolder;
  a.fileSuffix = folderSuffix;
  return a;
}

inline Action WindowsFileDeleted(const std::string& fileSuffix) {
  Action a;
  a.kind = ActionKind::RemoveFile;
  a.fileSuffix = fileSuffix;
  return a;
}

// Runs "<full path of tool> <arguments> "<Windows folder><fileSuffix>"" hidden and waits.
// A tool that does not start or end always fails; Checked: so does an exit
// code other than 0, and the rest of the list is skipped.
enum class ExitCode { Checked, Ignored };
inline Action SystemTool(const std::string& toolName, const std::string& arguments,
                         const std::string& fileSuffix, ExitCode exitCode) {
  Action a;
  a.kind = ActionKind::RunSystemTool;
  a.toolName = toolName;
  a.toolArguments = arguments;
  a.fileSuffix = fileSuffix;
  a.exitCodeMatters = exitCode == ExitCode::Checked;
  return a;
}

inline ToolPlace KeyTreeOf(const std::string& key) { return ToolPlace{key, "", true}; }
inline ToolPlace ValueOf(const std::string& key, const std::string& name) {
  return ToolPlace{key, name, false};
}
// The places the tool changes, for the journal.
inline Action Changing(std::vector<ToolPlace> places, Action a) {
  a.toolChanges = std::move(places);
  return a;
}

inline Action AssociationsChangedNotice() {
  Action a;
  a.kind = ActionKind::NotifyAssociationsChanged;
  return a;
}

// The values of path removed, then path and each key above it up to upToKey
// removed where nothing is left in it: a revert that takes back what its
// optimise wrote and keeps whatever else those keys hold.
inline Action RemovedPruning(const std::string& path, std::vector<std::string> names,
                             const std::string& upToKey) {
  Action a;
  a.kind = ActionKind::RemoveValuesPruning;
  a.path = path;
  a.valueNames = std::move(names);
  a.upToKey = upToKey;
  return a;
}

// After an item's own values are removed: the key goes too if nothing else
// lives in it, so a revert never takes away what the item did not write.
inline Action EmptyKeyPruned(const std::string& path) { return RemovedPruning(path, {}, path); }

inline Action ShellRefreshNotices() {
  Action a;
  a.kind = ActionKind::NotifyShellRefresh;
  return a;
}

// Start-menu shortcuts of the XP family: the common Start Menu folder is read
// from the registry for each use; the backups live in %windir%\system32\smbak.
inline Action ShortcutBackedUp(const std::string& fileName) {
  Action a;
  a.kind = ActionKind::BackUpShortcut;
  a.text = fileName;
  return a;
}

inline Action ShortcutCopiedBack(const std::string& fileName) {
  Action a = ShortcutBackedUp(fileName);
  a.kind = ActionKind::CopyBackShortcut;
  return a;
}

constexpr std::uint32_t kShowNormal = 1;
inline Action ProgramStarted(const std::string& fileSuffix) {
  Action a;
  a.kind = ActionKind::StartProgram;
  a.fileSuffix = fileSuffix;
  a.number = kShowNormal;
  return a;
}

inline Action ProcessEnded(const std::string& programName) {
  Action a;
  a.kind = ActionKind::EndProcess;
  a.text = programName;
  return a;
}

inline Action ShellRestarted() {
  Action a;
  a.kind = ActionKind::RestartShell;
  return a;
}

// ---- conditions -------------------------------------------------------------
// An action runs only where its condition holds, said in the words of the
// scan's tests: When(EditionIn({"WindowsXP"}), ...), When(Not(DwordIs(...)), ...).

inline Action When(Condition condition, Action a) {
  a.when = std::move(condition);
  return a;
}
inline Action On64Bit(Action a) { return When(Is64Bit(), std::move(a)); }
inline Action On32Bit(Action a) { return When(Not(Is64Bit()), std::move(a)); }
inline Action OnVistaFamily(Action a) {
  return When(FamilyIs(EditionFamily::Vista), std::move(a));
}
inline Action OnOtherEditions(Action a) {
  return When(Not(FamilyIs(EditionFamily::Vista)), std::move(a));
}
inline Action IfKeyExists(const std::string& key, Action a) {
  return When(KeyExists(key), std::move(a));
}

}  // namespace cat
