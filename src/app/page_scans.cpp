#include "app/page_scans.h"

#include "app/page_view.h"
#include "catalogue/registry_scan.h"

namespace {

template <class Engine>
PageScan ShowScan(RowHost& host, ScanPage page, Engine engine) {
  PageView view(host, page);
  view.Begin();
  PageScan scan = engine(view);
  view.Show(scan);
  return scan;
}

}  // namespace

PageScan ShowTweakCatalogueScan(RowHost& host, const SystemFacts& facts,
                                const TweakCatalogue& catalogue) {
  return ShowScan(host, ScanPage::Registry, [&](ScanProgress& progress) {
    PageScan scan;
    ScanTweakCatalogue(facts, catalogue, progress, scan);
    return scan;
  });
}

PageScan ShowRegistryScan(RowHost& host, const SystemFacts& facts, EditionFamily family) {
  const TweakCatalogue* catalogue = TweakCatalogueFor(family);
  if (catalogue == nullptr) return PageScan{ScanPage::Registry, {}, {}};
  return ShowTweakCatalogueScan(host, facts, *catalogue);
}

PageScan ShowServiceScan(RowHost& host, ServicesPage& page, const SystemFacts& facts,
                         EditionFamily family) {
  if (family == EditionFamily::Unsupported) return PageScan{ScanPage::Services, {}, {}};
  return ShowScan(host, ScanPage::Services,
                  [&](ScanProgress& progress) { return page.Scan(facts, family, progress); });
}

PageScan ShowStartupScan(RowHost& host, StartupPage& page, EditionFamily family) {
  if (family == EditionFamily::Unsupported) return PageScan{ScanPage::Startup, {}, {}};
  return ShowScan(host, ScanPage::Startup,
                  [&](ScanProgress& progress) { return page.Scan(family, progress); });
}

void ShowReadScan(RowHost& host, const PageScan& scan) {
  PageView view(host, scan.page);
  view.Begin();
  view.Show(scan);
}
