#pragma once
// The service page's catalogues as data: for each catalogue variant one
// ServiceItem block per ItemId (what the scan reads and shows, and what its
// row buttons and the one-click command write), the order of its two passes
// with their progress points, and its restore list. An item both variants
// show writes the same in both. ScanServices and the apply functions
// (service_page.h) interpret these tables.
#include <cstdint>
#include <string>
#include <vector>

#include "core/edition_classify.h"

// "HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\" + key name.
std::string ServiceKeyPath(const std::string& serviceKey);
// The start type: 0 boot, 1 system, 2 automatic, 3 manual, 4 disabled.
constexpr char kStartValue[] = "Start";
constexpr std::uint32_t kStartAutomatic = 2;
constexpr std::uint32_t kStartManual = 3;
constexpr std::uint32_t kStartDisabled = 4;

// Pictures of the image list: first-list rows take the item's own, changed
// rows the green tick, other makers' services the red mark.
constexpr int kRedMarkIcon = 0;
constexpr int kGreenTickIcon = 1;

// A condition on the unsigned 32-bit Start value (absent reads as 0).
struct StartRule {
  enum class Op { Never, NotEqual, Less, Equal, Greater, AtLeast };
  Op op = Op::Never;
  std::uint32_t value = 0;
  bool Holds(std::uint32_t start) const;
};
StartRule StartNot(std::uint32_t value);
StartRule StartBelow(std::uint32_t value);
StartRule StartIs(std::uint32_t value);
StartRule StartAbove(std::uint32_t value);
StartRule StartAtLeast(std::uint32_t value);

// An extra condition checked before an item is looked at.
enum class ServiceGate {
  None,
  WindowsXp,  // the OsEditionName is "WindowsXP"
  NoPrinter,  // PrinterInstalled is false
};

// A row button: its control name and the Start it writes.
struct RowButton {
  std::string name;  // empty: the item has no such button
  std::uint32_t start = 0;
};

struct ServiceItem {
  int id = 0;             // names the row: "ts", "cs", "ys" + id
  std::string key;        // subkey under ...\CurrentControlSet\services
  // First list: tick-box caption, status title (after "正在检查系统服务："),
  // gate, condition, icon, advice.
  std::string title, statusTitle;
  ServiceGate firstGate = ServiceGate::None;
  StartRule firstWhen;
  int firstIcon = kRedMarkIcon;
  std::string firstAdvice;
  // Second list: caption, gate, condition, advice; the status line shows the
  // title before the item only where showsSecondStatus is set.
  std::string secondTitle;
  ServiceGate secondGate = ServiceGate::None;
  StartRule secondWhen;
  std::string secondAdvice;
  bool showsSecondStatus = false;
  // What the item writes, to each of these services in order (item 6:
  // ERSvc, then WerSvc): the Start of its optimise button (first list), of
  // its revert button (second list), and of the one-click command when its
  // tick box "cs" + id is ticked.
  std::vector<std::string> writtenKeys;
  RowButton optimise, revert;
  std::uint32_t oneClickStart = 0;
};

// One step of a pass: an item by id, or (id 0) a progress point.
struct PassStep {
  int itemId = 0;
  int progress = -1;
};
PassStep ProgressTo(int position);

struct ServiceRestoreEntry {
  std::string key;
  std::uint32_t start = 0;
};

struct ServiceCatalogue {
  std::vector<ServiceItem> items;
  std::vector<PassStep> firstPass, secondPass;
  std::vector<ServiceRestoreEntry> restore;  // RestoreServiceDefaults, in order
};

// Windows Vista and later.
const ServiceCatalogue& VistaServiceCatalogue();
// Windows XP, Server 2003 and Server 2003 R2.
const ServiceCatalogue& XpServiceCatalogue();
// The variant of a family; null for an unsupported edition.
const ServiceCatalogue* ServiceCatalogueFor(EditionFamily family);
const ServiceItem* FindServiceItem(const ServiceCatalogue& catalogue, int id);

// Every service key the variant's items write, in item order, each once: an
// item's scanned key, then the other keys it writes (item 6 on Vista: ERSvc,
// then WerSvc).
std::vector<std::string> CatalogueServiceKeys(const ServiceCatalogue& catalogue);

// Every item of both variants, each ItemId once (an item both variants show
// as the Vista variant declares it; it writes the same in both).
const std::vector<ServiceItem>& ServiceItemsOfBothVariants();
const ServiceItem* FindServiceItemOfEitherVariant(int id);
