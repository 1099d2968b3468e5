// Connects the window's commands to the catalogue functions. One line per
// function; a slot left empty makes its command do nothing.
#include "app/catalogue_workers.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_scan.h"
#include "startup/startup_page.h"

void WireCatalogueWorkers(CatalogueWorkers& workers) {
  workers.xp.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Xp);
  };
  workers.vista.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Vista);
  };
  workers.registryRowClick = RegistryRowButtonClick;

  // One start-up page for the whole run: its scan keeps what the row buttons act on.
  static StartupPage startupPage;
  workers.xp.startupScan = [](RowHost& host, const SystemFacts&) {
    startupPage.ScanStartup(host, EditionFamily::Xp);
  };
  workers.vista.startupScan = [](RowHost& host, const SystemFacts&) {
    startupPage.ScanStartup(host, EditionFamily::Vista);
  };
  workers.startupEntryClick = [](RowHost& host, const SystemFacts&, const std::string& name) {
    startupPage.StartupEntryClick(host, name);
  };
  workers.scheduledTaskClick = [](RowHost& host, const SystemFacts&, const std::string& name) {
    startupPage.ScheduledTaskClick(host, name);
  };
  workers.shellExtensionClick = [](RowHost& host, const SystemFacts&, const std::string& name) {
    startupPage.ShellExtensionClick(host, name);
  };
}
