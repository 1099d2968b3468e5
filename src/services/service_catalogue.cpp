#include "services/service_catalogue.h"

#include <algorithm>
#include <optional>

std::string ServiceKeyPath(const std::string& serviceKey) {
  return "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\" + serviceKey;
}

bool StartRule::Holds(std::uint32_t start) const {
  switch (op) {
    case Op::Never: return false;
    case Op::NotEqual: return start != value;
    case Op::Less: return start < value;
    case Op::Equal: return start == value;
    case Op::Greater: return start > value;
    case Op::AtLeast: return start >= value;
  }
  return false;
}

StartRule StartNot(std::uint32_t value) { return {StartRule::Op::NotEqual, value}; }
StartRule StartBelow(std::uint32_t value) { return {StartRule::Op::Less, value}; }
StartRule StartIs(std::uint32_t value) { return {StartRule::Op::Equal, value}; }
StartRule StartAbove(std::uint32_t value) { return {StartRule::Op::Greater, value}; }
StartRule StartAtLeast(std::uint32_t value) { return {StartRule::Op::AtLeast, value}; }

PassStep ProgressTo(int position) { return {0, position}; }

namespace {

using G = ServiceGate;

constexpr std::uint32_t kAutomatic = kStartAutomatic;
constexpr std::uint32_t kManual = kStartManual;
constexpr std::uint32_t kDisabled = kStartDisabled;

// One item's block, written the way the tables read.
struct Block {
  ServiceItem item;
  std::optional<std::uint32_t> oneClick;
  Block(int id, const char* key, const char* title) {
    item.id = id;
    item.key = key;
    item.title = item.statusTitle = item.secondTitle = title;
    item.writtenKeys = {key};
  }
  Block& Status(const char* statusTitle) {
    item.statusTitle = statusTitle;
    return *this;
  }
  Block& First(StartRule when, int icon, const char* advice, ServiceGate gate = G::None) {
    item.firstWhen = when;
    item.firstIcon = icon;
    item.firstAdvice = advice;
    item.firstGate = gate;
    return *this;
  }
  Block& Second(StartRule when, const char* advice, ServiceGate gate = G::None) {
    item.secondWhen = when;
    item.secondAdvice = advice;
    item.secondGate = gate;
    return *this;
  }
  Block& SecondTitle(const char* title) {
    item.secondTitle = title;
    return *this;
  }
  // The status line names the item before the second pass looks at it.
  Block& SecondStatus() {
    item.showsSecondStatus = true;
    return *this;
  }
  // The services the item writes when they are not just the one it reads.
  Block& Writes(std::vector<std::string> keys) {
    item.writtenKeys = std::move(keys);
    return *this;
  }
  Block& OptimiseButton(const char* name, std::uint32_t start) {
    item.optimise = {name, start};
    return *this;
  }
  Block& RevertButton(const char* name, std::uint32_t start) {
    item.revert = {name, start};
    return *this;
  }
  // The one-click command writes what the optimise button writes unless the
  // block says otherwise.
  Block& OneClick(std::uint32_t start) {
    oneClick = start;
    return *this;
  }
  operator ServiceItem() const {
    ServiceItem done = item;
    done.oneClickStart = oneClick.value_or(item.optimise.start);
    return done;
  }
};

// clang-format off
// Items both variants declare alike.
Block WindowsSearch() {
  return Block(1, "WSearch", "Windows Search")
      .First(StartNot(4), 0, "磁盘文件索引,为节省系统资源,优化禁用")
      .Second(StartIs(4), "磁盘文件索引服务,已优化,建议保持现状")
      .OptimiseButton("cpwjsyfo", kDisabled).RevertButton("cpwjsyfc", kAutomatic);
}

Block RemoteRegistry() {
  return Block(2, "RemoteRegistry", "Remote Registry")
      .First(StartNot(4), 0, "远程修改注册表,优化禁用")
      .Second(StartIs(4), "远程修改注册表,已优化,建议保持现状")
      .OptimiseButton("remoteo", kDisabled).RevertButton("remotec", kManual);
}

Block LinkTracking() {
  return Block(712, "TrkWks", "Distributed Link Tracking Client")
      .First(StartBelow(3), 0, "NTFS文件系统上文件的跟踪,优化手动")
      .Second(StartAtLeast(3), "NTFS文件系统上文件的跟踪,已优化,建议保持现状")
      .OptimiseButton("ntfsfzc", kManual).RevertButton("ntfsfzchaiy", kAutomatic);
}

Block SecurityCenter() {
  return Block(9, "wscsvc", "Security Center")
      .First(StartNot(4), 0, "监视系统安全设置和配置,优化禁用")
      .Second(StartIs(4), "监视系统安全设置和配置,已优化,建议保持现状")
      .OptimiseButton("jsxtaqto", kDisabled).RevertButton("jsxtaqtc", kAutomatic);
}

Block WindowsTime() {
  return Block(11, "W32Time", "Windows Time")
      .First(StartNot(4), 1, "与互联网同步系统时间,优化禁用")
      .Second(StartIs(4), "与互联网同步系统时间,请根据个人需求设置")
      .OptimiseButton("tbtimeo", kDisabled).RevertButton("tbtimec", kManual);
}

// Items both variants write alike and list differently: each variant adds
// to the block what its lists show differently.
Block SecondaryLogon() {
  return Block(3, "seclogon", "Secondary Logon")
      .OptimiseButton("seclogo", kDisabled).RevertButton("seclogc", kAutomatic);
}

Block SsdpDiscovery() {
  return Block(4, "SSDPSRV", "SSDP Discovery")
      .OptimiseButton("ssdpo", kManual).RevertButton("ssdpc", kManual);
}

Block IpsecPolicyAgent() {
  return Block(5, "PolicyAgent", "IPsec Policy Agent")
      .OptimiseButton("policyao", kDisabled).RevertButton("policyac", kManual);
}

// Read as WerSvc on Vista and later, as ERSvc on the XP family; both are
// written, ERSvc first.
Block ErrorReporting(const char* readKey) {
  return Block(6, readKey, "Windows Error Reporting Service")
      .First(StartNot(4), 0, "系统发生错误时提交报告给微软,优化禁用")
      .Second(StartIs(4), "系统发生错误时提交报告给微软,已优化,建议保持现状")
      .Writes({"ERSvc", "WerSvc"})
      .OptimiseButton("wrcgtjo", kDisabled).RevertButton("wrcgtjc", kManual);
}

Block IpHelper() {
  return Block(7, "iphlpsvc", "IP Helper")
      .First(StartBelow(3), 0, "IPV6网络协议,优化手动")
      .OptimiseButton("ipsixo", kManual).RevertButton("ipsixc", kAutomatic);
}

Block EventNotification() {
  return Block(8, "SENS", "System Event Notification Service")
      .OptimiseButton("senso", kDisabled).RevertButton("sensc", kAutomatic);
}

// The button leaves Offline Files on manual; the one-click command disables it.
Block OfflineFiles() {
  return Block(12, "CscService", "Offline Files")
      .OptimiseButton("offfileo", kManual).RevertButton("offfilec", kManual).OneClick(kDisabled);
}

ServiceCatalogue BuildVista() {
  ServiceCatalogue c;
  c.items = {
      WindowsSearch(),
      RemoteRegistry(),
      SecondaryLogon()
          .First(StartBelow(3), 0, "替换凭据下的启用进程,为节省系统资源,优化禁用")
          .Second(StartIs(3), "替换凭据下的启用进程,已优化,建议保持现状"),
      LinkTracking(),
      SsdpDiscovery()
          .First(StartBelow(3), 0, "家庭网络的UPNP设备,为节省系统资源,优化手动")
          .Second(StartAbove(3), "家庭网络的UPNP设备,已优化,建议保持现状"),
      IpsecPolicyAgent()
          .First(StartNot(3), 0, "使用和管理IP安全策略,为节省系统资源,优化禁用")
          .Second(StartIs(3), "使用和管理IP安全策略,已优化,建议保持现状"),
      ErrorReporting("WerSvc"),
      Block(23, "SDRSVC", "Windows Backup")
          .First(StartNot(4), 0, "系统还原服务,不使用可以禁用,优化禁用", G::NoPrinter)
          .Second(StartIs(4), "系统还原服务,已优化,建议保持现状", G::NoPrinter)
          .OptimiseButton("xthaiyviso", kDisabled).RevertButton("xthaiyvisc", kManual),
      IpHelper().Second(StartIs(3), "IPV6网络协议,已优化,建议保持现状"),
      SecurityCenter(),
      OfflineFiles()
          .First(StartBelow(3), 1, "脱机文件服务,优化禁用")
          .Second(StartIs(3), "脱机文件服务,已优化,建议保持现状").SecondStatus(),
      WindowsTime(),
      Block(13, "Spooler", "Print Spooler")
          .First(StartNot(4), 1, "打印机服务,不使用可以禁用,优化禁用", G::NoPrinter)
          .Second(StartIs(4), "打印机服务,已禁用,请根据个人需求设置", G::NoPrinter).SecondStatus()
          .OptimiseButton("dyjfwko", kDisabled).RevertButton("dyjfwkc", kAutomatic),
      // Only ever in the second list here.
      EventNotification().Second(StartIs(4), "记录系统事件,已优化,建议保持现状"),
  };
  c.firstPass = {{1}, {2}, {3}, {712}, {4}, ProgressTo(20),
                 {5}, {6}, {23}, {7}, {9}, {12}, {11}, {13}};
  c.secondPass = {{1}, {2}, {3}, {4}, {712}, ProgressTo(80),
                  {5}, {6}, {7}, {8}, {9}, {23}, {12}, {11}, {13}};
  // TrkWks and Spooler are left as they are. "erSvc" is the same key as
  // ERSvc (registry names ignore case): disabled again if it exists here.
  c.restore = {{"WSearch", 2},  {"RemoteRegistry", 3}, {"seclogon", 3}, {"SSDPSRV", 3},
               {"PolicyAgent", 3}, {"WerSvc", 3},   {"erSvc", 4},    {"iphlpsvc", 2},
               {"SENS", 2},     {"wscsvc", 2},         {"ShellHWDetection", 2},
               {"W32Time", 3},  {"CscService", 3},     {"SDRSVC", 3}};
  return c;
}

ServiceCatalogue BuildXp() {
  ServiceCatalogue c;
  c.items = {
      WindowsSearch(),
      RemoteRegistry(),
      SecondaryLogon()
          .First(StartNot(4), 0, "替换凭据下的启用进程,为节省系统资源,优化禁用")
          .Second(StartIs(4), "替换凭据下的启用进程,已优化,建议保持现状"),
      // No second-list entry.
      SsdpDiscovery()
          .First(StartBelow(3), 0, "家庭网络的UPNP设备,为节省系统资源,优化禁用"),
      IpsecPolicyAgent()
          .First(StartNot(4), 0, "使用和管理IP安全策略,为节省系统资源,优化禁用", G::WindowsXp)
          .Second(StartIs(4), "使用和管理IP安全策略,已优化,建议保持现状", G::WindowsXp),
      ErrorReporting("ERSvc"),
      IpHelper().Second(StartAtLeast(3), "IPV6网络协议,已优化,建议保持现状"),
      // The WindowsXP gates of 8, 17 and 21 hold for the first list only.
      EventNotification()
          .First(StartNot(4), 0, "记录系统事件,优化禁用", G::WindowsXp)
          .Second(StartIs(4), "记录系统事件,已优化,建议保持现状"),
      SecurityCenter(),
      Block(14, "wuauserv", "Automatic Updates")
          .First(StartNot(4), 0, "系统自动更新,优化禁用")
          .Second(StartIs(4), "系统自动更新,已优化,建议保持现状")
          .OptimiseButton("xpgengxo", kDisabled).RevertButton("xpgengxc", kAutomatic),
      Block(15, "srservice", "System Restore Service")
          .First(StartNot(4), 0, "系统还原,优化禁用")
          .Second(StartIs(4), "系统还原,已优化,建议保持现状")
          .OptimiseButton("xpxthyfuwo", kDisabled).RevertButton("xpxthyfuwc", kAutomatic),
      Block(16, "WebClient", "WebClient")
          .First(StartBelow(3), 0, "优化手动")
          .Second(StartAtLeast(3), "WebClient,已优化,建议保持现状")
          .OptimiseButton("xpwebclto", kManual).RevertButton("xpwebcltc", kAutomatic),
      Block(17, "Browser", "Computer Browser")
          .First(StartBelow(3), 0, "优化手动", G::WindowsXp)
          .Second(StartAtLeast(3), "Computer Browser,已优化,建议保持现状")
          .OptimiseButton("xpcompbrowo", kManual).RevertButton("xpcompbrowc", kAutomatic),
      Block(18, "RSVP", "CQoS RSVP").Status("QoS RSVP")
          .First(StartNot(4), 0, "优化禁用")
          .Second(StartIs(4), "CQoS RSVP,已优化,建议保持现状")
          .OptimiseButton("xpcqosrsvpo", kDisabled).RevertButton("xpcqosrsvpc", kManual),
      // The first caption ends in a blank, the second does not; the first
      // advice has the full-width comma.
      Block(19, "ImapiService", "IMAPI CD-Burning COM Service ")
          .First(StartNot(4), 0, "光盘烧录服务，优化后不影响其他刻录软件的使用")
          .SecondTitle("IMAPI CD-Burning COM Service")
          .Second(StartIs(4), "光盘烧录服务,已优化,建议保持现状")
          .OptimiseButton("xpimkeluo", kDisabled).RevertButton("xpimkeluc", kManual),
      // No second-list entry and no revert button.
      Block(20, "Messenger", "Messenger").Status("Messenger ")
          .First(StartNot(4), 0, "优化禁用")
          .OptimiseButton("xpmessgo", kDisabled),
      Block(21, "SwPrv", "MS Software Shadow Copy Provider")
          .First(StartNot(4), 0, "卷影复制,优化禁用", G::WindowsXp)
          .Second(StartIs(4), "卷影复制,已优化,建议保持现状")
          .OptimiseButton("xpsoftjyfzo", kDisabled).RevertButton("xpsoftjyfzc", kManual),
      LinkTracking(),
      Block(10, "ShellHWDetection", "Shell Hardware Detection")
          .First(StartBelow(3), 1, "移动设备自动播放功能,优化禁用")
          .Second(StartAtLeast(3), "移动设备自动播放功能,已优化,建议保持现状")
          .OptimiseButton("shellautoo", kDisabled).RevertButton("shellautoc", kAutomatic),
      OfflineFiles()
          .First(StartNot(4), 1, "脱机文件服务,优化禁用")
          .Second(StartIs(4), "脱机文件服务,已优化,建议保持现状").SecondStatus(),
      Block(22, "helpsvc", "Help and Support")
          .First(StartNot(4), 1, "帮助服务,优化禁用")
          .Second(StartIs(4), "帮助服务,请根据个人需求设置")
          .OptimiseButton("xphelpbzo", kDisabled).RevertButton("xphelpbzc", kAutomatic),
      WindowsTime(),
  };
  c.firstPass = {{1}, {2}, {3}, {4}, ProgressTo(20), {5}, {6}, {7}, {8}, {9}, {14}, {15},
                 {16}, {17}, {18}, {19}, {20}, {21}, {712}, {10}, {12}, {22}, {11}};
  c.secondPass = {{1}, {2}, {3}, ProgressTo(80), {5}, {6}, {14}, {15}, {16}, {17}, {18},
                  {21}, {712}, {7}, {8}, {9}, {19}, {10}, {12}, {11}, {22}};
  // Messenger is not restored.
  c.restore = {{"WSearch", 2},   {"RemoteRegistry", 3}, {"seclogon", 2},   {"SSDPSRV", 3},
               {"PolicyAgent", 3}, {"ERSvc", 2},        {"iphlpsvc", 2},   {"SENS", 2},
               {"wscsvc", 2},    {"ShellHWDetection", 2}, {"W32Time", 3},  {"CscService", 2},
               {"wuauserv", 2},  {"srservice", 2},      {"WebClient", 2},  {"Browser", 2},
               {"RSVP", 3},      {"ImapiService", 3},   {"SwPrv", 3},      {"TrkWks", 2},
               {"helpsvc", 2}};
  return c;
}

// clang-format on

}  // namespace

const ServiceCatalogue& VistaServiceCatalogue() {
  static const ServiceCatalogue catalogue = BuildVista();
  return catalogue;
}

const ServiceCatalogue& XpServiceCatalogue() {
  static const ServiceCatalogue catalogue = BuildXp();
  return catalogue;
}

const ServiceCatalogue* ServiceCatalogueFor(EditionFamily family) {
  switch (family) {
    case EditionFamily::Xp: return &XpServiceCatalogue();
    case EditionFamily::Vista: return &VistaServiceCatalogue();
    case EditionFamily::Unsupported: break;
  }
  return nullptr;
}

const ServiceItem* FindServiceItem(const ServiceCatalogue& catalogue, int id) {
  for (const auto& item : catalogue.items)
    if (item.id == id) return &item;
  return nullptr;
}

const std::vector<ServiceItem>& ServiceItemsOfBothVariants() {
  static const std::vector<ServiceItem> items = [] {
    std::vector<ServiceItem> all = VistaServiceCatalogue().items;
    for (const ServiceItem& item : XpServiceCatalogue().items)
      if (FindServiceItem(VistaServiceCatalogue(), item.id) == nullptr) all.push_back(item);
    return all;
  }();
  return items;
}

const ServiceItem* FindServiceItemOfEitherVariant(int id) {
  for (const ServiceItem& item : ServiceItemsOfBothVariants())
    if (item.id == id) return &item;
  return nullptr;
}

std::vector<std::string> CatalogueServiceKeys(const ServiceCatalogue& catalogue) {
  std::vector<std::string> keys;
  const auto add = [&keys](const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  };
  for (const ServiceItem& item : catalogue.items) {
    add(item.key);
    for (const std::string& key : item.writtenKeys) add(key);
  }
  return keys;
}
