#include "catalogue/registry_one_click.h"

#include "catalogue/registry_actions.h"
#include "catalogue/tweak_catalogue.h"
#include "core/desktop_start.h"
#include "sysaccess/change_watch.h"

std::string ItemTitle(const std::string& tickBoxName) {
  for (const TweakCatalogue* catalogue : {&XpCatalogue(), &VistaCatalogue()})
    if (const TweakItem* item = FindTweakItem(*catalogue, tickBoxName)) return item->firstCaption;
  return tickBoxName;
}

std::string ItemLabel(const std::string& tickBoxName) {
  return tickBoxName + " (" + ItemTitle(tickBoxName) + ")";
}

void NoteRegistryItem(const std::string& tickBoxName) { NoteChangeItem(ItemLabel(tickBoxName), tickBoxName); }

OneClickReport OptimiseItems(const std::vector<std::string>& ids, const SystemFacts& facts,
                             const Cancellation& cancel) {
  OneClickReport report;
  for (const std::string& id : ids) {
    const TweakItem* item = FindItemOwnFirst(id, facts);
    if (item == nullptr) continue;
    NoteRegistryItem(item->tickBoxName);
    const ListResult result = RunActionList(item->optimise, facts, cancel);
    if (result.cause.cause == ActionError::Cause::LeftToUser) report.leftToUser = true;
    switch (result.status) {
      case ListResult::Completed:
        break;
      case ListResult::CompletedWithFailure:
        report.failedItems.push_back(item->firstCaption);
        break;
      case ListResult::Stopped:
        report.failedItems.push_back(item->firstCaption);
        report.stoppedAt = item->firstCaption;
        return report;
    }
  }
  return report;
}

std::string OneClickNote(const OneClickReport& report) {
  if (report.failedItems.empty() && report.stoppedAt.empty()) return "";
  std::string note = "\n\n以下 " + std::to_string(report.failedItems.size()) + " 项未能完成:";
  for (const std::string& title : report.failedItems) note += "\n" + title;
  if (!report.stoppedAt.empty())
    note += "\n\n因\"" + report.stoppedAt + "\"所需的文件无法写入,优化已中止,其后的项目未执行。";
  if (report.leftToUser) note += std::string("\n\n") + kShellLogOnAdvice;
  return note;
}
