// Connects the window's commands to the catalogue functions. One line per
// function; a slot left empty makes its command do nothing.
#include "app/catalogue_workers.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_scan.h"
#include "services/service_page.h"

namespace {

// The service page of the program's one window: its row buttons act on what
// its last scan found.
ServicesPage& ProgramServicesPage() {
  static ServicesPage page;
  return page;
}

}  // namespace

void WireCatalogueWorkers(CatalogueWorkers& workers) {
  workers.xp.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Xp);
  };
  workers.vista.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Vista);
  };
  workers.registryRowClick = RegistryRowButtonClick;

  workers.xp.serviceScan = [](RowHost& host, const SystemFacts& facts) {
    ProgramServicesPage().Scan(host, facts, EditionFamily::Xp);
  };
  workers.vista.serviceScan = [](RowHost& host, const SystemFacts& facts) {
    ProgramServicesPage().Scan(host, facts, EditionFamily::Vista);
  };
  workers.xp.serviceRestore = [](RowHost&, const SystemFacts&) {
    return RestoreServiceDefaults(EditionFamily::Xp);
  };
  workers.vista.serviceRestore = [](RowHost&, const SystemFacts&) {
    return RestoreServiceDefaults(EditionFamily::Vista);
  };
  workers.serviceOneClick = [](RowHost& host, const SystemFacts&) {
    return OptimiseTickedServices(host);
  };
  workers.serviceRowClick = [](RowHost& host, const SystemFacts&, const std::string& buttonName) {
    ProgramServicesPage().RowClick(host, buttonName);
  };
}
