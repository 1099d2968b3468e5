// Interpreter of the action lists: one action at a time, each checked for its
// end state, so that a refused write or a key that survives its removal is
// reported instead of being shown as success.
#include "catalogue/registry_actions.h"
#include "catalogue/start_menu_shortcuts.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/shell_restart.h"
#include "sysaccess/system.h"

namespace {

constexpr int kNoTimeLimit = -1;
constexpr int kHiddenWindow = 0;
constexpr int kShellRestartLimitMs = 5000;

std::string UnderWindowsFolder(const std::string& suffix) { return WindowsFolder() + suffix; }

bool RemoveValueReached(const Action& a) {
  // RegRemoveValue reports an absent value as false, but absent is the goal.
  return RegRemoveValue(a.path, a.valueName) || !RegValueExists(a.path, a.valueName);
}

bool RemoveKeyReached(const std::string& path) {
  return RegRemoveKey(path) || !RegKeyExists(path);
}

bool PruneIfEmpty(const std::string& path) {
  std::vector<std::string> subkeys, values;
  if (!RegListNames(path, subkeys, true) || !RegListNames(path, values, false)) return true;
  if (!subkeys.empty() || !values.empty()) return true;
  return RemoveKeyReached(path);
}

bool RemoveKeyTreeReached(const std::string& path, const SystemFacts& facts) {
  if (!facts.is64BitWindows) return RemoveKeyReached(path);
  // The exit code of cmd is not a reliable verdict; the key's presence is.
  RunAndWait(RemoveKeyTreeCommand(path), kNoTimeLimit, kHiddenWindow);
  return !RegKeyExists(path);
}

bool RunTool(const Action& a) {
  const std::string command = SystemToolCommand(a.toolName) + " " + a.toolArguments + " \"" +
                              UnderWindowsFolder(a.fileSuffix) + "\"";
  const std::uint32_t exitCode = RunAndWait(command, kNoTimeLimit, kHiddenWindow);
  return !a.exitCodeMatters || exitCode == 0;
}

}  // namespace

std::string RemoveKeyTreeCommand(const std::string& path) {
  // cmd /c drops the first and the last double quote of what follows it, so
  // the whole reg command is wrapped in one more pair.
  return SystemToolCommand("cmd.exe") + " /c \"" + SystemToolCommand("reg.exe") + " delete \"" +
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
    case ActionKind::WriteWindowsPath:
      return RegWriteString(a.path, a.valueName, UnderWindowsFolder(a.fileSuffix));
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
    case ActionKind::NotifyShellRefresh:
      NotifyShellRefresh();
      return true;
    case ActionKind::BackUpShortcut:
      return BackUpStartMenuShortcut(a.text);
    case ActionKind::CopyBackShortcut:
      return CopyBackStartMenuShortcut(a.text);
    case ActionKind::StartProgram:
      return StartProgram(UnderWindowsFolder(a.fileSuffix), static_cast<int>(a.number));
    case ActionKind::EndProcess:
      // Nothing to end is as good as ended.
      return KillProcessByName(a.text) || !IsProcessRunning(a.text);
    case ActionKind::RestartShell:
      return RestartShell(kShellRestartLimitMs);
    case ActionKind::PruneEmptyKey:
      return PruneIfEmpty(a.path);
  }
  return false;
}

ListResult RunActionList(const ActionList& actions, const SystemFacts& facts) {
  bool failed = false;
  for (const Action& a : actions) {
    if (!ConditionHolds(a.when, facts)) continue;
    if (RunAction(a, facts)) continue;
    if (a.kind == ActionKind::ExtractPayloadOrStop) return ListResult::Stopped;
    failed = true;
  }
  return failed ? ListResult::CompletedWithFailure : ListResult::Completed;
}
