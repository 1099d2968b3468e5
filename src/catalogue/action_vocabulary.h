#pragma once
// The vocabulary in which the optimise and revert lists of the registry items
// are written. Each list is plain data; RunActionList (registry_actions.h)
// interprets it. Builders below keep the action lists close to how one would read
// them aloud: "Dword(key, "AutoChkTimeOut", 5)".
#include <cstdint>
#include <string>
#include <vector>

enum class ActionKind {
  WriteDword,         // RegWriteDword
  WriteString,        // RegWriteString (REG_SZ)
  WriteExpandString,  // RegWriteExpandString, stored unexpanded
  WriteBinaryHex,     // RegWriteBinaryHex, "15000000" stores 15 00 00 00
  WriteWindowsPath,   // REG_SZ holding the Windows folder + fileSuffix
  RemoveValue,        // RegRemoveValue; an absent value is already removed
  RemoveKey,          // RegRemoveKey, the key with all its subkeys
  RemoveKeyTree,      // hidden "reg delete" on 64-bit Windows, RegRemoveKey otherwise
  ExtractPayload,     // resource -> Windows folder + fileSuffix; failure marks the item failed
  ExtractPayloadOrStop,  // the same, but a failure also ends the list
  EnsureFolder,       // Windows folder + fileSuffix as a folder
  RemoveFile,         // Windows folder + fileSuffix; an absent file is already deleted
  RunSystemTool,      // system tool + arguments + "Windows folder+fileSuffix", hidden, waited for
  NotifyAssociationsChanged,  // SHCNE_ASSOCCHANGED to the shell
};

// When an action runs. Conditions depend only on the running system.
enum class ConditionKind {
  Always,
  Is64Bit,
  Not64Bit,
  VistaFamily,     // the edition name belongs to the Vista family
  OtherEditions,   // any edition outside the Vista family
  KeyExists,       // RegKeyExists(conditionKey)
};

struct Condition {
  ConditionKind kind = ConditionKind::Always;
  std::string key;  // for KeyExists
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
  Condition when;
};

using ActionList = std::vector<Action>;

// One registry item's two buttons and their lists, keyed by the tick box.
struct ActionItem {
  std::string tickBox;
  std::string optimiseButton;
  std::string revertButton;
  ActionList optimise;
  ActionList revert;
};

// The optimise and revert button names of one item, keyed by its tick box.
struct ActionPair {
  std::string tickBox;
  std::string optimiseButton;
  std::string revertButton;
};

// ---- builders -------------------------------------------------------------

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

inline Action AssociationsChangedNotice() {
  Action a;
  a.kind = ActionKind::NotifyAssociationsChanged;
  return a;
}

// ---- conditions -------------------------------------------------------------

inline Action When(ConditionKind kind, Action a) {
  a.when.kind = kind;
  return a;
}
inline Action On64Bit(Action a) { return When(ConditionKind::Is64Bit, std::move(a)); }
inline Action On32Bit(Action a) { return When(ConditionKind::Not64Bit, std::move(a)); }
inline Action OnVistaFamily(Action a) { return When(ConditionKind::VistaFamily, std::move(a)); }
inline Action OnOtherEditions(Action a) {
  return When(ConditionKind::OtherEditions, std::move(a));
}
inline Action IfKeyExists(const std::string& key, Action a) {
  a.when.kind = ConditionKind::KeyExists;
  a.when.key = key;
  return a;
}
