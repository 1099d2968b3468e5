#pragma once
// Writes a service plan or the plan defaults: the REG_DWORD "Start" of every
// listed service (2 automatic, 3 manual, 4 disabled). The service control
// manager is not involved; the start types take effect at the next start of
// Windows. Nothing throws; the outcome says what happened to each service.
#include <functional>
#include <string>
#include <vector>

// "HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\"
extern const char* const kServicesRoot;

// The application services a plan disables after its list ("jixian"):
// automatically starting services with an ".exe" image from another maker
// than Microsoft.
using AppServiceLister = std::function<std::vector<std::string>()>;

struct ServicePlanTarget {
  std::string servicesRoot = kServicesRoot;  // tests point this at a scratch key
  AppServiceLister appServices;              // empty: there are none
};

// The running system: its own services root and other makers' services.
ServicePlanTarget ThisMachinePlanTarget();

struct ServicePlanOutcome {
  bool hasList = false;               // the edition has a list for what was asked
  int written = 0;                    // Start values written
  std::vector<std::string> skipped;   // not installed (no key): nothing is created
  std::vector<std::string> failed;    // the registry refused the write
};

// The list of the plan key for the edition's family, then, for a plan that
// disables them ("jixian"), every application service disabled, last so that
// it wins over the list.
ServicePlanOutcome ApplyServicePlan(const std::string& editionName, const std::string& planKey,
                                    const ServicePlanTarget& target);
// The defaults list of the edition's family.
ServicePlanOutcome RestoreServicePlanDefaults(const std::string& editionName,
                                              const ServicePlanTarget& target);
