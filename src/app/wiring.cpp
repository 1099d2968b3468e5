// Connects the window's commands to the catalogue functions. One line per
// function; a slot left empty makes its command do nothing.
#include "app/catalogue_workers.h"
#include "app/commands.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_scan.h"
#include "services/plan_command.h"
#include "startup/startup_page.h"

void WireCatalogueWorkers(CatalogueWorkers& workers) {
  workers.xp.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Xp);
  };
  workers.vista.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Vista);
  };
  workers.registryRowClick = RegistryRowButtonClick;
  // The workers live as long as the window, so the plan command reaches the
  // service scan through them at the time of the click.
  workers.applyPlan = [&workers](RowHost& host, const SystemFacts& facts,
                                 const PlanChoice& choice) {
    ServicePlanCommandParts parts;
    // The page is scanned again by the variant serving the edition; an edition
    // the page does not serve is not rescanned (and not refused again).
    parts.rescan = [&workers](RowHost& scanHost, const SystemFacts& scanFacts) {
      const VariantWorkers* variant = VariantFor(workers, scanFacts.editionName);
      if (variant != nullptr && variant->serviceScan) variant->serviceScan(scanHost, scanFacts);
    };
    RunServicePlanCommand(host, facts, choice.serverPlanBox, choice.selectedIndex,
                          choice.selectedText, parts);
  };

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
