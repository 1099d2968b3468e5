// Describes action lists against the live registry and file system without
// changing either: the same conditions and paths RunActionList would use.
#include "catalogue/action_preview.h"

#include <cstring>

#include "catalogue/action_engine.h"
#include "catalogue/start_menu_shortcuts.h"
#include "core/registry_path.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string DwordData(std::uint32_t number) { return "REG_DWORD " + std::to_string(number); }

// The Windows folder as the engine takes it; "" when the system does not say.
std::string UnderWindowsFolder(const std::string& suffix) {
  const std::string folder = WindowsFolder();
  return folder.empty() ? std::string() : folder + suffix;
}

// The current data is read first. present is true when that read found data; only otherwise is
// RegValueExists asked. A value that none of the typed reads can describe still counts as present,
// and the texts then show it as present or 存在.
PreviewStep ValueStep(PreviewStep::Kind kind, const std::string& key, const std::string& value) {
  PreviewStep step;
  step.kind = kind;
  step.key = key;
  step.value = value;
  step.current = DescribeRegistryValue(key, value);
  step.present = !step.current.empty() || RegValueExists(key, value);
  return step;
}

// File, command and shell steps carry only a target. The text functions read nothing else for
// these kinds.
PreviewStep TargetStep(PreviewStep::Kind kind, const std::string& target) {
  PreviewStep step;
  step.kind = kind;
  step.target = target;
  return step;
}

// The data a write stores, in DescribeRegistryValue's form.
std::string WrittenData(const Action& a) {
  switch (a.kind) {
    case ActionKind::WriteDword:
      return DwordData(a.number);
    case ActionKind::WriteString:
      return "REG_SZ " + Quoted(RegCleanText(a.text));
    case ActionKind::WriteExpandString:
      return "REG_EXPAND_SZ " + Quoted(RegCleanText(a.text));
    // Binary data is parsed out of a.text and printed again, so the text shown is built from the
    // bytes that HexTextToBin produced. Strings pass through RegCleanText before they are quoted.
    case ActionKind::WriteBinaryHex:
      return "REG_BINARY " + BinToHexText(HexTextToBin(a.text));
    // When the system gives no Windows folder, this shows REG_SZ "" even though the engine refuses
    // to write.
    case ActionKind::WriteWindowsPath:
      return "REG_SZ " + Quoted(UnderWindowsFolder(a.fileSuffix));
    default:
      return "";
  }
}

// Most actions add one step. RemoveValuesPruning adds one step per value name and then a PruneKeys
// step. A kind not named in the switch adds nothing.
void AddSteps(const Action& a, std::vector<PreviewStep>& steps) {
  using K = PreviewStep::Kind;
  switch (a.kind) {
    case ActionKind::WriteDword:
    case ActionKind::WriteString:
    case ActionKind::WriteExpandString:
    case ActionKind::WriteBinaryHex:
    case ActionKind::WriteWindowsPath: {
      PreviewStep step = ValueStep(K::SetValue, a.path, a.valueName);
      step.written = WrittenData(a);
      steps.push_back(step);
      return;
    }
    case ActionKind::RemoveValue:
      steps.push_back(ValueStep(K::RemoveValue, a.path, a.valueName));
      return;
    case ActionKind::RemoveKey:
    // Both kinds show as one RemoveKey step, matching the engine, which removes both with the same
    // single call.
    case ActionKind::RemoveKeyTree: {
      PreviewStep step;
      step.kind = K::RemoveKey;
      step.key = a.path;
      step.present = RegKeyExists(a.path);
      steps.push_back(step);
      return;
    }
    // The preview cannot say which keys will go, because that depends on what is left after the
    // values are removed. It names only the starting key, whether that key exists now, and upToKey
    // as the end of the walk.
    case ActionKind::RemoveValuesPruning: {
      for (const std::string& name : a.valueNames)
        steps.push_back(ValueStep(K::RemoveValue, a.path, name));
      PreviewStep prune;
      prune.kind = K::PruneKeys;
      prune.key = a.path;
      prune.present = RegKeyExists(a.path);
      prune.target = a.upToKey;
      steps.push_back(prune);
      return;
    }
    case ActionKind::ExtractPayload:
    case ActionKind::ExtractPayloadOrStop:
      steps.push_back(TargetStep(K::WriteFile, UnderWindowsFolder(a.fileSuffix)));
      return;
    case ActionKind::EnsureFolder:
      steps.push_back(TargetStep(K::CreateFolder, UnderWindowsFolder(a.fileSuffix)));
      return;
    case ActionKind::RemoveFile:
      steps.push_back(TargetStep(K::RemoveFile, UnderWindowsFolder(a.fileSuffix)));
      return;
    case ActionKind::RunSystemTool:
      steps.push_back(TargetStep(K::RunCommand, SystemToolCommand(a.toolName) + " " +
                                                    a.toolArguments + " " +
                                                    Quoted(UnderWindowsFolder(a.fileSuffix))));
      return;
    case ActionKind::StartProgram:
      steps.push_back(TargetStep(K::RunCommand, Quoted(UnderWindowsFolder(a.fileSuffix))));
      return;
    case ActionKind::BackUpShortcut:
    case ActionKind::CopyBackShortcut: {
      // When the common Start menu folder is unknown, the bare shortcut name in a.text is shown
      // instead.
      const std::string folder = CommonStartMenuFolder();
      const std::string shortcut = folder.empty() ? a.text : folder + "\\" + a.text;
      steps.push_back(TargetStep(
          a.kind == ActionKind::BackUpShortcut ? K::MoveShortcut : K::RestoreShortcut, shortcut));
      return;
    }
    case ActionKind::EndProcess:
      steps.push_back(TargetStep(K::EndProcess, a.text));
      return;
    case ActionKind::NotifyAssociationsChanged:
    case ActionKind::NotifyShellRefresh:
      steps.push_back(TargetStep(K::NotifyShell, ""));
      return;
    case ActionKind::RestartShell:
      steps.push_back(TargetStep(K::RestartShell, ""));
      return;
  }
}

// An empty value name stands for the key's default value. For example, key HKCU\X with value ""
// gives HKCU\X\(default).
std::string ValueName(const PreviewStep& step) {
  return step.key + "\\" + (step.value.empty() ? std::string("(default)") : step.value);
}

}  // namespace

// The typed reads are tried in the order DWORD, REG_SZ, REG_EXPAND_SZ, binary, and the first that
// succeeds decides the form. DWORD data shorter than 4 bytes is reported as short rather than read
// past its end. The string kinds are read again as text for display. An existing value of any
// other type gets a fixed label, and an absent value gives "".
std::string DescribeRegistryValue(const std::string& key, const std::string& value) {
  std::string bytes;
  if (RegReadTypedString(key, value, kRegDword, bytes)) {
    if (bytes.size() < 4) return "REG_DWORD (short)";
    std::uint32_t number = 0;
    std::memcpy(&number, bytes.data(), 4);
    return DwordData(number);
  }
  std::string text;
  if (RegReadTypedString(key, value, kRegSz, bytes)) {
    RegReadString(key, value, text);
    return "REG_SZ " + Quoted(text);
  }
  if (RegReadTypedString(key, value, kRegExpandSz, bytes)) {
    RegReadExpandString(key, value, text);
    return "REG_EXPAND_SZ " + Quoted(text);
  }
  if (RegReadTypedString(key, value, kRegBinary, bytes)) return "REG_BINARY " + BinToHexText(bytes);
  if (RegValueExists(key, value)) return "REG_MULTI_SZ or other type";
  return "";
}

// Each condition is evaluated now, with the facts given, as RunActionList would. A skipped action
// gives no step. Nothing runs, so a failing ExtractPayloadOrStop does not cut the preview short.
std::vector<PreviewStep> PreviewActionList(const ActionList& actions, const SystemFacts& facts) {
  std::vector<PreviewStep> steps;
  for (const Action& a : actions) {
    if (EvaluateTweakTest(a.when, facts)) AddSteps(a, steps);
  }
  return steps;
}

// No separator is added between servicesRoot and serviceKey, so the root has to end with one.
PreviewStep PreviewServiceStart(const std::string& servicesRoot, const std::string& serviceKey,
                                std::uint32_t start) {
  PreviewStep step = ValueStep(PreviewStep::Kind::SetValue, servicesRoot + serviceKey, "Start");
  step.written = DwordData(start);
  return step;
}

std::string PreviewTextChinese(const std::vector<PreviewStep>& steps) {
  using K = PreviewStep::Kind;
  std::string out;
  for (const PreviewStep& s : steps) {
    // Each step shows what is there now: the described data, 存在 when the value is present but
    // undescribed, otherwise 不存在. Every step ends with a newline.
    const std::string now = s.present ? (s.current.empty() ? "存在" : s.current) : "不存在";
    switch (s.kind) {
      case K::SetValue: out += "写入 " + ValueName(s) + "：" + now + " → " + s.written; break;
      case K::RemoveValue: out += "删除 " + ValueName(s) + "：" + now + " → 删除"; break;
      case K::RemoveKey:
        out += "删除键 " + s.key + "（含子键）：" + (s.present ? "存在" : "不存在") + " → 删除";
        break;
      case K::PruneKeys: out += "删除空键 " + s.key + "，向上直到 " + s.target; break;
      case K::WriteFile: out += "写入文件 " + s.target; break;
      case K::RemoveFile: out += "删除文件 " + s.target; break;
      case K::CreateFolder: out += "创建文件夹 " + s.target; break;
      case K::RunCommand: out += "运行 " + s.target; break;
      case K::MoveShortcut: out += "移走快捷方式 " + s.target; break;
      case K::RestoreShortcut: out += "恢复快捷方式 " + s.target; break;
      case K::EndProcess: out += "结束进程 " + s.target; break;
      case K::NotifyShell: out += "通知资源管理器刷新"; break;
      case K::RestartShell: out += "重新启动资源管理器"; break;
    }
    out += "\n";
  }
  return out;
}

std::string PreviewTextPlain(const std::vector<PreviewStep>& steps) {
  using K = PreviewStep::Kind;
  std::string out;
  for (const PreviewStep& s : steps) {
    const std::string now = s.present ? (s.current.empty() ? "present" : s.current) : "absent";
    switch (s.kind) {
      case K::SetValue: out += "set " + ValueName(s) + ": " + now + " -> " + s.written; break;
      case K::RemoveValue: out += "remove-value " + ValueName(s) + ": " + now + " -> removed"; break;
      case K::RemoveKey:
        out += "remove-key " + s.key + ": " + (s.present ? "present" : "absent") + " -> removed";
        // This appears only when a step's target is set. AddSteps leaves target empty for
        // RemoveKey.
        if (!s.target.empty()) out += " (by " + s.target + ")";
        break;
      case K::PruneKeys: out += "prune-empty-keys " + s.key + " up to " + s.target; break;
      case K::WriteFile: out += "write-file " + s.target; break;
      case K::RemoveFile: out += "delete-file " + s.target; break;
      case K::CreateFolder: out += "create-folder " + s.target; break;
      case K::RunCommand: out += "run " + s.target; break;
      case K::MoveShortcut: out += "move-shortcut-to-backup " + s.target; break;
      case K::RestoreShortcut: out += "copy-shortcut-back " + s.target; break;
      case K::EndProcess: out += "end-process " + s.target; break;
      case K::NotifyShell: out += "notify-shell"; break;
      case K::RestartShell: out += "restart-shell"; break;
    }
    out += "\n";
  }
  return out;
}

std::string DescribeListFailure(const ActionList& actions, const ListResult& result,
                                const SystemFacts& facts) {
  // Steps are numbered from 1: failedAction 2 gives "step 3". With failedAction -1 the text reads
  // "step 0" and no preview is added.
  std::string text = "step " + std::to_string(result.failedAction + 1);
  if (result.failedAction >= 0 && result.failedAction < static_cast<int>(actions.size())) {
    // Only the failed action is previewed, as a one-element list, and its trailing newline is cut.
    // Because its condition is evaluated again, a condition that no longer holds gives an empty
    // preview, and the parentheses are then left out.
    const std::string what = PreviewTextPlain(PreviewActionList({actions[result.failedAction]}, facts));
    if (!what.empty()) text += " (" + what.substr(0, what.size() - 1) + ")";
  }
  text += ": " + DescribeActionError(result.cause);
  // For example: step 3 (set HKCU\X\Y: REG_DWORD 0 -> REG_DWORD 1): Windows error 5; the rest of
  // the item was not run.
  if (result.status == ListResult::Stopped) text += "; the rest of the item was not run";
  return text;
}
