#include "app/journal_commands.h"

#include <memory>

#include "journal/journal_store.h"
#include "journal/command_frame.h"
#include "journal/recorded_command.h"
#include "journal/restore_point_step.h"
#include "core/registry_path.h"
#include "sysaccess/per_user_places.h"

const char* const kUndoMenuText = "撤销上一次更改(&U)...";

namespace {

// The account's own keys read as HKEY_CURRENT_USER, as the user knows them.
std::string Lines(const std::vector<const JournalChange*>& changes) {
  const std::string ownSid = OwnAccountSid();
  std::vector<std::string> lines;
  for (const JournalChange* change : changes) {
    JournalChange shown = *change;
    if (shown.kind == JournalChange::Kind::Value || shown.kind == JournalChange::Kind::Key)
      shown.key = RegPathAsOwnAccountSees(shown.key, ownSid);
    lines.push_back(DescribePutBack(shown));
  }
  return ShownLines(lines, "处");
}

}  // namespace

std::string ShownLines(const std::vector<std::string>& lines, const char* unit) {
  constexpr std::size_t kShownLines = 20;
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kShownLines; ++i) text += "  " + lines[i] + "\n";
  if (lines.size() > kShownLines)
    text += "  …(共 " + std::to_string(lines.size()) + " " + unit + ")\n";
  return text;
}

void ShowWarning(const CommandContext& ctx, const std::string& text) {
  ctx.host.ShowMessage(text, kInformationCaption, kMbOk | kMbIconExclamation);
}

namespace {

// statusLabel null: no restore point.
bool RunRecordedCommand(const CommandContext& ctx, const std::string& label,
                        const std::string* statusLabel, const std::function<void()>& run,
                        std::string* restorePointNote) {
  if (ctx.journal == nullptr) {
    run();
    return true;
  }
  RecordHooks hooks;
  std::unique_ptr<CommandRestorePoint> point;
  if (statusLabel != nullptr && ctx.restorePoints) {
    RowHost& host = ctx.host;
    point = std::make_unique<CommandRestorePoint>(
        ctx.restorePoints, ctx.facts().editionName, RestorePointDescription(label),
        kRestorePointWaitMs, [&host] { host.ProcessPendingMessages(); });
    const std::string shownLabel = *statusLabel;
    auto previous = std::make_shared<std::string>();
    hooks.beforeWork = [&, shownLabel, previous](RecordedCommand& record) {
      MakeRestorePointBeforeFirstChange(record, *point, [&host, shownLabel, previous](bool waiting) {
        if (waiting) *previous = host.GetCaption(shownLabel);
        host.SetCaption(shownLabel, waiting ? std::string(kRestorePointWaitText) : *previous);
      });
    };
    hooks.afterWork = [&](RecordedCommand& record) {
      FinishRestorePoint(record, *point);
      if (restorePointNote != nullptr && point->Asked())
        *restorePointNote = RestorePointNoteChinese(point->Report());
    };
  }
  const RecordedRun outcome = RunInRecord(*ctx.journal, "Tavik", label, run, hooks);
  if (!outcome.notice.empty()) ShowWarning(ctx, "提示:" + outcome.notice);
  if (!outcome.ran) {
    ShowWarning(ctx, "提示:无法记录更改,未做任何修改。\n" + outcome.problem);
    return false;
  }
  if (!outcome.filed) ShowWarning(ctx, "提示:更改记录无法写入:" + ctx.journal->JournalFile());
  return true;
}

}  // namespace

bool RunRecorded(const CommandContext& ctx, const std::string& label,
                 const std::function<void()>& run) {
  return RunRecordedCommand(ctx, label, nullptr, run, nullptr);
}

bool RunRecordedWithRestorePoint(const CommandContext& ctx, const std::string& label,
                                 const std::string& statusLabel, const std::function<void()>& run,
                                 std::string& restorePointNote) {
  restorePointNote.clear();
  return RunRecordedCommand(ctx, label, &statusLabel, run, &restorePointNote);
}

bool OpenJournalForUndo(const CommandContext& ctx, HeldFile& lock, JournalContents& contents,
                        const JournalWant& want) {
  if (ctx.journal == nullptr) return false;
  std::string problem, notice;
  const bool prepared = ctx.journal->Prepare(lock, problem, &notice);
  if (!notice.empty()) ShowWarning(ctx, "提示:" + notice);
  if (!prepared || !ctx.journal->Read(contents, problem, want)) {
    ShowWarning(ctx, "提示:无法读取更改记录。\n" + problem);
    return false;
  }
  return true;
}

std::string UndoQuestion(const UndoCheck& check, std::size_t unreadableLines) {
  std::string text = "撤销上一次更改:\n" + DescribeRecord(*check.record) + "\n\n将恢复:\n" +
                     Lines(check.toPutBack);
  if (!check.changedSince.empty()) {
    text += "\n以下内容在此之后已被其他方式修改,撤销将覆盖这些修改:\n" + Lines(check.changedSince);
  }
  if (unreadableLines > 0) {
    text += "\n注意:更改记录中有 " + std::to_string(unreadableLines) +
            " 行无法读取,已保留,其中的更改无法撤销。\n";
  }
  return text + "\n是否撤销?";
}
