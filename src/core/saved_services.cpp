#include "core/saved_services.h"

#include "core/registry_path.h"

namespace {

const std::pair<std::string, std::uint32_t>* Find(const ServiceStarts& starts,
                                                  const std::string& key) {
  for (const auto& entry : starts)
    if (RegNamesEqual(entry.first, key)) return &entry;
  return nullptr;
}

bool MachineIsAt(const PlanStarts& plan,
                 const std::function<bool(const std::string&, std::uint32_t&)>& startOf,
                 bool otherMakersAutomatic) {
  if (plan.disablesOtherMakers && otherMakersAutomatic) return false;
  bool anyInstalled = false;
  for (const auto& entry : plan.starts) {
    std::uint32_t now = 0;
    if (!startOf(entry.first, now)) continue;
    anyInstalled = true;
    if (now != entry.second) return false;
  }
  return anyInstalled;
}

}  // namespace

SavedServices ServicesToSave(const std::vector<PlanStarts>& plans, const ServiceStarts& defaults,
                             const std::function<bool(const std::string&, std::uint32_t&)>& startOf,
                             bool otherMakersAutomatic) {
  SavedServices saved;
  const PlanStarts* at = nullptr;
  int matching = 0;
  for (const PlanStarts& plan : plans) {
    if (!MachineIsAt(plan, startOf, otherMakersAutomatic)) continue;
    at = &plan;
    ++matching;
  }
  if (matching == 1) saved.plan = at->key;
  for (const auto& entry : defaults) {
    std::uint32_t now = 0;
    if (!startOf(entry.first, now) || now == entry.second || now < 2 || now > 4) continue;
    if (matching == 1 && Find(at->starts, entry.first) != nullptr) continue;
    saved.services.emplace_back(entry.first, now);
  }
  return saved;
}
