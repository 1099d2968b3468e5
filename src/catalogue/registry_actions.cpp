// The registry row buttons: the caption protocol around the action lists.
#include "catalogue/registry_actions.h"

namespace {

constexpr char kRunningCaption[] = "正在执行";
constexpr char kDoneCaption[] = "执行成功";
constexpr char kFailedCaption[] = "执行失败";

// Every table of items whose buttons this handler serves.
std::vector<const std::vector<ActionItem>*> ActionTables() {
  return {&SharedActionItems(), &XpActionItems()};
}

// The list that a button's name selects, or null for names in no table.
const ActionList* FindButtonList(const std::string& buttonName) {
  for (const auto* table : ActionTables())
    for (const ActionItem& item : *table) {
      if (item.optimiseButton == buttonName) return &item.optimise;
      if (item.revertButton == buttonName) return &item.revert;
    }
  return nullptr;
}

}  // namespace

const std::vector<ActionPair>& SharedActionPairs() {
  static const std::vector<ActionPair> pairs = [] {
    std::vector<ActionPair> result;
    for (const ActionItem& item : SharedActionItems())
      result.push_back({item.tickBox, item.optimiseButton, item.revertButton});
    return result;
  }();
  return pairs;
}

const ActionItem* FindActionItemByTickBox(const std::string& tickBox) {
  for (const auto* table : ActionTables())
    for (const ActionItem& item : *table)
      if (item.tickBox == tickBox) return &item;
  return nullptr;
}

ActionOutcome RunRegistryButtonActions(const std::string& buttonName, const SystemFacts& facts) {
  const ActionList* list = FindButtonList(buttonName);
  if (list == nullptr) return ActionOutcome::UnknownButton;
  return RunActionList(*list, facts) == ListResult::Completed ? ActionOutcome::Success
                                                              : ActionOutcome::Failure;
}

void RegistryRowButtonClick(RowHost& host, const SystemFacts& facts,
                            const std::string& buttonName) {
  const ActionList* list = FindButtonList(buttonName);
  if (list == nullptr) return;
  host.SetEnabled(buttonName, false);
  host.SetCaption(buttonName, kRunningCaption);
  if (RunActionList(*list, facts) == ListResult::Completed) {
    // Stays disabled until the next scan rebuilds the list.
    host.SetCaption(buttonName, kDoneCaption);
  } else {
    host.SetCaption(buttonName, kFailedCaption);
    host.SetEnabled(buttonName, true);
  }
}
