#pragma once
// The service page: its scan of the running variant's catalogue and of the
// other makers' services, the row buttons, the one-click optimise of the
// ticked rows and the restore of defaults. The page object keeps the rows
// its last scan showed, which the row buttons act on, and the printer
// answer of the run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/edition_classify.h"
#include "core/row_host.h"
#include "core/scan_result.h"
#include "services/app_services.h"

// Texts of the page that the scan writes.
constexpr char kServiceStatusPrefix[] = "正在检查系统服务：";
constexpr char kAppServicesLineName[] = "mssev";
constexpr char kAppServicesLineText[] = "以下为应用程序加载的服务项[本栏目不加入一键优化]";
constexpr char kChangedLineName[] = "ftjs";
constexpr char kChangedLineText[] =
    "以下为已优化的项目,您可以使用\"还原默认\"来撤销已优化的设置";
constexpr char kServiceScanDoneText[] = "扫描完毕,请根据个人需求进行优化!";
constexpr char kAppServicePathPrefix[] = "路径:";
constexpr int kFirstAppServiceRow = 101;  // "tss", "css", "yss", "cls" + 101, 102, ...

class ServicesPage {
 public:
  using PrinterProbe = std::function<bool()>;
  using AppServiceSource = std::function<std::vector<AppService>()>;

  // The running system: the spooler's printer list and EnumAppServices.
  ServicesPage();
  // The system's printer list, and other makers' services from a caller that
  // reads them once for more than the page.
  explicit ServicesPage(AppServiceSource appServices);
  // Tests choose what the system reports.
  ServicesPage(PrinterProbe printers, AppServiceSource appServices);

  // ScanServices: the variant of the family (no rows for an unsupported
  // one), then the other makers' services, then the items already changed.
  // Keeps the other makers' services for their row buttons.
  PageScan Scan(const SystemFacts& facts, EditionFamily family, ScanProgress& progress);

  // The rows of the last scan.
  const PageScan& Shown() const { return shown_; }

  // Keys of the other makers' services the last scan listed, in row order.
  const std::vector<std::string>& AppServiceKeys() const { return appServiceKeys_; }
  int AppServiceCount() const { return static_cast<int>(appServiceKeys_.size()); }

  // True when the system has a printer. Asked once per page (one run of the
  // program); later scans reuse the first answer.
  bool PrinterInstalled();

 private:
  PrinterProbe printers_;
  AppServiceSource appServices_;
  std::optional<bool> printerAnswer_;
  std::vector<std::string> appServiceKeys_;
  PageScan shown_;
};

// A service row's button. A catalogue row of the family writes its item's
// value (the optimise one, or the revert one once the item is changed) to
// every installed service of the item; an other maker's service goes to
// manual start. True when every existing service it names took the value;
// false when the registry refused a write, none of its services is
// installed or the row is of no item.
bool ApplyServiceRow(const ResultRow& row, EditionFamily family);

// What that button would write, in Chinese: per service its key, the Start
// it holds now (or "不存在") and the one it would write. "" for rows of no button.
std::string PreviewServiceRow(const ResultRow& row, EditionFamily family);

// One-click optimise: writes the one-click value of the catalogue item of
// each service key given (the window gives its ticked rows), to every
// installed service of that item. Returns "" when every write went through,
// otherwise the message that counts and names the services left unchanged.
std::string OptimiseServices(const std::vector<std::string>& serviceKeys, EditionFamily family);

// RestoreServiceDefaults: the variant's restore list, installed services only.
// Returns "" or the message naming the services that could not be restored.
std::string RestoreServiceDefaults(EditionFamily family);
