#pragma once
// What the console's program tests share: the running family's catalogue,
// the registry places an item's lists may change, kept to be put back, and
// a snapshot of every place the commands may touch.
#include <map>
#include <string>

#include "catalogue/action_preview.h"
#include "catalogue/registry_restore.h"
#include "catalogue/scan_sandbox.h"
#include "catalogue/tweak_catalogue.h"
#include "core/service_plan_family.h"
#include "services/plan_apply.h"
#include "services/plan_tables.h"

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline const TweakCatalogue& OwnCatalogue(const SystemFacts& facts) {
  return FamilyOfEdition(facts.editionName) == EditionFamily::Xp ? XpCatalogue() : VistaCatalogue();
}

// Everything the lists may change, put back afterwards: a revert writes the
// Windows defaults, which a test prefix does not always hold (Wine takes
// EnableLUA = 1 to mean programs run without administrative rights).
inline void KeepTargets(const ActionList& list, RegistrySandbox& box) {
  for (const Action& a : list) {
    if (a.path.empty()) continue;
    switch (a.kind) {
      case ActionKind::RemoveKey:
      case ActionKind::RemoveKeyTree:
      case ActionKind::RemoveValuesPruning:
        box.KeepKey(a.kind == ActionKind::RemoveValuesPruning ? a.upToKey : a.path);
        break;
      default:
        box.KeepValue(a.path, a.valueName);
    }
  }
}

// Every value and key the commands below could touch, as the preview reads them.
inline std::map<std::string, std::string> Snapshot(const SystemFacts& facts) {
  std::map<std::string, std::string> state;
  auto note = [&state](const ActionList& list) {
    for (const Action& a : list) {
      if (a.path.empty()) continue;
      state[a.path] = RegKeyExists(a.path) ? "key" : "no key";
      for (const std::string& name : a.valueNames)
        state[a.path + "\\" + name] = DescribeRegistryValue(a.path, name);
      state[a.path + "\\" + a.valueName] = DescribeRegistryValue(a.path, a.valueName);
    }
  };
  for (const TweakItem& item : OwnCatalogue(facts).items) {
    note(item.optimise);
    note(item.revert);
  }
  const bool xp = FamilyOfEdition(facts.editionName) == EditionFamily::Xp;
  for (const RestoreStep& step : xp ? XpRestoreSequence() : Win7RestoreSequence())
    note(step.actions);
  ServiceStartList services;
  ServicePlanDefaultsList(ServicePlanFamilyOf(facts.editionName), services);
  for (const auto& s : services)
    state[s.first] = DescribeRegistryValue(std::string(kServicesRoot) + s.first, "Start");
  return state;
}
