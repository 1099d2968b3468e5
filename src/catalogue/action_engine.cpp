// Interpreter of the action lists: one action at a time, each checked for its
// end state; a failure keeps the Windows error code its call handed back (or
// what else went wrong) up to the list's result.
#include "catalogue/action_engine.h"

#include "catalogue/start_menu_shortcuts.h"
#include "core/desktop_start.h"
#include "core/registry_path.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/shell_restart.h"
#include "sysaccess/system.h"

namespace {

constexpr int kNoTimeLimit = -1;
constexpr int kHiddenWindow = 0;
constexpr int kShellRestartLimitMs = 5000;

const ActionError kReached;

// The Windows folder as the system reports it (never %windir%, which the
// user can set) plus the suffix; "" when the system does not say, so that the
// file action fails instead of writing somewhere relative.
std::string UnderWindowsFolder(const std::string& suffix) {
  const std::string folder = WindowsFolder();
  return folder.empty() ? std::string() : folder + suffix;
}

const ActionError kNotRecorded{ActionError::Cause::NotRecorded, 0};

// A tool that did not run to its end.
ActionError NotRun(const RunResult& run) {
  if (run.outcome == RunResult::CouldNotStart) return {ActionError::Cause::CouldNotStart, 0};
  return {ActionError::Cause::DidNotEnd, 0};
}

// A removal whose target is gone has reached its goal, whatever the call said
// (removing an absent value or key fails as not found). One that is still
// there failed: with the call's own reason where it gave one.
ActionError Gone(const CallResult& removed, bool stillThere) {
  if (removed || !stillThere) return kReached;
  const ActionError refused = ActionErrorOf(removed);
  if (refused.cause != ActionError::Cause::Failed) return refused;
  return {ActionError::Cause::StillPresent, 0};
}

ActionError RemoveValueReached(const std::string& path, const std::string& name) {
  // Only "not found" is absent: a value behind a refusing key is still there.
  const CallResult removed = RegRemoveValue(path, name);
  return Gone(removed, !RegValueAbsent(path, name));
}

ActionError RemoveKeyReached(const std::string& path) {
  const CallResult removed = RegRemoveKey(path);
  return Gone(removed, !RegKeyAbsent(path));
}

bool KeyIsEmpty(const std::string& path) {
  std::vector<std::string> values, subkeys;
  return RegListNames(path, values, false) && RegListNames(path, subkeys, true) &&
         values.empty() && subkeys.empty();
}

// Removes the item's values, then walks from its key up to upToKey removing
// every key left with neither values nor subkeys; the first key that still
// holds something ends the walk, so nothing the item did not write goes.
ActionError RemoveValuesPruning(const Action& a) {
  for (const std::string& name : a.valueNames) {
    const ActionError removed = RemoveValueReached(a.path, name);
    if (removed.cause != ActionError::Cause::None) return removed;
  }
  if (!RegPathIsAtOrBelow(a.path, a.upToKey)) return kReached;
  for (std::string key = a.path; RegPathIsAtOrBelow(key, a.upToKey);) {
    if (RegKeyExists(key)) {
      if (!KeyIsEmpty(key)) break;
      const ActionError pruned = RemoveKeyReached(key);
      if (pruned.cause != ActionError::Cause::None) return pruned;
    }
    const auto cut = key.rfind('\\');
    if (cut == std::string::npos) break;
    key.resize(cut);
  }
  return kReached;
}

ActionError RunTool(const Action& a, const Cancellation& cancel) {
  const std::string file = UnderWindowsFolder(a.fileSuffix);
  if (file.empty()) return {ActionError::Cause::Failed, 0};
  for (const ToolPlace& place : a.toolChanges) {
    const bool recorded =
        place.wholeKey ? NoteKeyChange(place.key) : NoteValueChange(place.key, place.valueName);
    if (!recorded) return kNotRecorded;
  }
  const std::string command =
      SystemToolCommand(a.toolName) + " " + a.toolArguments + " \"" + file + "\"";
  const RunResult run = RunAndWait(command, kNoTimeLimit, kHiddenWindow, cancel);
  // A tool that did not start or did not end has done nothing we can count on,
  // even where its exit code is not looked at.
  if (run.outcome != RunResult::Exited) return NotRun(run);
  if (!a.exitCodeMatters || run.exitCode == 0) return kReached;
  return {ActionError::Cause::ExitCode, run.exitCode};
}

ActionError RunRegistryAction(const Action& a) {
  switch (a.kind) {
    case ActionKind::WriteDword:
      return ActionErrorOf(RegWriteDword(a.path, a.valueName, a.number));
    case ActionKind::WriteString:
      return ActionErrorOf(RegWriteString(a.path, a.valueName, a.text));
    case ActionKind::WriteExpandString:
      return ActionErrorOf(RegWriteExpandString(a.path, a.valueName, a.text));
    case ActionKind::WriteBinaryHex:
      return ActionErrorOf(RegWriteBinaryHex(a.path, a.valueName, a.text));
    case ActionKind::WriteWindowsPath: {
      const std::string file = UnderWindowsFolder(a.fileSuffix);
      if (file.empty()) return {ActionError::Cause::Failed, 0};
      return ActionErrorOf(RegWriteString(a.path, a.valueName, file));
    }
    case ActionKind::RemoveValue:
      return RemoveValueReached(a.path, a.valueName);
    case ActionKind::RemoveKey:
    case ActionKind::RemoveKeyTree:
      // Removed here, not by reg.exe: its walk would follow a registry link
      // that the user's account planted in a tree of its own keys or classes.
      return RemoveKeyReached(a.path);
    case ActionKind::RemoveValuesPruning:
      return RemoveValuesPruning(a);
    default:
      return {ActionError::Cause::Failed, 0};
  }
}

}  // namespace

ActionError ActionErrorOf(const CallResult& call) {
  switch (call.kind()) {
    case CallResult::Kind::Done:
      return kReached;
    case CallResult::Kind::NotRecorded:
      return kNotRecorded;
    case CallResult::Kind::Failed:
      break;
  }
  if (call.code() != 0) return {ActionError::Cause::WindowsError, call.code()};
  return {ActionError::Cause::Failed, 0};
}

std::string DescribeActionError(const ActionError& error) {
  switch (error.cause) {
    case ActionError::Cause::None:
      return "";
    case ActionError::Cause::WindowsError:
      if (error.code == kRegistryLinkRefused)
        return "Windows error " + std::to_string(error.code) + ": " + kRegistryLinkRefusedText;
      return "Windows error " + std::to_string(error.code);
    case ActionError::Cause::NotRecorded:
      return "not recorded in the journal, so not made";
    case ActionError::Cause::StillPresent:
      return "still present";
    case ActionError::Cause::ExitCode:
      return "exit code " + std::to_string(error.code);
    case ActionError::Cause::CouldNotStart:
      return "could not start";
    case ActionError::Cause::DidNotEnd:
      return "did not end";
    case ActionError::Cause::Failed:
      return "failed";
    case ActionError::Cause::LeftToUser:
      return kShellLogOnAdvice;
  }
  return "failed";
}

ActionError RunAction(const Action& a, const SystemFacts& /*facts: no single step depends on them*/,
                      const Cancellation& cancel) {
  switch (a.kind) {
    case ActionKind::ExtractPayload:
    case ActionKind::ExtractPayloadOrStop:
      return ActionErrorOf(
          ExtractResourceToFile(a.resourceType, a.resourceName, UnderWindowsFolder(a.fileSuffix)));
    case ActionKind::EnsureFolder:
      return ActionErrorOf(CreateFolder(UnderWindowsFolder(a.fileSuffix)));
    case ActionKind::RemoveFile:
      return ActionErrorOf(DeleteFileAt(UnderWindowsFolder(a.fileSuffix)));
    case ActionKind::RunSystemTool:
      return RunTool(a, cancel);
    case ActionKind::NotifyAssociationsChanged:
      NotifyShellAssociationsChanged();
      return kReached;
    case ActionKind::NotifyShellRefresh:
      NotifyShellRefresh();
      return kReached;
    case ActionKind::BackUpShortcut:
      return ActionErrorOf(BackUpStartMenuShortcut(a.text));
    case ActionKind::CopyBackShortcut:
      return ActionErrorOf(CopyBackStartMenuShortcut(a.text));
    case ActionKind::StartProgram: {
      CallResult start = CallResult::Failed(0);
      switch (StartProgramForDesktop(UnderWindowsFolder(a.fileSuffix), static_cast<int>(a.number),
                                     &start)) {
        case DesktopStart::Started: return kReached;
        case DesktopStart::LeftToUser: return {ActionError::Cause::LeftToUser, 0};
        case DesktopStart::Failed: break;
      }
      return ActionErrorOf(start);
    }
    case ActionKind::EndProcess: {
      // Nothing to end is as good as ended.
      const CallResult ended = KillProcessByName(a.text);
      return Gone(ended, IsProcessRunning(a.text));
    }
    case ActionKind::RestartShell:
      switch (RestartShell(kShellRestartLimitMs)) {
        case ShellRestart::Running: return kReached;
        case ShellRestart::LeftToUser: return {ActionError::Cause::LeftToUser, 0};
        case ShellRestart::Missing: break;
      }
      return {ActionError::Cause::Failed, 0};
    default:
      return RunRegistryAction(a);
  }
}

ListResult RunActionList(const ActionList& actions, const SystemFacts& facts,
                         const Cancellation& cancel) {
  ListResult result;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const Action& a = actions[i];
    if (!EvaluateTweakTest(a.when, facts)) continue;
    const ActionError error = RunAction(a, facts, cancel);
    if (error.cause == ActionError::Cause::None) continue;
    if (result.failedAction < 0) {
      result.failedAction = static_cast<int>(i);
      result.cause = error;
    }
    if (a.kind == ActionKind::ExtractPayloadOrStop) {
      result.status = ListResult::Stopped;
      return result;
    }
    // The settings after a checked tool describe what the tool set up: a
    // registration that did not happen must not look done to the next scan.
    if (a.kind == ActionKind::RunSystemTool && a.exitCodeMatters) {
      result.status = ListResult::Stopped;
      return result;
    }
    result.status = ListResult::CompletedWithFailure;
  }
  return result;
}
