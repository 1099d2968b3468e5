/*
 * Saves this machine's profile, narrowed to the window's ticked registry and service rows, to a
 * file, and applies a profile read from a file. Saving builds the profile from the system facts,
 * keeps the ticked entries, and writes it with CRLF line ends over any existing file. Applying
 * reads and checks the file against the same facts, compares it with the machine, and asks a
 * Yes/No question listing the differing steps and the skipped items. After a Yes it runs every
 * step inside one recorded run with a restore point, sorts the steps into changed and failed,
 * reports them, and rescans.
 */
#include "app/window_profiles.h"

#include <vector>

#include "app/commands.h"
#include "app/rows/result_rows.h"
#include "app/journal_commands.h"
#include "core/line_ends.h"
#include "profiles/profile_engine.h"
#include "sysaccess/resources.h"

const char* const kSaveProfileMenuText = "保存为配置文件(&E)…";
const char* const kApplyProfileMenuText = "应用配置文件(&I)…";

namespace {

std::string StepLine(const ProfileStep& step) {
  return step.label + ": " + StateWordChinese(step.now) + " → " + StateWordChinese(step.wanted);
}

// The engine's reasons are written for the console too ("not installed /
// 未安装"); the window's Chinese text takes their Chinese side.
std::string ChineseSide(const std::string& reason) {
  // The reason is split at its first " / "; a reason without one is shown whole.
  const size_t cut = reason.find(" / ");
  if (cut == std::string::npos) return reason;
  const std::string first = reason.substr(0, cut), second = reason.substr(cut + 3);
  // Any byte at or above 0x80, so any non-ASCII UTF-8 character, marks a side as Chinese; when
  // both sides or neither side qualify, the whole reason is kept.
  const auto chinese = [](const std::string& text) {
    for (const char c : text)
      if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
  };
  if (chinese(second) && !chinese(first)) return second;
  if (chinese(first) && !chinese(second)) return first;
  return reason;
}

std::string SkippedText(const std::vector<SkippedItem>& skipped) {
  // An empty result adds nothing to the message when no item was skipped.
  if (skipped.empty()) return std::string();
  std::vector<std::string> lines;
  for (const SkippedItem& item : skipped) lines.push_back(item.id + ": " + ChineseSide(item.reason));
  return "\n以下项目不适用于本机,将跳过:\n" + ShownLines(lines, "项");
}

void Information(const CommandContext& ctx, const std::string& text) {
  ctx.host.ShowMessage(text, kInformationCaption, kMbOk | kMbIconInformation);
}

}  // namespace

namespace commands {

void SaveProfileTo(const CommandContext& ctx, const std::string& path) {
  Profile profile;
  if (!ProfileOfMachine(ctx.facts(), false, profile)) {
    ShowWarning(ctx, kUnsupportedSystemText);
    return;
  }
  std::vector<std::string> tickedRegistry, tickedServices;
  // The ticked-rows worker is optional; without it, both lists stay empty before ChooseTicked.
  if (ctx.workers.tickedRows) ctx.workers.tickedRows(ctx.host, tickedRegistry, tickedServices);
  ChooseTicked(tickedRegistry, tickedServices, profile);
  // Lines end as Notepad before Windows 10 reads them.
  const std::string text = WithCrlf(WriteProfile(profile));
  if (!WriteFileReplacing(path, text.data(), static_cast<std::uint32_t>(text.size()))) {
    ShowWarning(ctx, "提示:配置文件无法保存:" + path);
    return;
  }
  Information(ctx, "提示:配置文件已保存:" + path);
}

void ApplyProfileFrom(const CommandContext& ctx, const std::string& path) {
  const SystemFacts facts = ctx.facts();
  Profile profile;
  std::string problem;
  // The reader fills problem, which is shown under the path; nothing on the machine has changed at
  // this point.
  if (!ReadProfileFile(path, facts, profile, problem)) {
    ShowWarning(ctx, "提示:配置文件无法使用,未做任何修改。\n" + path + "\n" + problem);
    return;
  }
  ProfileComparison comparison;
  if (!CompareWithMachine(profile, facts, comparison)) {
    ShowWarning(ctx, kUnsupportedSystemText);
    return;
  }
  // With nothing to change the command stops here, though it still lists any skipped items.
  if (comparison.differing.empty()) {
    Information(
        ctx, "提示:本机已符合此配置文件,没有需要更改的项目。\n" + SkippedText(comparison.skipped));
    return;
  }
  std::vector<std::string> lines;
  for (const ProfileStep& step : comparison.differing) lines.push_back(StepLine(step));
  // Any answer but Yes cancels before a single step runs.
  if (ctx.host.ShowMessage("将按配置文件更改以下项目:\n" + ShownLines(lines, "项") +
                               SkippedText(comparison.skipped) + "\n是否继续?",
                           kInformationCaption, kMbYesNo | kMbIconQuestion) != kIdYes)
    return;
  std::vector<std::string> changed, failed;
  // A whole-system command: a system restore point first, where there is one.
  std::string restorePointNote;
  const bool ran = RunRecordedWithRestorePoint(
      ctx, "应用配置文件 " + path, rows::PageOf(ResultList::Registry).statusLabel, [&] {
    for (const ProfileStep& step : comparison.differing) {
      // An empty string from make means the step succeeded; otherwise it is the reason, and its
      // Chinese side goes in parentheses after the step's line.
      const std::string why = step.make(ctx.host.Closing());
      (why.empty() ? changed : failed)
          .push_back(StepLine(step) + (why.empty() ? "" : " (" + ChineseSide(why) + ")"));
    }
  }, restorePointNote);
  // When the recorded run did not happen, there is no report and no rescan.
  if (!ran) return;
  const std::string note = restorePointNote.empty() ? "" : "\n" + restorePointNote;
  // A run with no failures and no restore-point note gets an information box; a restore-point note
  // or any failure turns it into a warning, and failures replace the list of changes.
  if (failed.empty() && note.empty()) {
    Information(ctx, "提示:已按配置文件更改 " + std::to_string(changed.size()) +
                         " 个项目,部分项目需重启生效！\n" + ShownLines(changed, "项"));
  } else if (failed.empty()) {
    ShowWarning(ctx, "提示:已按配置文件更改 " + std::to_string(changed.size()) +
                         " 个项目,部分项目需重启生效！\n" + ShownLines(changed, "项") + note);
  } else {
    ShowWarning(ctx, "提示:已更改 " + std::to_string(changed.size()) +
                         " 个项目,以下项目未能更改:\n" + ShownLines(failed, "项") + note);
  }
  // The rescan makes the window show the machine's new states.
  RescanAfterChange(ctx);
}

}  // namespace commands
