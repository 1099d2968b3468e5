// The registry row buttons: the declared lists of the items.
#include "catalogue/registry_actions.h"

#include "catalogue/registry_one_click.h"
#include "catalogue/tweak_catalogue.h"
#include "sysaccess/change_watch.h"

namespace {

const TweakItem* FindInCatalogue(const TweakCatalogue& catalogue, const std::string& buttonName) {
  for (const TweakItem& item : catalogue.items)
    if (item.optimiseButton == buttonName || item.revertButton == buttonName) return &item;
  return nullptr;
}

const TweakItem* FindButtonItem(const std::string& buttonName, const SystemFacts& facts) {
  for (const TweakCatalogue* catalogue : CataloguesOwnFirst(facts))
    if (const TweakItem* item = FindInCatalogue(*catalogue, buttonName)) return item;
  return nullptr;
}

}  // namespace

const ActionList* FindButtonList(const std::string& buttonName, const SystemFacts& facts) {
  const TweakItem* item = FindButtonItem(buttonName, facts);
  if (item == nullptr) return nullptr;
  return item->optimiseButton == buttonName ? &item->optimise : &item->revert;
}

bool RunRegistryItem(const std::string& id, bool revert, const SystemFacts& facts,
                     const Cancellation& cancel, bool* leftToUser) {
  const TweakItem* item = FindItemOwnFirst(id, facts);
  if (item == nullptr) return false;
  NoteRegistryItem(item->tickBoxName);
  const ListResult result = RunActionList(revert ? item->revert : item->optimise, facts, cancel);
  if (leftToUser != nullptr) *leftToUser = result.cause.cause == ActionError::Cause::LeftToUser;
  return result == ListResult::Completed;
}
