// Interpreter of the action lists: one action at a time, each checked for its
// end state, so that a refused write or a key that survives its removal is
// reported instead of being shown as success.
#include "catalogue/registry_actions.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"

namespace {

constexpr int kNoTimeLimit = -1;
constexpr int kHiddenWindow = 0;

// The Windows folder as the system reports it (never %windir%, which the
// user can set) plus the suffix; "" when the system does not say, so that the
// file action fails instead of writing somewhere relative.
std::string UnderWindowsFolder(const std::string& suffix) {
  const std::string folder = WindowsFolder();
  return folder.empty() ? std::string() : folder + suffix;
}

bool RemoveValueReached(const Action& a) {
  // RegRemoveValue reports an absent value as false, but absent is the goal.
  // Only "not found" is absent: a value behind a refusing key is still there.
  return RegRemoveValue(a.path, a.valueName) || RegValueAbsent(a.path, a.valueName);
}

bool RemoveKeyReached(const std::string& path) {
  return RegRemoveKey(path) || RegKeyAbsent(path);
}

bool RemoveKeyTreeReached(const std::string& path, const SystemFacts& facts) {
  if (!facts.is64BitWindows) return RemoveKeyReached(path);
  // The exit code of cmd is not a reliable verdict; the key's absence is. A
  // cmd that could not even start has removed nothing.
  const RunResult run = RunAndWait(RemoveKeyTreeCommand(path), kNoTimeLimit, kHiddenWindow);
  return run.outcome == RunResult::Exited && RegKeyAbsent(path);
}

bool RunTool(const Action& a) {
  const std::string file = UnderWindowsFolder(a.fileSuffix);
  if (file.empty()) return false;
  const std::string command =
      SystemToolCommand(a.toolName) + " " + a.toolArguments + " \"" + file + "\"";
  const RunResult run = RunAndWait(command, kNoTimeLimit, kHiddenWindow);
  // A tool that did not start or did not end has done nothing we can count on,
  // even where its exit code is not looked at.
  if (run.outcome != RunResult::Exited) return false;
  return !a.exitCodeMatters || run.exitCode == 0;
}

}  // namespace

std::string RemoveKeyTreeCommand(const std::string& path) {
  // /D: this elevated cmd must not first run the AutoRun command that any
  // user can set under HKEY_CURRENT_USER. cmd /c drops the first and the last
  // double quote of what follows it, so the reg command is wrapped in one
  // more pair.
  return SystemToolCommand("cmd.exe") + " /D /c \"" + SystemToolCommand("reg.exe") + " delete \"" +
         path + "\" /f \"";
}

bool ConditionHolds(const Condition& condition, const SystemFacts& facts) {
  switch (condition.kind) {
    case ConditionKind::Always:
      return true;
    case ConditionKind::Is64Bit:
      return facts.is64BitWindows;
    case ConditionKind::Not64Bit:
      return !facts.is64BitWindows;
    case ConditionKind::VistaFamily:
      return FamilyOfEdition(facts.editionName) == EditionFamily::Vista;
    case ConditionKind::OtherEditions:
      return FamilyOfEdition(facts.editionName) != EditionFamily::Vista;
    case ConditionKind::KeyExists:
      return RegKeyExists(condition.key);
  }
  return false;
}

bool RunAction(const Action& a, const SystemFacts& facts) {
  switch (a.kind) {
    case ActionKind::WriteDword:
      return RegWriteDword(a.path, a.valueName, a.number);
    case ActionKind::WriteString:
      return RegWriteString(a.path, a.valueName, a.text);
    case ActionKind::WriteExpandString:
      return RegWriteExpandString(a.path, a.valueName, a.text);
    case ActionKind::WriteBinaryHex:
      return RegWriteBinaryHex(a.path, a.valueName, a.text);
    case ActionKind::WriteWindowsPath: {
      const std::string file = UnderWindowsFolder(a.fileSuffix);
      return !file.empty() && RegWriteString(a.path, a.valueName, file);
    }
    case ActionKind::RemoveValue:
      return RemoveValueReached(a);
    case ActionKind::RemoveKey:
      return RemoveKeyReached(a.path);
    case ActionKind::RemoveKeyTree:
      return RemoveKeyTreeReached(a.path, facts);
    case ActionKind::ExtractPayload:
    case ActionKind::ExtractPayloadOrStop:
      return ExtractResourceToFile(a.resourceType, a.resourceName,
                                   UnderWindowsFolder(a.fileSuffix));
    case ActionKind::EnsureFolder:
      return CreateFolder(UnderWindowsFolder(a.fileSuffix));
    case ActionKind::RemoveFile:
      return DeleteFileAt(UnderWindowsFolder(a.fileSuffix));
    case ActionKind::RunSystemTool:
      return RunTool(a);
    case ActionKind::NotifyAssociationsChanged:
      NotifyShellAssociationsChanged();
      return true;
  }
  return false;
}

ListResult RunActionList(const ActionList& actions, const SystemFacts& facts) {
  bool failed = false;
  for (const Action& a : actions) {
    if (!ConditionHolds(a.when, facts)) continue;
    if (RunAction(a, facts)) continue;
    if (a.kind == ActionKind::ExtractPayloadOrStop) return ListResult::Stopped;
    // The settings after a checked tool describe what the tool set up: a
    // registration that did not happen must not look done to the next scan.
    if (a.kind == ActionKind::RunSystemTool && a.exitCodeMatters) return ListResult::Stopped;
    failed = true;
  }
  return failed ? ListResult::CompletedWithFailure : ListResult::Completed;
}
