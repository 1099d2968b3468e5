// The XP-family registry catalogue (Windows XP, Server 2003, Server 2003 R2):
// 57 items it shares with the Vista-and-later catalogue, taken over with this
// family's differences, and its 48 own items, in the order of its first list.
// clang-format off
#include <map>
#include <string>

#include "catalogue/tweak_catalogue.h"
#include "catalogue/xp_items.h"

using namespace cat;

namespace {

const std::vector<std::string>& XpFirstPassOrder() {
  static const std::vector<std::string> order = {
      "c13", "c22", "xpc40", "xpc41", "xpc42", "xpc43", "xpc44", "xpc45", "c14", "c16", "c24", "c25",
      "c3", "c4", "c1", "c2", "c26", "c29", "xpc14", "c30", "c7", "c35", "xpc9", "xpc10", "c36",
      "xpc47", "c37", "c38", "xpc7", "xpc8", "c40", "xpc2", "xpc3", "xpc4", "xpc26", "c44", "xpc13",
      "xpc23", "c49", "c5", "xpc15", "c32", "c8", "c9", "xpc5", "c11", "c34", "c10", "xpc25", "c6",
      "xpc6", "c50", "c53", "c54", "c55", "c56", "c57", "c58", "xpc20", "xpc21", "c59", "xpc22",
      "xpc29", "xpc33", "xpc30", "xpc31", "xpc32", "c60", "xpc37", "xpc38", "c61", "xpc11", "xpc12",
      "c62", "udc1", "c63", "c64", "c65", "c66", "c67", "c68", "c200", "xpc16", "xpc17", "udc2",
      "c69", "c70", "xpc46", "xpc34", "xpc35", "xpc1", "xpc36", "xpc39", "xpc18", "xpc19", "c73",
      "c74", "xpc27", "c77", "c78", "xpc24", "c81", "c20031", "c20032", "udc3"};
  return order;
}

std::vector<std::string> XpSecondPassOrder() {
  return {"c13", "c22", "xpc40", "xpc41", "xpc42", "xpc43", "xpc44", "xpc45", "c14", "c16", "c24",
          "c25", "c3", "c4", "c1", "c2", "c26", "c29", "xpc14", "c81", "c30", "c7", "c35", "xpc9",
          "xpc10", "c36", "xpc47", "c37", "c38", "xpc7", "xpc8", "c40", "xpc2", "xpc3", "xpc4",
          "xpc25", "xpc1", "xpc26", "c44", "xpc13", "xpc23", "c49", "c5", "xpc15", "c32", "c8", "c9",
          "xpc5", "c11", "c34", "c10", "c6", "xpc6", "c50", "c53", "c54", "c55", "c56", "c57", "c58",
          "xpc20", "xpc21", "c59", "xpc22", "xpc29", "xpc33", "xpc30", "xpc31", "xpc32", "c60",
          "xpc37", "xpc38", "c61", "xpc11", "xpc12", "c62", "udc1", "c63", "c64", "c65", "c66", "c67",
          "c68", "c200", "xpc16", "xpc17", "udc2", "c69", "c70", "xpc46", "xpc34", "xpc35", "xpc36",
          "xpc39", "xpc18", "xpc19", "c73", "c74", "xpc27", "c77", "c78", "xpc24", "c20031",
          "c20032", "udc3"};
}

std::vector<ProgressStep> XpProgressSteps() {
  return {
      {false, "c13", 0}, {false, "c29", 5},
      {true, "c3", 60},  {true, "c7", 70},  {true, "xpc7", 80},
      {true, "c10", 90}, {true, "c56", 95},
  };
}

// A shared item with what differs in this family.
TweakItem XpShared(const std::string& tickBox) {
  TweakItem item = SharedItem(tickBox);
  const std::string winlogon = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
  const std::string explorer = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
  if (tickBox == "c25") {
    // The scan reads the system's own Winlogon key on every bitness, so the
    // buttons write that key too; otherwise a 64-bit Server 2003 would show
    // the item unchanged after "执行成功".
    item.optimised = DwordIs(winlogon, "AutoRestartShell", 1);
    item.optimise = {Dword(winlogon, "AutoRestartShell", 1)};
    item.revert = {Dword(winlogon, "AutoRestartShell", 0)};
  } else if (tickBox == "c35") {
    item.firstAdvice = "建议:优化可提高性能";
  } else if (tickBox == "c40") {
    item.statusTitle = "开始菜单项目";
  } else if (tickBox == "c5") {
    // Offered whenever "Link" is not 00 00 00 00, a missing value included.
    item.firstListWhen = Not(BinaryHexIs(explorer, "Link", "00000000"));
  } else if (tickBox == "c55") {
    item.statusTitle = "优化网络参数设置，提高网络连接稳定";
  } else if (tickBox == "c61") {
    item.statusTitle = "设置记事本";
  } else if (tickBox == "c68") {
    // Internet Explorer 6 has no tabs.
    item.precondition = Not(TextIs(kIeVersionKey, "IE", kIe6Version));
  } else if (tickBox == "c81") {
    item.precondition = EditionIn({"WindowsXP"});
  } else if (tickBox == "c20031") {
    item.precondition = EditionIn({"WinServer2003", "WinServer2003R2"});
  }
  return item;
}

std::vector<TweakItem> XpItems() {
  std::map<std::string, TweakItem> own;
  for (TweakItem& item : XpOwnItems()) own[item.tickBoxName] = std::move(item);
  std::vector<TweakItem> items;
  for (const std::string& name : XpFirstPassOrder()) {
    const auto found = own.find(name);
    items.push_back(found != own.end() ? found->second : XpShared(name));
  }
  return items;
}

}  // namespace

const TweakCatalogue& XpCatalogue() {
  static const TweakCatalogue catalogue{XpItems(), XpSecondPassOrder(), XpProgressSteps()};
  return catalogue;
}
