// The registry row buttons: the caption protocol around the declared lists.
#include "catalogue/registry_actions.h"

#include "core/result_rows.h"

namespace {

const ActionList* FindInCatalogue(const TweakCatalogue& catalogue, const std::string& buttonName) {
  for (const TweakItem& item : catalogue.items) {
    if (item.optimiseButton == buttonName) return &item.optimise;
    if (item.revertButton == buttonName) return &item.revert;
  }
  return nullptr;
}

}  // namespace

const ActionList* FindButtonList(const std::string& buttonName, const SystemFacts& facts) {
  const bool xp = FamilyOfEdition(facts.editionName) == EditionFamily::Xp;
  const TweakCatalogue& own = xp ? XpCatalogue() : VistaCatalogue();
  const TweakCatalogue& other = xp ? VistaCatalogue() : XpCatalogue();
  if (const ActionList* list = FindInCatalogue(own, buttonName)) return list;
  return FindInCatalogue(other, buttonName);
}

void RegistryRowButtonClick(RowHost& host, const SystemFacts& facts,
                            const std::string& buttonName) {
  const ActionList* list = FindButtonList(buttonName, facts);
  if (list == nullptr) return;
  rows::BeginRowAction(host, buttonName);
  rows::EndRowAction(host, buttonName, RunActionList(*list, facts) == ListResult::Completed);
}
