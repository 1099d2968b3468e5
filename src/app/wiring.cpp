// Connects the window's commands to the pages. One line per function; a slot
// left empty makes its command do nothing.
#include "app/catalogue_workers.h"
#include "app/commands.h"
#include "app/page_scans.h"
#include "app/page_view.h"
#include "catalogue/action_preview.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/registry_restore.h"
#include "core/desktop_start.h"
#include "services/plan_apply.h"
#include "services/plan_command.h"
#include "services/service_page.h"
#include "startup/startup_page.h"

namespace {

// The pages of the program's one window: their row buttons act on what their
// last scan found.
ServicesPage& ProgramServicesPage() {
  static ServicesPage page;
  return page;
}

// What the registry page shows: its row buttons and tick boxes act on these
// rows. (The service and start-up page objects keep their own.)
PageScan& ProgramRegistryRows() {
  static PageScan rows;
  return rows;
}

StartupPage& ProgramStartupPage() {
  static StartupPage page;
  return page;
}

// The registry one-click messages keep their text and name after it the
// items that did not reach their end state.
std::string CompletionWithNote(const char* completion, const std::string& note) {
  return note.empty() ? note : completion + note;
}

void WireRegistryPage(CatalogueWorkers& workers) {
  workers.registryScan = [](RowHost& host, const SystemFacts& facts, EditionFamily family) {
    ProgramRegistryRows() = ShowRegistryScan(host, facts, family);
  };
  workers.registryRestore = [](RowHost& host, const SystemFacts& facts, EditionFamily family) {
    return CompletionWithNote(kRegistryRestoredText,
                              OneClickNote(RestoreRegistry(family, facts, host.Closing())));
  };
  workers.registryOneClick = [](RowHost& host, const SystemFacts& facts) {
    const std::vector<std::string> ticked = TickedIds(host, ProgramRegistryRows());
    return CompletionWithNote(kRegistryOptimisedText,
                              OneClickNote(OptimiseItems(ticked, facts, host.Closing())));
  };
  workers.registryRowClick = [](RowHost& host, const SystemFacts& facts, const std::string& name) {
    bool leftToUser = false;
    PressRowButton(host, ProgramRegistryRows(), name, [&](const ResultRow& row) {
      return RunRegistryItem(row.id, row.state == ItemState::Optimised, facts, host.Closing(),
                             &leftToUser);
    });
    // The shell (or the indicator) was not started with this program's
    // rights: the user has to know how to get it back.
    if (leftToUser) host.ShowMessage(kShellLogOnAdvice, kInformationCaption, kMbOk | kMbIconInformation);
  };
}

void WireServicesPage(CatalogueWorkers& workers) {
  workers.serviceScan = [](RowHost& host, const SystemFacts& facts, EditionFamily family) {
    ShowServiceScan(host, ProgramServicesPage(), facts, family);
  };
  workers.serviceRead = [](const SystemFacts& facts, EditionFamily family) {
    NoScanProgress unseen;
    const PageScan scan = ProgramServicesPage().Scan(facts, family, unseen);
    return [scan](RowHost& host) { ShowReadScan(host, scan); };
  };
  workers.serviceRestore = [](RowHost&, const SystemFacts&, EditionFamily family) {
    return RestoreServiceDefaults(family);
  };
  workers.serviceOneClick = [](RowHost& host, const SystemFacts&, EditionFamily family) {
    return OptimiseServices(TickedIds(host, ProgramServicesPage().Shown()), family);
  };
  workers.serviceRowClick = [](RowHost& host, const SystemFacts& facts, const std::string& name) {
    const EditionFamily family = FamilyOfEdition(facts.editionName);
    PressRowButton(host, ProgramServicesPage().Shown(), name,
                   [family](const ResultRow& row) { return ApplyServiceRow(row, family); });
  };
  // The workers live as long as the window, so the plan command reaches the
  // service scan through them at the time of the click.
  workers.applyPlan = [&workers](RowHost& host, const SystemFacts& facts,
                                 const PlanChoice& choice) {
    ServicePlanCommandParts parts;
    parts.target = ThisMachinePlanTarget();
    // The page is scanned again for the edition's family; an edition the
    // page does not serve is not rescanned (and not refused again).
    parts.rescan = [&workers](RowHost& scanHost, const SystemFacts& scanFacts) {
      RunForServedEdition(workers.serviceScan, scanHost, scanFacts);
    };
    return RunServicePlanCommand(host, facts, choice.serverPlanBox, choice.selectedIndex,
                                 choice.selectedText, parts);
  };
}

void WireStartupPage(CatalogueWorkers& workers) {
  workers.startupScan = [](RowHost& host, const SystemFacts&, EditionFamily family) {
    ShowStartupScan(host, ProgramStartupPage(), family);
  };
  workers.startupRead = [](const SystemFacts&, EditionFamily family) {
    NoScanProgress unseen;
    const PageScan scan = ProgramStartupPage().Scan(family, unseen);
    return [scan](RowHost& host) { ShowReadScan(host, scan); };
  };
  // The three sections' buttons all remove their own row's entry.
  const RowClickWorker removeRow = [](RowHost& host, const SystemFacts&, const std::string& name) {
    StartupPage& page = ProgramStartupPage();
    PressRowButton(host, page.Shown(), name, [&page](const ResultRow& row) { return page.RemoveRow(row); });
  };
  workers.startupEntryClick = removeRow;
  workers.scheduledTaskClick = removeRow;
  workers.shellExtensionClick = removeRow;
}

// A registry row's button previews the list it runs; its tick box the
// item's optimise list, which the one-click command runs for it.
std::string RegistryRowPreview(const SystemFacts& facts, const std::string& name) {
  const ActionList* list = FindButtonList(name, facts);
  if (list == nullptr) {
    const TweakItem* item = FindItemOwnFirst(name, facts);
    if (item != nullptr) list = &item->optimise;
  }
  return list == nullptr ? std::string() : PreviewTextChinese(PreviewActionList(*list, facts));
}

void WireRowPreviews(CatalogueWorkers& workers) {
  workers.rowPreview = [](const SystemFacts& facts, const std::string& name) {
    const std::string registry = RegistryRowPreview(facts, name);
    if (!registry.empty()) return registry;
    if (const ResultRow* row = RowOfButton(ProgramServicesPage().Shown(), name))
      return PreviewServiceRow(*row, FamilyOfEdition(facts.editionName));
    if (const ResultRow* row = RowOfButton(ProgramStartupPage().Shown(), name))
      return ProgramStartupPage().RowTip(*row);
    return std::string();
  };
}

// A profile saved from the window takes what each page has ticked.
void WireProfileTicks(CatalogueWorkers& workers) {
  workers.tickedRows = [](RowHost& host, std::vector<std::string>& registryIds,
                          std::vector<std::string>& serviceKeys) {
    registryIds = TickedIds(host, ProgramRegistryRows());
    serviceKeys = TickedIds(host, ProgramServicesPage().Shown());
  };
}

}  // namespace

void WireCatalogueWorkers(CatalogueWorkers& workers) {
  WireRowPreviews(workers);
  WireProfileTicks(workers);
  WireRegistryPage(workers);
  WireServicesPage(workers);
  WireStartupPage(workers);
}
