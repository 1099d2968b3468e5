#include "services/plan_apply.h"

#include <algorithm>

#include "core/service_plans.h"
#include "services/app_services.h"
#include "services/plan_tables.h"
#include "sysaccess/registry.h"

const char* const kServicesRoot = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\";

namespace {

constexpr std::uint32_t kDisabled = 4;

void NoteOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// A service that is not installed has no key; writing "Start" would create a
// key holding nothing else, so such a service is skipped and counted. A key
// that refuses to be opened is there: its write is tried and fails.
void WriteStart(const ServicePlanTarget& target, const std::string& serviceKey,
                std::uint32_t start, ServicePlanOutcome& outcome) {
  const CallResult written =
      RegWriteDwordInExistingKey(target.servicesRoot + serviceKey, "Start", start);
  if (written) {
    ++outcome.written;
  } else {
    NoteOnce(written.NotFound() ? outcome.skipped : outcome.failed, serviceKey);
  }
}

void WriteList(const ServicePlanTarget& target, const ServiceStartList& list,
               ServicePlanOutcome& outcome) {
  for (const auto& entry : list) WriteStart(target, entry.first, entry.second, outcome);
}

}  // namespace

ServicePlanOutcome ApplyServicePlan(const std::string& editionName, const std::string& planKey,
                                    const ServicePlanTarget& target) {
  ServicePlanOutcome outcome;
  ServiceStartList list;
  outcome.hasList = ServicePlanList(ServicePlanFamilyOf(editionName), planKey, list);
  if (!outcome.hasList) return outcome;
  WriteList(target, list, outcome);
  const ServicePlan* plan = FindServicePlan(planKey);
  if (plan != nullptr && plan->DisablesOtherMakersServices() && target.appServices) {
    for (const std::string& serviceKey : target.appServices()) {
      WriteStart(target, serviceKey, kDisabled, outcome);
    }
  }
  return outcome;
}

ServicePlanOutcome RestoreServicePlanDefaults(const std::string& editionName,
                                              const ServicePlanTarget& target) {
  ServicePlanOutcome outcome;
  ServiceStartList list;
  outcome.hasList = ServicePlanDefaultsList(ServicePlanFamilyOf(editionName), list);
  if (outcome.hasList) WriteList(target, list, outcome);
  return outcome;
}

ServicePlanTarget ThisMachinePlanTarget() {
  ServicePlanTarget target;
  target.appServices = [] {
    std::vector<std::string> keys;
    for (const AppService& service : EnumAppServices()) keys.push_back(service.key);
    return keys;
  };
  return target;
}
