#pragma once
// Helpers of the action tests: a button's list run without a window, a clean,
// restorable starting point for an item's lists, and the program's own
// resource bytes read directly.
#include <windows.h>

#include <ostream>
#include <string>

#include "catalogue/action_engine.h"
#include "catalogue/registry_actions.h"
#include "catalogue/scan_sandbox.h"
#include "catalogue/tweak_catalogue.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/win_text.h"

// A list's result as a failing check prints it: which action failed and why.
inline void PrintTo(const ListResult& result, std::ostream* out) {
  static const char* const kStatus[] = {"Completed", "CompletedWithFailure", "Stopped"};
  *out << kStatus[result.status];
  if (result.failedAction >= 0)
    *out << " (action " << result.failedAction << ": " << DescribeActionError(result.cause) << ")";
}

// A row button's list run without any window, as its click would run it.
enum class ActionOutcome { Success, Failure, UnknownButton };
struct ButtonRun {
  ActionOutcome outcome = ActionOutcome::UnknownButton;
  ListResult list;  // the first failed action and its cause
};

inline ButtonRun RunRegistryButton(const std::string& buttonName, const SystemFacts& facts) {
  ButtonRun run;
  const ActionList* list = FindButtonList(buttonName, facts);
  if (list == nullptr) return run;
  run.list = RunActionList(*list, facts, NeverCancelled());
  run.outcome = run.list == ListResult::Completed ? ActionOutcome::Success : ActionOutcome::Failure;
  return run;
}

inline ActionOutcome RunRegistryButtonActions(const std::string& buttonName,
                                              const SystemFacts& facts) {
  return RunRegistryButton(buttonName, facts).outcome;
}

// Saves, then clears, everything an action list touches: values are removed,
// keys that a list removes are removed, files under the Windows folder are deleted. The
// sandbox puts all of it back, so the lists can run again and again.
inline void ClearTargets(const ActionList& list, RegistrySandbox& box) {
  for (const Action& a : list) {
    switch (a.kind) {
      case ActionKind::WriteDword:
      case ActionKind::WriteString:
      case ActionKind::WriteExpandString:
      case ActionKind::WriteBinaryHex:
      case ActionKind::WriteWindowsPath:
      case ActionKind::RemoveValue:
        box.RemoveValue(a.path, a.valueName);
        break;
      case ActionKind::RemoveKey:
      case ActionKind::RemoveKeyTree:
        box.RemoveKey(a.path);
        break;
      case ActionKind::RemoveValuesPruning:
        for (const std::string& name : a.valueNames) box.RemoveValue(a.path, name);
        break;
      case ActionKind::ExtractPayload:
      case ActionKind::ExtractPayloadOrStop:
      case ActionKind::RemoveFile:
        box.WindirFile(a.fileSuffix, false);
        break;
      case ActionKind::EnsureFolder:
      case ActionKind::RunSystemTool:
      case ActionKind::NotifyAssociationsChanged:
      case ActionKind::NotifyShellRefresh:
      case ActionKind::BackUpShortcut:
      case ActionKind::CopyBackShortcut:
      case ActionKind::StartProgram:
      case ActionKind::EndProcess:
      case ActionKind::RestartShell:
        break;
    }
  }
}

inline void ClearTargets(const TweakItem& item, RegistrySandbox& box) {
  ClearTargets(item.optimise, box);
  ClearTargets(item.revert, box);
}

// The bytes of a resource of this test program; false when it has none.
inline bool OwnResourceBytes(const std::string& type, const std::string& name, std::string& bytes) {
  HRSRC found = FindResourceW(nullptr, Wide(name).c_str(), Wide(type).c_str());
  if (!found) return false;
  HGLOBAL loaded = LoadResource(nullptr, found);
  const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (!data) return false;
  bytes.assign(data, SizeofResource(nullptr, found));
  return true;
}

// The hash page needs its shell-extension payload inside the program; a build
// without it cannot reach the optimised state (the optimise stops, by design).
inline bool HashPayloadPresent(const SystemFacts& facts) {
  std::string bytes;
  return OwnResourceBytes("MDHA", facts.is64BitWindows ? "XHZX64" : "XHZX", bytes);
}

inline std::string FileBytes(const std::string& path) {
  NativeFileSystemScope native;
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}
