// The XP family's own registry items. Each block: row names, button names,
// status title, first and second list, the test that says it is optimised,
// then the optimise and revert lists. Numbered keys of an item are local
// constants k1, k2, ...
// clang-format off
#include "catalogue/xp_items.h"

#include <string>
#include <utility>

#include "catalogue/item_declaration.h"
#include "catalogue/start_menu_shortcuts.h"

using namespace cat;

namespace {

// Row names follow the item's id: prefix "xp" or "ud", then t/c/y and the number.
TweakItem Row(const std::string& prefix, int number, const char* optimiseButton,
              const char* revertButton, const char* statusTitle, FirstList first,
              SecondList second, TweakTest optimised, ActionList optimise, ActionList revert) {
  // The number is turned into text once and shared by the three row names below.
  const std::string n = std::to_string(number);
  // For prefix "xp" and number 40 this gives image "xpt40", tick box "xpc40" and advice "xpy40".
  // The tick-box name is the key that XpItems looks up in the first-pass order, so prefix "ud"
  // with number 1 yields "udc1".
  const std::string image = prefix + "t" + n, tickBox = prefix + "c" + n, advice = prefix + "y" + n;
  // The optimise and revert lists are wrapped in Optimise and Revert here, so each block below
  // only lists its actions; the first list, second list and test are moved in whole.
  return cat::Row({image.c_str(), tickBox.c_str(), advice.c_str()}, optimiseButton, revertButton,
                  statusTitle, std::move(first), std::move(second), std::move(optimised),
                  Optimise(std::move(optimise)), Revert(std::move(revert)));
}

// Precondition shared by the three browser items xpc16, xpc17 and xpc46: the text value named "IE"
// under kIeVersionKey must equal kIe6Version.
TweakTest OnlyWithIe6() { return TextIs(kIeVersionKey, "IE", kIe6Version); }

// The file test of a start-menu shortcut item: optimised while it is absent.
TweakTest ShortcutAbsent(const std::string& fileName) {
  // The file name gets a leading backslash and is joined to the folder read from
  // kCommonStartMenuValue under kShellFoldersKey. For example, "Windows Update.lnk" is looked up
  // as "\Windows Update.lnk" in that folder, and the item counts as optimised only when that
  // lookup fails.
  return Not(RegFolderFileExists(kShellFoldersKey, kCommonStartMenuValue, "\\" + fileName));
}

// Per-user Explorer Advanced key, shared by xpc2, xpc23, xpc5, xpc25, xpc1 and xpc24.
constexpr char kAdvanced[] = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
// TCP/IP parameters key, shared by udc1 and xpc35.
constexpr char kTcpip[] = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters)";
// Shared by the two remote-connection items, xpc18 and xpc19, which read and write different
// values in it.
constexpr char kTerminalServer[] = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Terminal Server)";

// The order of the blocks in these group functions does not set the catalogue's order, because
// XpItems rearranges items by tick-box name. What matters here is that each block pushes exactly
// one row and that any follow-up field is set on t.back() before the next push.
void HardwareItems(std::vector<TweakItem>& t) {
  {  // xpc40: the revert takes back the four values, not the whole Vxd key,
     // which holds the settings of other drivers too.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Vxd\BIOS)";
    // Parent of k1. It is pruned after k1 so that it can be found empty once k1 itself has gone.
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Vxd)";
    // An empty status title, as in most hardware rows. The test reads CPUPriority alone, so a
    // system that has the other three values but lacks CPUPriority still scans as not optimised.
    t.push_back(Row("xp", 40, "xpyingjyo", "xpyingjyc", "",
                    First("开启硬件优化", "建议:优化此项可提高系统性能", kTicked, kIconRed),
                    Second("开启硬件优化"),
                    DwordIs(k1, "CPUPriority", 1),
                    {Dword(k1, "CPUPriority", 1), Dword(k1, "PCIConcur", 1), Dword(k1, "FastDRAM", 1), Dword(k1, "AGPConcur", 1)},
                    {Removed(k1, "CPUPriority"), Removed(k1, "PCIConcur"), Removed(k1, "FastDRAM"), Removed(k1, "AGPConcur"),
                     EmptyKeyPruned(k1), EmptyKeyPruned(k2)}));
  }
  {  // xpc41
    // Here 0x64 is 100. Four of the five values are the same in both lists.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Kbdclass\Parameters)";
    // The test needs MouseDataQueueSize present at 0. The revert writes the other four values back
    // unchanged and removes only that one, which is enough to flip the test.
    t.push_back(Row("xp", 41, "xpshubihco", "xpshubihcc", "",
                    First("增加鼠标和键盘缓冲区", "建议:优化", kTicked, kIconRed),
                    Second("增加鼠标和键盘缓冲区"),
                    DwordPresentIs(k, "MouseDataQueueSize", 0),
                    {Dword(k, "ConnectMultiplePorts", 0), Dword(k, "KeyboardDataQueueSize", 0x64), Dword(k, "MaximumPortsServiced", 3),
                     Dword(k, "SendOutputToAllPorts", 1), Dword(k, "MouseDataQueueSize", 0)},
                    {Dword(k, "ConnectMultiplePorts", 0), Dword(k, "KeyboardDataQueueSize", 0x64), Dword(k, "MaximumPortsServiced", 3),
                     Dword(k, "SendOutputToAllPorts", 1), Removed(k, "MouseDataQueueSize")}));
  }
  {  // xpc42
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    // The value is stored as the text "2000", and the test compares text rather than a number, so
    // "02000" would not count.
    t.push_back(Row("xp", 42, "xpjpanwydo", "xpjpanwydc", "",
                    First("防止键盘无应答", "建议:优化", kTicked, kIconRed),
                    Second("防止键盘无应答"),
                    TextIs(k, "LowLevelHooksTimeout", "2000"),
                    {Sz(k, "LowLevelHooksTimeout", "2000")},
                    {Removed(k, "LowLevelHooksTimeout")}));
  }
  {  // xpc43
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\atapi\Parameters)";
    // A single value is written on optimise and removed on revert, so that value is the only trace
    // the item leaves.
    t.push_back(Row("xp", 43, "xpyingpando", "xpyingpandc", "",
                    First("让系统支持大容量硬盘", "建议:优化", kTicked, kIconRed),
                    Second("让系统支持大容量硬盘"),
                    DwordIs(k, "EnableBigLba", 1),
                    {Dword(k, "EnableBigLba", 1)},
                    {Removed(k, "EnableBigLba")}));
  }
  {  // xpc44
    // 0xFFFFFFFFu is 4294967295, the largest value a DWORD holds; the u suffix keeps the literal
    // unsigned.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management)";
    t.push_back(Row("xp", 44, "xpamdagpnco", "xpamdagpncc", "",
                    First("修复AMD处理器的AGP内存分页问题", "建议:优化", kTicked, kIconRed),
                    Second("修复AMD处理器的AGP内存分页问题"),
                    DwordIs(k, "LargePageMinimum", 0xFFFFFFFFu),
                    {Dword(k, "LargePageMinimum", 0xFFFFFFFFu)},
                    {Removed(k, "LargePageMinimum")}));
  }
  {  // xpc45: nvata is a driver's service key; only the item's value goes.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\nvata)";
    // Pruning runs after the removal, so the service key goes only when nothing else is left in
    // it.
    t.push_back(Row("xp", 45, "xpsataypo", "xpsataypc", "",
                    First("去掉某些SATA硬盘在任务栏产生的图标", "建议:优化", kTicked, kIconRed),
                    Second("去掉某些SATA硬盘在任务栏产生的图标"),
                    DwordIs(k, "DisableRemovable", 1),
                    {Dword(k, "DisableRemovable", 1)},
                    {Removed(k, "DisableRemovable"), EmptyKeyPruned(k)}));
  }
  {  // xpc14: other driver-search policies may share the key.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\DriverSearching)";
    // Both values must be 1; one set without the other counts as not optimised. The revert removes
    // both and then prunes the key only if it is empty.
    t.push_back(Row("xp", 14, "xpqdsswuo", "xpqdsswuc", "安装驱动时不搜索 Windows Update",
                    First("安装驱动时不搜索 Windows Update", "建议:优化", kTicked, kIconRed),
                    Second("安装驱动时不搜索 Windows Update"),
                    AllOf({DwordIs(k, "DontSearchWindowsUpdate", 1), DwordIs(k, "DontPromptForWindowsUpdate", 1)}),
                    {Dword(k, "DontSearchWindowsUpdate", 1), Dword(k, "DontPromptForWindowsUpdate", 1)},
                    {Removed(k, "DontSearchWindowsUpdate"), Removed(k, "DontPromptForWindowsUpdate"), EmptyKeyPruned(k)}));
  }
  {  // xpc9
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Desktop\CleanupWiz)";
    // Written on optimise and removed on revert; the test reads that one value at 1.
    t.push_back(Row("xp", 9, "xpzmxiangdo", "xpzmxiangdc", "关闭桌面清理向导",
                    First("关闭桌面清理向导", "建议:优化", kTicked, kIconRed),
                    Second("关闭桌面清理向导"),
                    DwordIs(k, "NoRun", 1),
                    {Dword(k, "NoRun", 1)},
                    {Removed(k, "NoRun")}));
  }
  {  // xpc10
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Applets\Tour)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Applets\Tour)";
    // The test reads only the per-user value, although the optimise also writes the machine-wide
    // one. The revert removes the machine value first, then the user's.
    t.push_back(Row("xp", 10, "xtqqiuo", "xtqqiuc", "系统漫游气球提醒",
                    First("禁止系统漫游气球提醒", "建议:优化", kTicked, kIconRed),
                    Second("禁止系统漫游气球提醒"),
                    DwordPresentIs(k1, "RunCount", 0),
                    {Dword(k1, "RunCount", 0), Dword(k2, "RunCount", 0)},
                    {Removed(k2, "RunCount"), Removed(k1, "RunCount")}));
    // Set on t.back() straight after push_back, so it lands on this item; moving the line past the
    // next push_back would tag the wrong row.
    t.back().secondPassStatus = "正在检查优化项目：系统漫游气球提醒";
  }
  {  // xpc47
    const std::string k = R"(HKEY_CURRENT_USER\Software\Policies\Microsoft\Windows NT\Driver Signing)";
    t.push_back(Row("xp", 47, "xpszqmqdo", "xpszqmqdc", "禁止安装驱动弹出驱动数字签名弹框",
                    First("禁止安装驱动弹出驱动数字签名弹框", "建议:优化", kTicked, kIconRed),
                    Second("禁止安装驱动弹出驱动数字签名弹框"),
                    DwordPresentIs(k, "BehaviorOnFailedVerify", 0),
                    {Dword(k, "BehaviorOnFailedVerify", 0)},
                    {Removed(k, "BehaviorOnFailedVerify")}));
    // Same pattern as xpc10: the second-pass status is attached to the item just pushed, and
    // repeats its title after the checking prefix.
    t.back().secondPassStatus = "正在检查优化项目：禁止安装驱动弹出驱动数字签名弹框";
  }
  {  // xpc7
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\ContentIndex)";
    // The revert removes the three per-user values but writes the machine value as 0 instead of
    // removing it, and 0 already fails the test's DwordIs check for 1.
    t.push_back(Row("xp", 7, "xpsuoso", "xpsuosc", "优化系统搜索功能",
                    First("优化系统搜索功能", "建议:优化系统进行最大限度搜索包括隐藏文件夹", kTicked, kIconRed),
                    Second("优化系统搜索功能"),
                    AllOf({DwordIs(k1, "SearchSystemDirs", 1), DwordIs(k1, "SearchHidden", 1), DwordIs(k1, "IncludeSubFolders", 1),
                           DwordIs(k2, "FilterFilesWithUnknownExtensions", 1)}),
                    {Dword(k1, "SearchSystemDirs", 1), Dword(k1, "SearchHidden", 1), Dword(k1, "IncludeSubFolders", 1),
                     Dword(k2, "FilterFilesWithUnknownExtensions", 1)},
                    {Removed(k1, "SearchSystemDirs"), Removed(k1, "SearchHidden"), Removed(k1, "IncludeSubFolders"),
                     Dword(k2, "FilterFilesWithUnknownExtensions", 0)}));
  }
  {  // xpc8
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Search Assistant)";
    // The test only asks whether Actor exists. The optimise writes it as an empty string, so
    // existence rather than content is what counts, and the revert's removal of Actor makes the
    // test fail.
    t.push_back(Row("xp", 8, "xpsszshouo", "xpsszshouc", "禁用搜索助手并使用高级搜索",
                    First("禁用搜索助手并使用高级搜索", "建议:优化", kTicked, kIconRed),
                    Second("禁用搜索助手并使用高级搜索"),
                    ValueExists(k, "Actor"),
                    {Sz(k, "Actor", ""), Dword(k, "SocialUI", 0), Dword(k, "UsageCount", 0), Dword(k, "UseAdvancedSearchAlways", 1)},
                    {Removed(k, "Actor"), Removed(k, "SocialUI"), Removed(k, "UsageCount"), Removed(k, "UseAdvancedSearchAlways")}));
  }
}

// The three start-menu items share the status title "开始菜单项目" and the same second-list remark.
void StartMenuItems(std::vector<TweakItem>& t) {
  {  // xpc2
    // One file name drives the test, the backup and the copy-back, so all three refer to the same
    // shortcut.
    const std::string file = "设定程序访问和默认值.lnk";
    // Counting as optimised needs both the shortcut gone and the value present at 0. The optimise
    // writes the value before backing up the file; the revert removes the value and then copies
    // the file back.
    t.push_back(Row("xp", 2, "xpsdcxfwmrzo", "xpsdcxfwmrzc", "开始菜单项目",
                    First(R"(在开始菜单删除"设定程序访问和默认值"项目)", "建议:建议删除", kTicked, kIconRed),
                    Second(R"(在开始菜单删除"设定程序访问和默认值"项目)", "已删除,建议保持现状"),
                    AllOf({ShortcutAbsent(file), DwordPresentIs(kAdvanced, "Start_ShowSetProgramAccessAndDefaults", 0)}),
                    {Dword(kAdvanced, "Start_ShowSetProgramAccessAndDefaults", 0), ShortcutBackedUp(file)},
                    {Removed(kAdvanced, "Start_ShowSetProgramAccessAndDefaults"), ShortcutCopiedBack(file)}));
  }
  {  // xpc3
    const std::string file = "Windows Update.lnk";
    // Only the shortcut file is touched: it is backed up on optimise and copied back on revert,
    // with no registry value involved, so the file test alone decides the state.
    t.push_back(Row("xp", 3, "xpwinupo", "xpwinupc", "开始菜单项目",
                    First(R"(在开始菜单删除"Windows Update"项目)", "建议:建议删除", kTicked, kIconRed),
                    Second(R"(在开始菜单删除"Windows Update"项目)", "已删除,建议保持现状"),
                    ShortcutAbsent(file),
                    {ShortcutBackedUp(file)},
                    {ShortcutCopiedBack(file)}));
  }
  {  // xpc4
    const std::string file = "Windows Catalog.lnk";
    // Same shape as xpc3, for a different shortcut file.
    t.push_back(Row("xp", 4, "xpwincatlo", "xpwincatlc", "开始菜单项目",
                    First(R"(在开始菜单删除"Windows Catalog"项目)", "建议:建议删除", kTicked, kIconRed),
                    Second(R"(在开始菜单删除"Windows Catalog"项目)", "已删除,建议保持现状"),
                    ShortcutAbsent(file),
                    {ShortcutBackedUp(file)},
                    {ShortcutCopiedBack(file)}));
  }
}

void ExplorerItems(std::vector<TweakItem>& t) {
  {  // xpc26: removing the value lets the tray choose its own icons again.
    // The value 0x1F is 31.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Applets\SysTray)";
    // Removing the value, rather than writing some other number, is what the revert relies on to
    // fail the DwordIs test.
    t.push_back(Row("xp", 26, "xpyinglio", "xpyinglic", "",
                    First("在任务栏显示音量图标", "建议:优化", kTicked, kIconRed),
                    Second("在任务栏显示音量图标"),
                    DwordIs(k, "Services", 0x1F),
                    {Dword(k, "Services", 0x1F)},
                    {Removed(k, "Services")}));
  }
  {  // xpc13
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    // The value lives under the browser's Main key even though the row is about Explorer windows.
    t.push_back(Row("xp", 13, "xpzyglqzo", "xpzyglqzc", "资源管理器窗口状态",
                    First("在所有资源管理器窗口显示状态栏", "建议:优化", kTicked, kIconRed),
                    Second("在所有资源管理器窗口显示状态栏"),
                    DwordIs(k, "StatusBarOther", 1),
                    {Dword(k, "StatusBarOther", 1)},
                    {Removed(k, "StatusBarOther")}));
  }
  {  // xpc23
    // k1 is the per-user Advanced key; k2 is the machine-wide Explorer policy key.
    const std::string k1 = kAdvanced;
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    // The test needs both values. The revert treats them differently: NoNetCrawling is written as
    // 0, while the policy value is removed.
    t.push_back(Row("xp", 23, "xpjiasdklo", "xpjiasdklc", "资源管理器",
                    First("加速打开资源管理器", "建议:优化", kTicked, kIconRed),
                    Second("加速打开资源管理器"),
                    AllOf({DwordIs(k2, "NoRemoteRecursiveEvents", 1), DwordIs(k1, "NoNetCrawling", 1)}),
                    {Dword(k1, "NoNetCrawling", 1), Dword(k2, "NoRemoteRecursiveEvents", 1)},
                    {Dword(k1, "NoNetCrawling", 0), Removed(k2, "NoRemoteRecursiveEvents")}));
  }
  {  // xpc15
    // Here the optimise removes values and the revert writes them. IsShortcut comes back as an
    // empty string on both file classes, and the test asks for it to be absent from both.
    const std::string k1 = R"(HKEY_CLASSES_ROOT\lnkfile)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\piffile)";
    t.push_back(Row("xp", 15, "xpkjfsjtouo", "xpkjfsjtouc", "删除图标“快捷方式”的小箭头",
                    First("删除“快捷方式”图标的小箭头", "建议:优化", kTicked, kIconRed),
                    Second("删除“快捷方式”图标的小箭头", R"(已优化,发送桌面快捷方式将不显示"快捷方式"箭头)"),
                    AllOf({ValueAbsent(k1, "IsShortcut"), ValueAbsent(k2, "IsShortcut")}),
                    {Removed(k1, "IsShortcut"), Removed(k2, "IsShortcut")},
                    {Sz(k1, "IsShortcut", ""), Sz(k2, "IsShortcut", "")}));
    // Attached to the row just pushed; its text repeats the status title after the checking
    // prefix.
    t.back().secondPassStatus = "正在检查优化项目：删除图标“快捷方式”的小箭头";
  }
  {  // xpc5
    // The same value name is written under both the user key and the machine key, but the test
    // reads only the user's k1.
    const std::string k1 = kAdvanced;
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back(Row("xp", 5, "xprwlfzo", "xprwlfzc", "分组相似任务栏按钮",
                    First("关闭分组相似任务栏按钮", "建议:优化", kTicked, kIconRed),
                    Second("关闭分组相似任务栏按钮"),
                    DwordPresentIs(k1, "TaskbarGlomming", 0),
                    {Dword(k1, "TaskbarGlomming", 0), Dword(k2, "TaskbarGlomming", 0)},
                    {Dword(k1, "TaskbarGlomming", 1), Dword(k2, "TaskbarGlomming", 1)}));
    // The revert writes 1 on both keys rather than removing them, and 1 fails the test's
    // present-and-0 check.
    t.back().secondPassStatus = "正在检查优化项目：分组相似任务栏按钮";
  }
  {  // xpc25
    // Uses kAdvanced directly. The revert writes 0 instead of removing, and 0 fails the DwordIs
    // test for 1.
    t.push_back(Row("xp", 25, "xpslthco", "xpslthcc", "",
                    First("不缓存图片缩略图", "建议:加快浏览图片速度,建议优化", kTicked, kIconRed),
                    Second("不缓存图片缩略图"),
                    DwordIs(kAdvanced, "DisableThumbnailCache", 1),
                    {Dword(kAdvanced, "DisableThumbnailCache", 1)},
                    {Dword(kAdvanced, "DisableThumbnailCache", 0)}));
  }
  {  // xpc6
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    // A single value at 1 decides the state; the revert removes it.
    t.push_back(Row("xp", 6, "xpkjiano", "xpkjianc", "禁止磁盘空间不足的警告",
                    First("禁止磁盘空间不足的警告", "建议:优化", kTicked, kIconRed),
                    Second("禁止磁盘空间不足的警告"),
                    DwordIs(k, "NoLowDiskSpaceChecks", 1),
                    {Dword(k, "NoLowDiskSpaceChecks", 1)},
                    {Removed(k, "NoLowDiskSpaceChecks")}));
  }
}

void NetworkAndSystemItems(std::vector<TweakItem>& t) {
  {  // xpc20
    // The value is stored as the text "1", and the test compares text.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
    t.push_back(Row("xp", 20, "xpzxqhyho", "xpzxqhyhc", "注销和切换用户不段网",
                    First("注销和切换用户不断网", "建议:优化", kTicked, kIconRed),
                    Second("注销和切换用户不断网"),
                    TextIs(k, "KeepRasConnections", "1"),
                    {Sz(k, "KeepRasConnections", "1")},
                    {Removed(k, "KeepRasConnections")}));
  }
  {  // xpc22
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Dnscache\Parameters)";
    // 0x2A30 is 10800, written to both cache limits; the three negative-cache values go to 0. The
    // test reads only NetFailureCacheTime, present at 0, while the revert removes all five.
    t.push_back(Row("xp", 22, "xpdnsyouho", "xpdnsyouhc", "",
                    First("优化DNS加快DNS的解析速度", "建议:优化", kTicked, kIconRed),
                    Second("优化DNS加快DNS的解析速度"),
                    DwordPresentIs(k, "NetFailureCacheTime", 0),
                    {Dword(k, "NetFailureCacheTime", 0), Dword(k, "NegativeSOACacheTime", 0), Dword(k, "MaxNegativeCacheTtl", 0),
                     Dword(k, "MaxCacheEntryTtlLimit", 0x2A30), Dword(k, "MaxCacheTtl", 0x2A30)},
                    {Removed(k, "NetFailureCacheTime"), Removed(k, "NegativeSOACacheTime"), Removed(k, "MaxNegativeCacheTtl"),
                     Removed(k, "MaxCacheEntryTtlLimit"), Removed(k, "MaxCacheTtl")}));
  }
  {  // xpc29
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Command Processor)";
    // The optimise sets 9. The revert writes 0x40 (64) rather than removing, so the value stays
    // present and fails the test's check for 9.
    t.push_back(Row("xp", 29, "xpdoschango", "xpdoschangc", "",
                    First("优化DOS中支持长文件名", "建议:优化", kTicked, kIconRed),
                    Second("优化DOS中支持长文件名"),
                    DwordIs(k, "CompletionChar", 9),
                    {Dword(k, "CompletionChar", 9)},
                    {Dword(k, "CompletionChar", 0x40)}));
  }
  {  // xpc33
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Security Center)";
    // All three values are checked and all three are set. The revert writes 0 to each instead of
    // removing, and any single 0 breaks the AllOf.
    t.push_back(Row("xp", 33, "xpanqzhonxo", "xpanqzhonxc", "",
                    First("关闭安全中心的提醒", "建议:优化", kTicked, kIconRed),
                    Second("关闭安全中心的提醒"),
                    AllOf({DwordIs(k, "AntiVirusDisableNotify", 1), DwordIs(k, "FirewallDisableNotify", 1), DwordIs(k, "UpdatesDisableNotify", 1)}),
                    {Dword(k, "AntiVirusDisableNotify", 1), Dword(k, "FirewallDisableNotify", 1), Dword(k, "UpdatesDisableNotify", 1)},
                    {Dword(k, "AntiVirusDisableNotify", 0), Dword(k, "FirewallDisableNotify", 0), Dword(k, "UpdatesDisableNotify", 0)}));
  }
  {  // xpc30
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\SystemRestore)";
    // The revert writes 0 rather than removing, which fails the DwordIs check for 1.
    t.push_back(Row("xp", 30, "xphaiyuano", "xphaiyuanc", "",
                    First("关闭系统还原", "建议:优化", kTicked, kIconRed),
                    Second("关闭系统还原"),
                    DwordIs(k, "DisableSR", 1),
                    {Dword(k, "DisableSR", 1)},
                    {Dword(k, "DisableSR", 0)}));
  }
  {  // xpc31
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Dfrg\BootOptimizeFunction)";
    // The case-insensitive compare accepts "y" as well as "Y"; the revert writes "N", which fails
    // it either way.
    t.push_back(Row("xp", 31, "xpxtqdyho", "xpxtqdyhc", "",
                    First("打开启动优化功能", "建议:优化", kTicked, kIconRed),
                    Second("打开启动优化功能"),
                    TextIsNoCase(k, "Enable", "Y"),
                    {Sz(k, "Enable", "Y")},
                    {Sz(k, "Enable", "N")}));
  }
  {  // xpc32
    const std::string k = R"(HKEY_CLASSES_ROOT\CLSID\{645FF040-5081-101B-9F08-00AA002F954E}\ShellFolder)";
    // The test compares the binary value as hex text. The revert's "40010020" differs from
    // "50010020" in its first byte, which is enough to fail it, and CallForAttributes goes from 0
    // to 0x40 (64) with it.
    t.push_back(Row("xp", 32, "xphuiszo", "xphuiszc", "",
                    First("允许为回收站重命名", "建议:优化", kTicked, kIconRed),
                    Second("允许为回收站重命名"),
                    BinaryHexIs(k, "Attributes", "50010020"),
                    {Binary(k, "Attributes", "50010020"), Dword(k, "CallForAttributes", 0)},
                    {Binary(k, "Attributes", "40010020"), Dword(k, "CallForAttributes", 0x40)}));
  }
}

// Rows whose tests read several values but whose optimise lists write more, plus the first two own
// "ud" rows.
void ProgramItems(std::vector<TweakItem>& t) {
  {  // xpc37: of the player's machine settings only the encoder rates it wrote go.
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\MediaPlayer\Preferences)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\MediaPlayer\Setup\UserOptions)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\WindowsMediaPlayer)";
    const std::string k4 = R"(HKEY_CURRENT_USER\Software\Microsoft\MediaPlayer\Player\Settings)";
    // Encoding rates written by the optimise: 0x2EE00 is 192000, 0xDAC0 is 56000, 0x1F400 is
    // 128000 and 0xFA00 is 64000.
    const std::string k5 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\MediaPlayer\Settings\MP3Encoding)";
    // Parent of k5. The revert prunes k5 first so that k6 can be found empty.
    const std::string k6 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\MediaPlayer\Settings)";
    // The test checks seven of the values the optimise writes; the rest are written but never read
    // back. EnableAutoUpgrade is written as "no" and tested case-insensitively against "No", so
    // the two agree.
    t.push_back(Row("xp", 37, "xpmperyho", "xpmperyhc", "Windows Media Player 设置模块",
                    First("优化Windows Media Player", "建议:优化", kTicked, kIconRed),
                    Second("优化Windows Media Player"),
                    AllOf({DwordIs(k1, "StretchToFit", 1), DwordIs(k1, "DisableMRU", 1),
                           DwordIs(k3, "GroupPrivacyAcceptance", 1), DwordIs(k3, "DisableAutoUpdate", 1), TextIsNoCase(k3, "EnableAutoUpgrade", "No"),
                           TextIsNoCase(k2, "DesktopShortcut", "no"), TextIsNoCase(k2, "QuickLaunchShortcut", "no")}),
                    {Binary(k1, "SendUserGUID", "00"), Binary(k1, "FSControls_MoveSpeed", "0000c842"), Dword(k1, "UpgradeCodecPrompt", 1),
                     Dword(k1, "SilentAcquisition", 1), Dword(k1, "UsageTracking", 1), Dword(k1, "UpgradeCheckFrequency", 2),
                     Dword(k1, "ForceOnline", 0), Dword(k1, "StretchToFit", 1), Dword(k1, "SnapToVideo", 0),
                     Dword(k1, "UpgradeCodecPrompt", 0), Dword(k1, "ShowEffects", 0), Dword(k1, "ShowControlsOnEveryMouseMove", 0),
                     Dword(k1, "FSControls_ControlsTimeout", 1), Dword(k1, "FSControls_CursorTimeout", 1), Dword(k1, "ClipFullScreen", 1),
                     Dword(k1, "FirstRun", 0), Dword(k1, "LaunchIndex", 1), Dword(k1, "DisableMRU", 1),
                     Dword(k1, "StartInMediaGuide", 0), Dword(k1, "AcceptedPrivacyStatement", 1),
                     Sz(k2, "DesktopShortcut", "no"), Sz(k2, "QuickLaunchShortcut", "no"),
                     Dword(k3, "GroupPrivacyAcceptance", 1), Dword(k3, "DisableAutoUpdate", 1), Sz(k3, "EnableAutoUpgrade", "no"),
                     Sz(k4, "EnableDVDUI", "yes"),
                     Dword(k5, "HighRate", 0x2EE00), Dword(k5, "LowRate", 0xDAC0), Dword(k5, "MediumHighRate", 0x1F400), Dword(k5, "MediumRate", 0xFA00)},
                    {Removed(k1, "SendUserGUID"), Removed(k1, "FSControls_MoveSpeed"), Removed(k1, "UpgradeCodecPrompt"),
                     Removed(k1, "SilentAcquisition"), Removed(k1, "UsageTracking"), Removed(k1, "UpgradeCheckFrequency"),
                     Removed(k1, "ForceOnline"), Removed(k1, "StretchToFit"), Removed(k1, "SnapToVideo"),
                     Removed(k1, "ShowEffects"), Removed(k1, "ShowControlsOnEveryMouseMove"),
                     Removed(k1, "FSControls_ControlsTimeout"), Removed(k1, "FSControls_CursorTimeout"), Removed(k1, "ClipFullScreen"),
                     Removed(k1, "FirstRun"), Removed(k1, "LaunchIndex"), Removed(k1, "DisableMRU"),
                     Removed(k1, "StartInMediaGuide"), Removed(k1, "AcceptedPrivacyStatement"),
                     Removed(k5, "HighRate"), Removed(k5, "LowRate"), Removed(k5, "MediumHighRate"), Removed(k5, "MediumRate"),
                     EmptyKeyPruned(k5), EmptyKeyPruned(k6),
                     Removed(k4, "EnableDVDUI"), Removed(k3, "DisableAutoUpdate"), Removed(k3, "EnableAutoUpgrade"),
                     // The optimise writes these too; leaving them would keep the
                     // item looking half optimised after its revert.
                     Removed(k3, "GroupPrivacyAcceptance"),
                     Removed(k2, "DesktopShortcut"), Removed(k2, "QuickLaunchShortcut")}));
  }
  {  // xpc38: the Messenger policy key keeps what others wrote there.
    // The revert prunes only k3. The values in k1 and k2 are removed, but their keys are left in
    // place.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Messenger\Client)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Policies\Microsoft\Office\11.0\Outlook\InstantMessaging)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\MessengerService\Policies)";
    // The test reads PreventAutoRun and ForceDisableIM only. DisableCrossPromo is written as the
    // one-byte binary "80" but is not checked.
    t.push_back(Row("xp", 38, "xpmessngeo", "xpmessngec", "Messenger 设置模块",
                    First("优化Messenger", "建议:优化", kTicked, kIconRed),
                    Second("优化Messenger"),
                    AllOf({DwordIs(k1, "PreventAutoRun", 1), DwordIs(k2, "ForceDisableIM", 1)}),
                    {Dword(k1, "PreventAutoRun", 1), Dword(k2, "ForceDisableIM", 1), Binary(k3, "DisableCrossPromo", "80")},
                    {Removed(k3, "DisableCrossPromo"), EmptyKeyPruned(k3), Removed(k2, "ForceDisableIM"), Removed(k1, "PreventAutoRun")}));
  }
  {  // xpc11
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\HideDesktopIcons\NewStartPanel)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\HideDesktopIcons\ClassicStartMenu)";
    // A class id used as a value name, not a subkey; the same name is set under both start-menu
    // styles.
    const std::string browser = "{871C5380-42A0-1069-A2EA-08002B30309D}";
    // The test asks k1 for 0 but asks k2 for 0 that is present. Both action lists end with
    // AssociationsChangedNotice, placed after the registry writes.
    t.push_back(Row("xp", 11, "xpzmxsieo", "xpzmxsiec", "系统漫游气球提醒",
                    First("桌面显示IE浏览器", "建议:为了方便浏览网页,建议优化", kTicked, kIconRed),
                    Second("桌面显示IE浏览器", "已显示,建议保持现状"),
                    AllOf({DwordIs(k1, browser, 0), DwordPresentIs(k2, browser, 0)}),
                    {Dword(k1, browser, 0), Dword(k2, browser, 0), AssociationsChangedNotice()},
                    {Removed(k1, browser), Removed(k2, browser), AssociationsChangedNotice()}));
  }
  {  // xpc12
    // k1 and k2 are subkeys of one NameSpace key, and the optimise deletes each of them whole.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\RemoteComputer\NameSpace\{2227A280-3AEA-1069-A2DE-08002B30309D})";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\RemoteComputer\NameSpace\{D6277990-4C6A-11CF-8D87-00AA0060F5BF})";
    const std::string k3 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    // The revert recreates each key by writing its default (unnamed) value, which flips KeyAbsent
    // back to false. The two texts it writes are the only content restored.
    t.push_back(Row("xp", 12, "xpjkjywfso", "xpjkjywfsc", "加快局域网访问速度",
                    First("加快局域网访问速度", "建议:优化", kTicked, kIconRed),
                    Second("加快局域网访问速度"),
                    AllOf({KeyAbsent(k1), KeyAbsent(k2), DwordPresentIs(k3, "NoFileFolderConnection", 0)}),
                    {KeyRemoved(k1), KeyRemoved(k2), Dword(k3, "NoFileFolderConnection", 0)},
                    {Sz(k1, "", "Printers"), Sz(k2, "", "任务计划"), Removed(k3, "NoFileFolderConnection")}));
  }
  {  // udc1: any one of the three values at its target counts
    // 0x1360 is 4960 and 0x5AE4C is 372300, the decimals the test uses, so after the optimise all
    // three values match. The revert removes all three, so none do.
    t.push_back(Row("ud", 1, "wlcsongo", "wlcsongc", "",
                    First("优化网络传输速度", "建议:优化此项可提高网络传输速度", kTicked, kIconRed),
                    Second("优化网络传输速度"),
                    AnyOf({DwordIs(kTcpip, "GlobalMaxTcpWindowSize", 372300), DwordIs(kTcpip, "TcpWindowSize", 372300),
                           DwordIs(kTcpip, "TcpRecvSegmentSize", 4960)}),
                    {Dword(kTcpip, "TcpRecvSegmentSize", 0x1360), Dword(kTcpip, "GlobalMaxTcpWindowSize", 0x5AE4C), Dword(kTcpip, "TcpWindowSize", 0x5AE4C)},
                    {Removed(kTcpip, "TcpRecvSegmentSize"), Removed(kTcpip, "GlobalMaxTcpWindowSize"), Removed(kTcpip, "TcpWindowSize")}));
  }
}

// Browser rows, three of which carry the IE6 precondition, plus the second "ud" row and two TCP/IP
// rows.
void BrowserItems(std::vector<TweakItem>& t) {
  {  // xpc16
    // Under zone 3, "1601" is a numeric value name, not a number; the test needs that value
    // present and at 0.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings\Zones\3)";
    t.push_back(Row("xp", 16, "xpieerroro", "xpieerrorc", R"(禁止 IE "发送信息到 Internet " 的提示)",
                    First(R"(禁止IE"发送信息到 Internet"的提示)", "建议:优化", kTicked, kIconRed),
                    Second(R"(禁止IE"发送信息到 Internet"的提示)"),
                    DwordPresentIs(k, "1601", 0),
                    {Dword(k, "1601", 0)},
                    {Dword(k, "1601", 1)}));
    // Attached after push_back, so it lands on this row. The revert writes 1 rather than removing
    // the value.
    t.back().precondition = OnlyWithIe6();
  }
  {  // xpc17: the wizard's key keeps what the wizard itself wrote there.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Connection Wizard)";
    t.push_back(Row("xp", 17, "xpiefristo", "xpiefristc", "IE跳过Internet连接向导",
                    First("跳过首次运行IE弹出的连接向导", "建议:优化", kTicked, kIconRed),
                    Second("跳过首次运行IE弹出的连接向导"),
                    AllOf({BinaryHexIs(k, "Completed", "01000000"), DwordIs(k, "DesktopChanged", 1)}),
                    {Binary(k, "Completed", "01000000"), Dword(k, "DesktopChanged", 1)},
                    {Removed(k, "Completed"), Removed(k, "DesktopChanged"), EmptyKeyPruned(k)}));
    // Same IE6 precondition as xpc16. The test compares Completed as the hex text "01000000".
    t.back().precondition = OnlyWithIe6();
  }
  {  // udc2: any one of the three texts at its target counts
    // k1 is machine-wide and k2 is per-user. Because the test is AnyOf, the revert must change all
    // three values: "30000", "30000" and "5000" match none of "1", "1000" and "1000".
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    t.push_back(Row("ud", 2, "cqgjsdo", "cqgjsdc", "",
                    First("加快关机和重启的速度", "建议:优化此项可提高速度", kTicked, kIconRed),
                    Second("加快关机和重启的速度"),
                    AnyOf({TextIs(k1, "WaitToKillServiceTimeout", "1"), TextIs(k2, "WaitToKillAppTimeout", "1000"),
                           TextIs(k2, "HungAppTimeout", "1000")}),
                    {Sz(k1, "WaitToKillServiceTimeout", "1"), Sz(k2, "WaitToKillAppTimeout", "1000"), Sz(k2, "HungAppTimeout", "1000")},
                    {Sz(k1, "WaitToKillServiceTimeout", "30000"), Sz(k2, "WaitToKillAppTimeout", "30000"), Sz(k2, "HungAppTimeout", "5000")}));
  }
  {  // xpc46: the browser's Setup key holds its installation record; only the
     // two blocking values go, with the version keys they leave empty.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Setup\7.0)";
    // Each version key is pruned right after its value is removed, so a version key that still
    // holds other data stays.
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Setup\8.0)";
    t.push_back(Row("xp", 46, "xpieqiebo", "xpieqiebc", "",
                    First("IE6用户屏蔽自动更新到IE7/8的安装提示", "建议:优化", kTicked, kIconRed),
                    Second("IE6用户屏蔽自动更新到IE7/8的安装提示"),
                    AllOf({DwordIs(k1, "DoNotAllowIE70", 1), DwordIs(k2, "DoNotAllowIE80", 1)}),
                    {Dword(k1, "DoNotAllowIE70", 1), Dword(k2, "DoNotAllowIE80", 1)},
                    {Removed(k1, "DoNotAllowIE70"), EmptyKeyPruned(k1), Removed(k2, "DoNotAllowIE80"), EmptyKeyPruned(k2)}));
    // The third row gated on IE6, attached to the item just pushed.
    t.back().precondition = OnlyWithIe6();
  }
  {  // xpc34
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Security)";
    // The test needs BlockXBM present at 0, so the revert's removal is what fails it.
    t.push_back(Row("xp", 34, "xpyanzmao", "xpyanzmac", "",
                    First("解决系统无法显示部分网站验证码的问题", "建议:优化", kTicked, kIconRed),
                    Second("解决系统无法显示部分网站验证码的问题"),
                    DwordPresentIs(k, "BlockXBM", 0),
                    {Dword(k, "BlockXBM", 0)},
                    {Removed(k, "BlockXBM")}));
  }
  {  // xpc35
    // Both values must be 1; the revert writes 0 to each rather than removing.
    t.push_back(Row("xp", 35, "xpluyouipo", "xpluyouipc", "",
                    First("启动路由功能和IP的过滤功能", "建议:优化", kTicked, kIconRed),
                    Second("启动路由功能和IP的过滤功能"),
                    AllOf({DwordIs(kTcpip, "EnableSecurityFilters", 1), DwordIs(kTcpip, "IPEnableRouter", 1)}),
                    {Dword(kTcpip, "EnableSecurityFilters", 1), Dword(kTcpip, "IPEnableRouter", 1)},
                    {Dword(kTcpip, "EnableSecurityFilters", 0), Dword(kTcpip, "IPEnableRouter", 0)}));
  }
}

// Every row in this group starts with kIconGreen and advises setting it by preference, where the
// earlier groups use kIconRed.
void ShellItems(std::vector<TweakItem>& t) {
  {  // xpc1
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    // The revert also removes Start_ShowHelp from the Advanced key, a value the optimise itself
    // never writes. The test reads only Nosmhelp, present at 1.
    t.push_back(Row("xp", 1, "xphelpero", "xphelperc", R"(开始菜单显示"帮助和支持")",
                    First(R"(在开始菜单删除"帮助和支持"项目)", "建议:请根据个人喜好进行设置", kTicked, kIconGreen),
                    Second(R"(在开始菜单删除"帮助和支持"项目)", "已删除,请根据个人喜好进行设置"),
                    DwordPresentIs(k1, "Nosmhelp", 1),
                    {Dword(k1, "Nosmhelp", 1)},
                    {Removed(k1, "Nosmhelp"), Removed(kAdvanced, "Start_ShowHelp")}));
  }
  {  // xpc36
    // Shared command text, kept with its leading space, and written as an expandable string into
    // both .bfc ShellNew keys on revert.
    const std::string briefcase = R"( %SystemRoot%\system32\syncui.dll,Briefcase_Create %2!d! %1)";
    const std::string k1 = R"(HKEY_CLASSES_ROOT\.bfc\ShellNew)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\.rtf\ShellNew)";
    const std::string k3 = R"(HKEY_CLASSES_ROOT\.bmp\ShellNew)";
    const std::string k4 = R"(HKEY_CLASSES_ROOT\.wav\ShellNew)";
    const std::string k5 = R"(HKEY_CLASSES_ROOT\.doc\ShellNew)";
    const std::string k6 = R"(HKEY_CLASSES_ROOT\.doc\WordPad.Document.1\ShellNew)";
    const std::string k7 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.bfc\ShellNew)";
    const std::string k8 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.bmp\ShellNew)";
    const std::string k9 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.doc\ShellNew)";
    const std::string k10 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.rar\ShellNew)";
    const std::string k11 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.rtf\ShellNew)";
    const std::string k12 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.zip\ShellNew)";
    const std::string k13 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Applications\FlashFXP.exe)";
    const std::string k14 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Applications\moviemk.exe)";
    const std::string k15 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Applications\mspaint.exe)";
    const std::string k16 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Applications\shimgvw.dll)";
    const std::string k17 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Applications\wordpad.exe)";
    const std::string k18 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Applications\zipfldr.dll)";
    // Config subkeys beneath k1 and k7. Only the revert writes into them, and they are left out of
    // the removed list below.
    const std::string k19 = R"(HKEY_CLASSES_ROOT\.bfc\ShellNew\Config)";
    const std::string k20 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.bfc\ShellNew\Config)";
    // Keys k1 to k18 are deleted on optimise, and all of them must be absent for the test to pass.
    const std::vector<std::string> removed = {k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18};
    // The test and the optimise are built side by side, one KeyAbsent and one KeyRemoved per key,
    // so they cover the same keys in the same order.
    std::vector<TweakTest> absent;
    ActionList optimise;
    for (const std::string& k : removed) {
      absent.push_back(KeyAbsent(k));
      optimise.push_back(KeyRemoved(k));
    }
    // The revert recreates only k1 to k9 and k11, plus the two Config subkeys. k10, k12 and k13 to
    // k18 stay deleted; the recreated keys are still enough to fail the AllOf test.
    t.push_back(Row("xp", 36, "xpyoujiancdo", "xpyoujiancdc", "",
                    First("去掉右键“新建”中的 BMP、WAV 等不常用菜单", "建议:优化", kTicked, kIconGreen),
                    Second("去掉右键“新建”中的 BMP、WAV 等不常用菜单"),
                    AllOf(absent), optimise,
                    {ExpandSz(k1, "Command", briefcase), Sz(k19, "NoExtension", ""), Sz(k2, "Data", R"({\rtf1})"),
                     Sz(k3, "NullFile", ""), Sz(k4, "FileName", "sndrec.wav"), Sz(k5, "", ""), Sz(k6, "NullFile", ""),
                     ExpandSz(k7, "Command", briefcase), Sz(k20, "NoExtension", ""), Sz(k11, "Data", R"({\rtf1})"),
                     Sz(k8, "NullFile", ""), Sz(k9, "", "")}));
  }
  {  // xpc39
    // clsid and folder are rebuilt value by value on revert; k4 is a VolumeCaches entry that is
    // restored with two values.
    const std::string clsid = R"(HKEY_CLASSES_ROOT\CLSID\{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31})";
    const std::string folder = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CompressedFolder)";
    const std::string k1 = R"(HKEY_CLASSES_ROOT\.zip\CompressedFolder)";
    const std::string k4 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\VolumeCaches\Compress old files)";
    const std::string zipfldr = R"(%SystemRoot%\system32\zipfldr.dll)";
    // The test checks only k1 and clsid, so folder and k4 are removed by the optimise but never
    // read back. The revert creates every subkey by writing a value into it, so no separate
    // key-creation step appears.
    t.push_back(Row("xp", 39, "xpzipgno", "xpzipgnc", R"(禁用 Windows 自带的 Zip 功能")",
                    First("禁用 Windows 自带的 Zip 功能", "建议:请根据个人需求进行设置", kTicked, kIconGreen),
                    Second("禁用 Windows 自带的 Zip 功能", "已禁用,无法恢复"),
                    AllOf({KeyAbsent(k1), KeyAbsent(clsid)}),
                    {KeyRemoved(k1), KeyRemoved(clsid), KeyRemoved(folder), KeyRemoved(k4)},
                    // The empty-archive record that "New > Compressed folder" writes.
                    {Binary(k1 + R"(\ShellNew)", "Data", "504b0506000000000000000000000000000000000000"),
                     Sz(clsid, "", "CompressedFolder"),
                     ExpandSz(clsid + R"(\DefaultIcon)", "", zipfldr),
                     Sz(clsid + R"(\Implemented Categories\{00021490-0000-0000-C000-000000000046})", "", ""),
                     ExpandSz(clsid + R"(\InProcServer32)", "", zipfldr),
                     Sz(clsid + R"(\InProcServer32)", "ThreadingModel", "Apartment"),
                     Sz(clsid + R"(\ProgID)", "", "CompressedFolder"),
                     Sz(clsid + R"(\ShellFolder)", "UseDropHandler", ""),
                     Dword(clsid + R"(\ShellFolder)", "Attributes", 536871328),
                     Sz(folder, "", "压缩(zipped)文件夹"),
                     ExpandSz(folder, "FriendlyTypeName", R"(@%SystemRoot%\system32\zipfldr.dll,-10195)"),
                     Sz(folder + R"(\CLSID)", "", "{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}"),
                     ExpandSz(folder + R"(\DefaultIcon)", "", zipfldr),
                     Dword(folder + R"(\Shell\Open)", "BrowserFlags", 0x10),
                     Dword(folder + R"(\Shell\Open)", "ExplorerFlags", 0x12),
                     Sz(folder + R"(\Shell\Open\Command)", "", "rundll32.exe zipfldr.dll,RouteTheCall %L"),
                     Sz(folder + R"(\Shell\Open\ddeexec)", "", R"([ViewFolder("%l", %I, %S)])"),
                     Sz(folder + R"(\Shell\Open\ddeexec)", "NoActivateHandler", ""),
                     Sz(folder + R"(\Shell\Open\ddeexec\application)", "", "Folders"),
                     Sz(folder + R"(\Shell\Open\ddeexec\ifexec)", "", "[]"),
                     Sz(folder + R"(\Shell\Open\ddeexec\topic)", "", "AppProperties"),
                     Dword(folder + R"(\Shell\find)", "SuppressionPolicy", 0x80),
                     ExpandSz(folder + R"(\Shell\find\command)", "", R"(%windir%\Explorer.exe)"),
                     Sz(folder + R"(\Shell\find\ddeexec)", "", R"([FindFolder("%l", %I)])"),
                     Sz(folder + R"(\Shell\find\ddeexec\topic)", "", "AppProperties"),
                     Sz(folder + R"(\Shell\find\ddeexec\application)", "", "Folders"),
                     Sz(folder + R"(\ShellEx\StorageHandler)", "", "{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}"),
                     Sz(folder + R"(\ShellEx\DropHandler)", "", "{ed9d80b9-d157-457b-9192-0e7280313bf0}"),
                     Sz(folder + R"(\ShellEx\ContextMenuHandlers\{b8cdcb65-b1bf-4b42-9428-1dfdb7ee92af})", "", "Compressed (zipped) Folder Menu"),
                     Sz(k4, "", "{B50F5260-0C21-11D2-AB56-00A0C9082678}"),
                     Dword(k4, "Priority", 0x12C)}));
    // Attached to the row just pushed; its text repeats the status title after the checking
    // prefix.
    t.back().secondPassStatus = R"(正在检查优化项目：禁用 Windows 自带的 Zip 功能")";
  }
  {  // xpc18
    // Starts unticked in the first list. The revert writes 1, which fails the present-and-0 test.
    t.push_back(Row("xp", 18, "xpyuanxzco", "xpyuanxzcc", "远程连接",
                    First("关闭远程协助", "建议:根据个人需求进行设置,如果不使用建议优化", kUnticked, kIconGreen),
                    Second("关闭远程协助", "已优化,请根据个人需求进行设置"),
                    DwordPresentIs(kTerminalServer, "fAllowToGetHelp", 0),
                    {Dword(kTerminalServer, "fAllowToGetHelp", 0)},
                    {Dword(kTerminalServer, "fAllowToGetHelp", 1)}));
  }
  {  // xpc19: the revert allows connections again, the state the scan calls
     // not optimised; the value always exists, so removing it is no choice.
    t.push_back(Row("xp", 19, "xpyuancljo", "xpyuancljc", "远程连接",
                    First("不允许用户远程连接到这台计算机", "建议:根据个人需求进行设置,如果不使用建议优化", kTicked, kIconGreen),
                    Second("不允许用户远程连接到这台计算机", "已优化,请根据个人需求进行设置"),
                    DwordIs(kTerminalServer, "fDenyTSConnections", 1),
                    {Dword(kTerminalServer, "fDenyTSConnections", 1)},
                    {Dword(kTerminalServer, "fDenyTSConnections", 0)}));
    // Set on the item just pushed; it names the two server editions of this family.
    t.back().untickedOnEditions = {"WinServer2003", "WinServer2003R2"};
  }
  {  // xpc27
    // The whole key is removed on optimise, and the revert brings it back by writing its empty
    // default value.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\MyComputer\NameSpace\DelegateFolders\{59031a47-3f72-44a7-89c5-5595fe6b30ee})";
    t.push_back(Row("xp", 27, "xpyincwdo", "xpyincwdc", "",
                    First("资源管理器(我的电脑)不显示用户文档和共享文档", "建议:根据个人需求进行设置", kTicked, kIconGreen),
                    Second("资源管理器(我的电脑)不显示用户文档和共享文档", "已优化,根据个人喜好进行设置"),
                    KeyAbsent(k),
                    {KeyRemoved(k)},
                    {Sz(k, "", "")}));
  }
  {  // xpc24
    // Starts unticked. The revert writes 0 rather than removing, which fails the DwordIs check for
    // 1.
    t.push_back(Row("xp", 24, "xpduliewjjo", "xpduliewjjc", "",
                    First("在单独的进程中打开文件夹窗口", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                    Second("在单独的进程中打开文件夹窗口", "建议:根据个人需求进行设置"),
                    DwordIs(kAdvanced, "SeparateProcess", 1),
                    {Dword(kAdvanced, "SeparateProcess", 1)},
                    {Dword(kAdvanced, "SeparateProcess", 0)}));
  }
  {  // udc3: the old-style indicator instead of the language bar. The shell is
     // restarted so that it takes the new indicator; the restart is bounded
     // and brings the shell back if the system does not.
    const std::string toggle = R"(HKEY_CURRENT_USER\Keyboard Layout\Toggle)";
    const std::string machineRun = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run)";
    // userRun spells SOFTWARE in capitals; registry names ignore case, so this is the same key as
    // elsewhere.
    const std::string userRun = R"(HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run)";
    // Counting as optimised means the language-bar process is not running, so the state comes from
    // a live process rather than the registry. The optimise places both payloads first, then ends
    // ctfmon, starts the indicator, sets the hotkeys, sends refresh notices, restarts the shell
    // and starts the indicator again after the restart; only then are the Run entries switched, so
    // that later logons start the indicator. The revert mirrors this with the language-bar
    // program.
    t.push_back(Row("ud", 3, "srfjiuso", "srfjiusc", "正在检查输入法：当前输入法类型",
                    First("加载并使用旧式输入法", "建议:优化此项可提高性能", kUnticked, kIconGreen),
                    Second("当前系统使用的旧式输入法", "建议:根据个人需求进行设置"),
                    Not(ProcessRunning("ctfmon.exe")),
                    {PayloadOrStop("exe", "jsre", kIndicatorProgramSuffix),
                     PayloadOrStop("dll", "jsrd", kIndicatorLibrarySuffix),
                     ProcessEnded("ctfmon.exe"),
                     ProgramStarted(kIndicatorProgramSuffix),
                     Sz(toggle, "Hotkey", "2"), Sz(toggle, "Language Hotkey", "2"), Sz(toggle, "Layout Hotkey", "1"),
                     ShellRefreshNotices(),
                     ShellRestarted(),
                     ProgramStarted(kIndicatorProgramSuffix),
                     Removed(machineRun, "ctfmon.exe"), Sz(userRun, "internat.exe", "internat.exe")},
                    {ProcessEnded("internat.exe"),
                     ProgramStarted(kLanguageBarProgramSuffix),
                     Sz(toggle, "Hotkey", "2"), Sz(toggle, "Language Hotkey", "2"), Sz(toggle, "Layout Hotkey", "1"),
                     ShellRefreshNotices(),
                     ShellRestarted(),
                     ProgramStarted(kLanguageBarProgramSuffix),
                     // The optimise set the indicator to start from the user's Run key.
                     Removed(machineRun, "internat.exe"), Removed(userRun, "internat.exe"),
                     Sz(userRun, "ctfmon.exe", "ctfmon.exe")}));
    // Marks this row's status title, unlike the others, as complete text on its own.
    t.back().statusTitleIsWholeText = true;
  }
}

}  // namespace

// The groups run in a fixed order, but XpItems rekeys the result by tick-box name. The order here
// matters only when two items share a name, in which case the later group's item wins.
std::vector<TweakItem> XpOwnItems() {
  std::vector<TweakItem> t;
  HardwareItems(t);
  StartMenuItems(t);
  ExplorerItems(t);
  NetworkAndSystemItems(t);
  ProgramItems(t);
  BrowserItems(t);
  ShellItems(t);
  return t;
}
