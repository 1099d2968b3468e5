// Connects the window's commands to the catalogue functions. One line per
// function; a slot left empty makes its command do nothing.
#include "app/catalogue_workers.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/registry_restore.h"
#include "catalogue/registry_scan.h"

void WireCatalogueWorkers(CatalogueWorkers& workers) {
  workers.xp.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Xp);
  };
  workers.vista.registryScan = [](RowHost& host, const SystemFacts& facts) {
    ScanRegistryTweaks(host, facts, EditionFamily::Vista);
  };
  workers.xp.registryRestore = [](RowHost&, const SystemFacts& facts) {
    return OneClickNote(RestoreRegistryXp(facts));
  };
  workers.vista.registryRestore = [](RowHost&, const SystemFacts& facts) {
    return OneClickNote(RestoreRegistryWin7(facts));
  };
  workers.registryOneClick = [](RowHost& host, const SystemFacts& facts) {
    return OneClickNote(OptimiseTickedItems(host, facts));
  };
  workers.registryRowClick = RegistryRowButtonClick;
}
