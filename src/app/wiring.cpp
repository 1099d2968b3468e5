// Connects the window's commands to the catalogue functions. One line per
// function; a slot left empty makes its command do nothing.
//   registry:  workers.xp.registryScan = [](RowHost& h, const SystemFacts& f) {
//                ScanRegistryTweaks(h, f, EditionFamily::Xp); };
//              workers.registryRowClick = RegistryRowButtonClick;
#include "app/catalogue_workers.h"
#include "catalogue/registry_scan.h"

void WireCatalogueWorkers(CatalogueWorkers& workers) {
  workers.xp.registryScan = [](RowHost& h, const SystemFacts& f) { ScanRegistryTweaks(h, f, EditionFamily::Xp); };
  workers.vista.registryScan = [](RowHost& h, const SystemFacts& f) { ScanRegistryTweaks(h, f, EditionFamily::Vista); };
}
