#pragma once
// Lookups the tests make in the declared catalogues.
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/tweak_catalogue.h"

inline const std::vector<TweakItem>& VistaTweakCatalogue() { return VistaCatalogue().items; }

// An item of the Vista-and-later catalogue; throws (failing the test) when none has the name.
inline const TweakItem& VistaItem(const std::string& tickBoxName) {
  const TweakItem* item = FindTweakItem(VistaCatalogue(), tickBoxName);
  if (item == nullptr) throw std::runtime_error("no item " + tickBoxName);
  return *item;
}

// The state the scan gives an item of the Vista-and-later catalogue; unknown
// names are not applicable.
inline TweakState EvaluateTweak(const std::string& tickBoxName, const SystemFacts& facts) {
  const TweakItem* item = FindTweakItem(VistaCatalogue(), tickBoxName);
  return item ? EvaluateTweakItem(*item, facts) : TweakState::NotApplicable;
}
