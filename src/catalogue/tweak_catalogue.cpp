// Lookups over the declared items and the state the scan gives one of them.
#include "catalogue/tweak_catalogue.h"

#include "core/registry_path.h"

// Walks the items in first-pass order and returns the first match, so of two items sharing a
// tick-box name only the earlier one is ever found. The pointer points into the catalogue's own
// vector.
const TweakItem* FindTweakItem(const TweakCatalogue& catalogue, const std::string& tickBoxName) {
  for (const auto& item : catalogue.items)
    if (item.tickBoxName == tickBoxName) return &item;
  return nullptr;
}

ItemScope ScopeOfItem(const TweakItem& item) {
  const auto perUser = [](const std::string& path) {
    return RegPathIsAtOrBelow(path, "HKEY_CURRENT_USER");
  };
  // Both the optimise and the revert list are searched, so an item whose revert alone writes under
  // HKEY_CURRENT_USER still counts as User. For each action its path, its upToKey and every tool
  // place's key are checked.
  for (const ActionList* list : {&item.optimise, &item.revert}) {
    for (const Action& a : *list) {
      if (perUser(a.path) || perUser(a.upToKey)) return ItemScope::User;
      for (const ToolPlace& place : a.toolChanges)
        if (perUser(place.key)) return ItemScope::User;
    }
  }
  return ItemScope::Machine;
}

TweakState EvaluateTweakItem(const TweakItem& item, const SystemFacts& facts) {
  if (!EvaluateTweakTest(item.precondition, facts)) return TweakState::NotApplicable;
  // When firstListWhen is set and holds, the item is NotOptimised even if its optimised test
  // passes. When it fails, a passing optimised test gives Optimised and a failing one
  // NotApplicable.
  if (item.firstListWhen.op != TweakTest::Op::Always) {
    // Items with their own first-list rule can be in neither list.
    if (EvaluateTweakTest(item.firstListWhen, facts)) return TweakState::NotOptimised;
    return EvaluateTweakTest(item.optimised, facts) ? TweakState::Optimised
                                                    : TweakState::NotApplicable;
  }
  return EvaluateTweakTest(item.optimised, facts) ? TweakState::Optimised
                                                  : TweakState::NotOptimised;
}

TweakItem SharedItem(const std::string& tickBoxName) {
  // Searches the declared items rather than the ordered Vista catalogue, so an item the Vista
  // order leaves out can still be shared. The match is returned by value.
  for (const TweakItem& item : VistaFamilyItems())
    if (item.tickBoxName == tickBoxName) return item;
  return TweakItem();
}

const TweakCatalogue* TweakCatalogueFor(EditionFamily family) {
  switch (family) {
    case EditionFamily::Vista: return &VistaCatalogue();
    case EditionFamily::Xp: return &XpCatalogue();
    case EditionFamily::Unsupported: break;
  }
  return nullptr;
}

std::vector<const TweakCatalogue*> CataloguesOwnFirst(const SystemFacts& facts) {
  // Any edition outside the XP family, Unsupported included, gets the Vista catalogue first.
  if (FamilyOfEdition(facts.editionName) == EditionFamily::Xp)
    return {&XpCatalogue(), &VistaCatalogue()};
  return {&VistaCatalogue(), &XpCatalogue()};
}

const TweakItem* FindItemOwnFirst(const std::string& id, const SystemFacts& facts) {
  for (const TweakCatalogue* catalogue : CataloguesOwnFirst(facts))
    if (const TweakItem* item = FindTweakItem(*catalogue, id)) return item;
  return nullptr;
}
