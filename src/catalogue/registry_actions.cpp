// The registry row buttons: the caption protocol around the declared lists.
#include "catalogue/registry_actions.h"

#include "catalogue/tweak_catalogue.h"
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
  for (const TweakCatalogue* catalogue : CataloguesOwnFirst(facts))
    if (const ActionList* list = FindInCatalogue(*catalogue, buttonName)) return list;
  return nullptr;
}

void RegistryRowButtonClick(RowHost& host, const SystemFacts& facts,
                            const std::string& buttonName) {
  const ActionList* list = FindButtonList(buttonName, facts);
  if (list == nullptr) return;
  rows::BeginRowAction(host, buttonName);
  rows::EndRowAction(host, buttonName, RunActionList(*list, facts) == ListResult::Completed);
}
