#include "services/service_page.h"

#include "catalogue/action_preview.h"
#include "services/service_catalogue.h"
#include "services/service_start.h"
#include "sysaccess/printers.h"
#include "sysaccess/registry.h"

namespace {

constexpr int kProgressAfterFirstPass = 50;

// Whether the gate lets the pass look at the item.
bool GateOpen(ServiceGate gate, const SystemFacts& facts, ServicesPage& page) {
  switch (gate) {
    case ServiceGate::None: return true;
    case ServiceGate::WindowsXp: return facts.editionName == "WindowsXP";
    case ServiceGate::NoPrinter: return !page.PrinterInstalled();
  }
  return true;
}

// The installed service's Start; false when its key does not exist.
bool ReadStart(const std::string& serviceKey, std::uint32_t& start) {
  const std::string path = ServiceKeyPath(serviceKey);
  if (!RegKeyExists(path)) return false;
  start = RegReadDword(path, kStartValue);
  return true;
}

ResultRow RowOf(const ServiceItem& item, bool changed) {
  const std::string id = std::to_string(item.id);
  ResultRow row;
  row.id = item.key;
  row.page = ScanPage::Services;
  row.section = changed ? kSectionOptimised : kSectionToOptimise;
  row.state = changed ? ItemState::Optimised : ItemState::NeedsOptimising;
  row.title = changed ? item.secondTitle : item.title;
  row.advice = changed ? item.secondAdvice : item.firstAdvice;
  row.ticked = row.enabled = !changed;
  row.icon = changed || item.firstIcon == kGreenTickIcon ? IconKind::Done : IconKind::Attention;
  row.controls = {"ts" + id, "cs" + id, "ys" + id,
                  changed ? item.revert.name : item.optimise.name};
  return row;
}

// One pass over the catalogue: the first (items still to change) or the
// second (items already changed).
void RunPass(PageScan& scan, ScanProgress& progress, const ServiceCatalogue& catalogue,
             const SystemFacts& facts, ServicesPage& page, bool changedPass) {
  for (const PassStep& step : changedPass ? catalogue.secondPass : catalogue.firstPass) {
    if (step.progress >= 0) {
      progress.Progress(step.progress);
      continue;
    }
    const ServiceItem* item = FindServiceItem(catalogue, step.itemId);
    if (item == nullptr) continue;
    const ServiceGate gate = changedPass ? item->secondGate : item->firstGate;
    // An edition gate is decided before the status line changes, the
    // printer gate after.
    if (gate == ServiceGate::WindowsXp && !GateOpen(gate, facts, page)) continue;
    if (!changedPass) {
      progress.Status(kServiceStatusPrefix + item->statusTitle);
    } else if (item->showsSecondStatus) {
      progress.Status(kServiceStatusPrefix + item->title);
    }
    if (!GateOpen(gate, facts, page)) continue;
    std::uint32_t start = 0;
    if (!ReadStart(item->key, start)) continue;
    if (!(changedPass ? item->secondWhen : item->firstWhen).Holds(start)) continue;
    scan.rows.push_back(RowOf(*item, changedPass));
  }
}

void AppServiceRows(PageScan& scan, const std::vector<AppService>& services) {
  if (services.empty()) return;
  scan.rows.push_back(InformationRow(ScanPage::Services, kSectionOtherMakers,
                                    kAppServicesLineName, kAppServicesLineText));
  for (size_t i = 0; i < services.size(); ++i) {
    const std::string k = std::to_string(kFirstAppServiceRow + static_cast<int>(i));
    ResultRow row;
    row.id = services[i].key;
    row.page = ScanPage::Services;
    row.section = kSectionOtherMakers;
    row.state = ItemState::OtherMakersService;
    row.title = services[i].displayName;
    row.ticked = false;
    row.icon = IconKind::Attention;
    row.command = services[i].exePath;
    row.source = ServiceKeyPath(services[i].key);
    row.controls = {"tss" + k, "css" + k, "yss" + k, "cls" + k};
    scan.rows.push_back(row);
  }
}

// The message of a whole-list command that could not change every service:
// how many and which; "" when all went through.
std::string FailureNote(const char* before, const char* after, const StartWrites& writes) {
  if (writes.refused.empty()) return std::string();
  return before + std::to_string(writes.refused.size()) + after + JoinServiceNames(writes.refused);
}

}  // namespace

ServicesPage::ServicesPage() : ServicesPage(EnumAppServices) {}

ServicesPage::ServicesPage(AppServiceSource appServices)
    : ServicesPage([] { return !InstalledPrinterNames().empty(); }, std::move(appServices)) {}

ServicesPage::ServicesPage(PrinterProbe printers, AppServiceSource appServices)
    : printers_(std::move(printers)), appServices_(std::move(appServices)) {}

bool ServicesPage::PrinterInstalled() {
  if (!printerAnswer_) printerAnswer_ = printers_ ? printers_() : false;
  return *printerAnswer_;
}

PageScan ServicesPage::Scan(const SystemFacts& facts, EditionFamily family,
                           ScanProgress& progress) {
  PageScan scan;
  scan.page = ScanPage::Services;
  const ServiceCatalogue* catalogue = ServiceCatalogueFor(family);
  if (catalogue == nullptr) return scan;
  appServiceKeys_.clear();
  RunPass(scan, progress, *catalogue, facts, *this, false);
  progress.Progress(kProgressAfterFirstPass);
  const std::vector<AppService> services = appServices_ ? appServices_() : std::vector<AppService>();
  for (const auto& service : services) appServiceKeys_.push_back(service.key);
  AppServiceRows(scan, services);
  scan.rows.push_back(InformationRow(ScanPage::Services, kSectionOptimised, kChangedLineName,
                                    kChangedLineText));
  RunPass(scan, progress, *catalogue, facts, *this, true);
  scan.closingStatus = kServiceScanDoneText;
  shown_ = scan;
  return scan;
}

namespace {

// The services a row's button writes and the Start it writes; false for rows
// of no button.
bool RowWrites(const ResultRow& row, EditionFamily family, std::vector<std::string>& keys,
               std::uint32_t& start) {
  if (row.state == ItemState::OtherMakersService) {
    keys = {row.id};
    start = kStartManual;  // an other maker's service is set to manual
    return true;
  }
  if (row.state != ItemState::NeedsOptimising && row.state != ItemState::Optimised) return false;
  const ServiceCatalogue* catalogue = ServiceCatalogueFor(family);
  const ServiceItem* shown = nullptr;
  if (catalogue != nullptr)
    for (const ServiceItem& item : catalogue->items)
      if (item.key == row.id) shown = &item;
  if (shown == nullptr) return false;
  keys = shown->writtenKeys;
  start = row.state == ItemState::Optimised ? shown->revert.start : shown->optimise.start;
  return true;
}

}  // namespace

bool ApplyServiceRow(const ResultRow& row, EditionFamily family) {
  std::vector<std::string> keys;
  std::uint32_t start = 0;
  if (!RowWrites(row, family, keys, start)) return false;
  const StartWrites writes = SetServicesStart(keys, start);
  return writes.refused.empty() && writes.written > 0;
}

std::string PreviewServiceRow(const ResultRow& row, EditionFamily family) {
  std::vector<std::string> keys;
  std::uint32_t start = 0;
  if (!RowWrites(row, family, keys, start)) return std::string();
  std::vector<PreviewStep> steps;
  for (const std::string& key : keys) steps.push_back(PreviewServiceStart("", ServiceKeyPath(key), start));
  return PreviewTextChinese(steps);
}

std::string OptimiseServices(const std::vector<std::string>& serviceKeys, EditionFamily family) {
  const ServiceCatalogue* catalogue = ServiceCatalogueFor(family);
  StartWrites writes;
  for (const std::string& serviceKey : serviceKeys) {
    if (catalogue == nullptr) break;
    for (const ServiceItem& item : catalogue->items) {
      if (item.key != serviceKey) continue;
      for (const auto& key : item.writtenKeys) writes.Add(key, SetServiceStart(key, item.oneClickStart));
    }
  }
  return FailureNote("提示:优化未全部完成,有", "个系统服务未能更改:", writes);
}

std::string RestoreServiceDefaults(EditionFamily family) {
  const ServiceCatalogue* catalogue = ServiceCatalogueFor(family);
  if (catalogue == nullptr) return std::string();
  StartWrites writes;
  for (const auto& entry : catalogue->restore) writes.Add(entry.key, SetServiceStart(entry.key, entry.start));
  return FailureNote("提示:还原未全部完成,有", "个系统服务未能还原为系统默认配置:", writes);
}
