// The registry row buttons: the caption protocol around the action lists.
#include "catalogue/registry_actions.h"

#include "catalogue/tweak_catalogue.h"
#include "core/result_rows.h"

namespace {

// Every table of items whose buttons this handler serves.
std::vector<const std::vector<ActionItem>*> ActionTables() {
  return {&SharedActionItems(), &XpActionItems()};
}

const ActionList* FindInCatalogue(const TweakCatalogue& catalogue, const std::string& buttonName) {
  for (const TweakItem& item : catalogue.items) {
    if (item.optimiseButton == buttonName) return &item.optimise;
    if (item.revertButton == buttonName) return &item.revert;
  }
  return nullptr;
}

// The list that a button's name selects, or null for names in no table. On
// the XP family its catalogue comes first: a few shared items act there on
// the keys that family's scan reads.
const ActionList* FindButtonList(const std::string& buttonName, const SystemFacts& facts) {
  if (FamilyOfEdition(facts.editionName) == EditionFamily::Xp)
    if (const ActionList* list = FindInCatalogue(XpCatalogue(), buttonName)) return list;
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
  const ActionList* list = FindButtonList(buttonName, facts);
  if (list == nullptr) return ActionOutcome::UnknownButton;
  return RunActionList(*list, facts) == ListResult::Completed ? ActionOutcome::Success
                                                              : ActionOutcome::Failure;
}

void RegistryRowButtonClick(RowHost& host, const SystemFacts& facts,
                            const std::string& buttonName) {
  const ActionList* list = FindButtonList(buttonName, facts);
  if (list == nullptr) return;
  rows::BeginRowAction(host, buttonName);
  rows::EndRowAction(host, buttonName, RunActionList(*list, facts) == ListResult::Completed);
}
