#include "app/history_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "app/journal_commands.h"
#include "journal/journal_store.h"

const char* const kHistoryMenuText = "更改记录(&H)…";
const char* const kHistoryCaption = "更改记录";
const char* const kUndoChosenText = "撤销所选(&U)";

namespace {

// What a dry run of undo of the picks found: what would be put back, what
// was changed since, what cannot be put back and why.
struct ChosenUndo {
  std::vector<std::string> records;      // the records that would be taken back (DescribeRecord)
  std::vector<std::string> putBack;      // DescribePutBack of each change
  std::vector<std::string> changedSince;
  std::vector<std::string> refused;      // UndoRefusalLines
  int unreadableLine = 0;
};

UndoRequest ChosenRequest(const std::vector<UndoPick>& picks, bool dryRun) {
  UndoRequest request;
  request.picks = picks;
  request.keepGoing = true;
  // The question names what was changed since: Yes puts it back too.
  request.force = true;
  request.dryRun = dryRun;
  request.program = "Tavik";
  request.command = "撤销所选";
  return request;
}

ChosenUndo JudgeChosen(JournalStore& store, const JournalContents& contents, const std::vector<UndoPick>& picks) {
  ChosenUndo judged;
  const UndoWalk walk = UndoRecords(store, contents, ChosenRequest(picks, true), [&](const UndoCheck& check) {
    if (!UndoRefusalLines(check, true).empty()) return UndoDecision::Apply;  // refused: the walk names why
    judged.records.push_back(DescribeRecord(*check.record));
    for (const JournalChange* change : check.toPutBack) judged.putBack.push_back(DescribePutBack(*change));
    for (const JournalChange* change : check.changedSince) judged.changedSince.push_back(DescribePutBack(*change));
    return UndoDecision::Apply;
  });
  judged.refused = walk.refused;
  judged.unreadableLine = walk.unreadableLine;
  return judged;
}

std::string ChosenQuestion(const ChosenUndo& judged) {
  std::string text = "撤销所选的更改:\n" + ShownLines(judged.records, "次");
  text += "\n将恢复:\n" + (judged.putBack.empty() ? std::string("  (已是原来的状态)\n") : ShownLines(judged.putBack, "处"));
  if (!judged.changedSince.empty())
    text += "\n以下内容在此之后已被其他方式修改,撤销将覆盖这些修改:\n" + ShownLines(judged.changedSince, "处");
  if (!judged.refused.empty()) text += "\n以下更改无法撤销,将保持不变:\n" + ShownLines(judged.refused, "处");
  return text + "\n是否撤销?";
}

}  // namespace

bool ReadWindowHistory(const CommandContext& ctx, JournalContents& contents, std::vector<HistoryEntry>& entries) {
  entries.clear();
  if (ctx.journal == nullptr) return false;
  std::string problem;
  if (!ctx.journal->Read(contents, problem)) {
    ShowWarning(ctx, "提示:无法读取更改记录。\n" + problem);
    return false;
  }
  entries = ReadHistory(contents, *ctx.journal);
  return true;
}

bool UndoChosen(const CommandContext& ctx, const std::vector<HistoryEntry>& entries,
                const std::vector<HistoryChoice>& chosen) {
  const std::vector<UndoPick> picks = PicksOfChoice(entries, chosen);
  if (picks.empty()) {
    ctx.host.ShowMessage("提示:所选的更改均已撤销,或未选择任何更改。", kInformationCaption,
                         kMbOk | kMbIconInformation);
    return false;
  }
  JournalContents contents;
  HeldFile lock;
  // Read back to the oldest record chosen: every newer line that may stand in its way is read with it.
  long long oldest = picks.front().record;
  for (const UndoPick& pick : picks) oldest = std::min(oldest, pick.record);
  if (!OpenJournalForUndo(ctx, lock, contents, JournalWant::Record(oldest))) return false;
  JournalStore& store = *ctx.journal;
  const ChosenUndo judged = JudgeChosen(store, contents, picks);
  if (judged.unreadableLine != 0) {
    ShowWarning(ctx, "提示:" + DescribeUnreadableLine(contents.PlaceOf(judged.unreadableLine), store) + "\n未做任何修改。");
    return false;
  }
  if (judged.records.empty()) {
    ShowWarning(ctx, "提示:无法撤销所选的更改,未做任何修改:\n" + ShownLines(judged.refused, "处"));
    return false;
  }
  if (ctx.host.ShowMessage(ChosenQuestion(judged), kInformationCaption, kMbYesNo | kMbIconQuestion) != kIdYes)
    return false;
  const UndoWalk walk = UndoRecords(store, contents, ChosenRequest(picks, false),
                                    [](const UndoCheck&) { return UndoDecision::Apply; });
  lock.Release();  // the scans below change nothing
  std::string text;
  if (!walk.failed.empty()) text = "提示:以下内容无法恢复:\n" + ShownLines(walk.failed, "处");
  else if (walk.unmarked) text = "提示:已恢复,但更改记录无法写入:" + store.JournalFile();
  if (!text.empty()) {
    ShowWarning(ctx, text);
  } else {
    ctx.host.ShowMessage("提示:已撤销所选的更改,部分项目需重启生效！", kInformationCaption,
                         kMbOk | kMbIconInformation);
  }
  commands::RescanAfterChange(ctx);
  return walk.undone > 0 || !walk.partly.empty();
}
