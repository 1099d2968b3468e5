// The Vista-family registry items of updates and network: one block per item,
// in the order of the scan's first list, holding its names, texts, tick, icon,
// precondition, test, optimise list and revert list.
// Numbered keys of an item are local constants k1, k2, ...
#include "catalogue/vista_items_network.h"

#include "catalogue/item_declaration.h"

// clang-format off
void VistaNetworkItems(std::vector<TweakItem>& items) {
  using namespace cat;
  {  // c50
    // Optimise writes AUOptions 1, the same number the test expects. Revert writes 4 instead of
    // deleting the value, so after a revert the item reads as not optimised, because 4 differs
    // from 1.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)";
    items.push_back(Row({"t50", "c50", "y50"}, "xtzdgxo", "xtzdgxc", "系统自动更新",
                        First("系统自动更新已开启", "建议:不使用自动更新,建议关闭", kTicked, kIconRed),
                        Second("系统自动更新已关闭"),
                        DwordIs(k, "AUOptions", 1),
                        Optimise({Dword(k, "AUOptions", 1)}),
                        Revert({Dword(k, "AUOptions", 4)})));
  }
  {  // c51: without the value only administrators are offered updates
    // The key path repeats c50's. Each block keeps its own copy of the string, so editing one path
    // leaves the other item unchanged. Revert deletes ElevateNonAdmins instead of writing 0.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)";
    items.push_back(Row({"t51", "c51", "y51"}, "allusergxo", "allusergxc", "允许所有用户在此计算机更新",
                        First("允许所有用户在此计算机更新", "建议:优化", kTicked, kIconRed),
                        Second("允许所有用户在此计算机更新"),
                        DwordIs(k, "ElevateNonAdmins", 1),
                        Optimise({Dword(k, "ElevateNonAdmins", 1)}),
                        Revert({Removed(k, "ElevateNonAdmins")})));
  }
  {  // c52
    // The optimise and revert write explicit values, 0 and 1. Either button therefore leaves
    // IncludeRecommendedUpdates present with a known number for the DwordPresentIs test to read.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)";
    items.push_back(Row({"t52", "c52", "y52"}, "gbtjgxo", "gbtjgxc", "关闭推荐更新",
                        First("关闭系统推荐的更新", "建议:推荐的大部分是一些毫无意义的补丁建议优化", kTicked, kIconRed),
                        Second("关闭系统推荐的更新"),
                        DwordPresentIs(k, "IncludeRecommendedUpdates", 0),
                        Optimise({Dword(k, "IncludeRecommendedUpdates", 0)}),
                        Revert({Dword(k, "IncludeRecommendedUpdates", 1)})));
  }
  {  // c53
    // NetBT is reached only through ControlSet001. Optimise doubles the timeout from 1500 to 3000,
    // and revert writes 1500 back instead of removing the value.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\NetBT\Parameters)";
    items.push_back(Row({"t53", "c53", "y53"}, "winstimo", "winstimc", "优化网络WINS名查询时间",
                        First("优化网络WINS名查询时间", "建议:优化此项可增强网络数据传输能力提高网速", kTicked, kIconRed),
                        Second("优化网络WINS名查询时间"),
                        DwordIs(k, "NameSrvQueryTimeout", 3000),
                        Optimise({Dword(k, "NameSrvQueryTimeout", 3000)}),
                        Revert({Dword(k, "NameSrvQueryTimeout", 1500)})));
  }
  {  // c54
    // Optimise writes three values, but the test reads only MaxThreads. If MaxCollectionCount or
    // MaxCmds is changed elsewhere, the item still shows as optimised. Revert removes all three.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\LanmanWorkstation\Parameters)";
    items.push_back(Row({"t54", "c54", "y54"}, "netwcano", "netwcanc", "优化网络参数设置，提高网络连接稳定",
                        First("优化网络参数设置", "建议:优化此项可提高网络连接的稳定性", kTicked, kIconRed),
                        Second("优化网络参数设置"),
                        DwordIs(k, "MaxThreads", 30),
                        Optimise({Dword(k, "MaxThreads", 30), Dword(k, "MaxCollectionCount", 32), Dword(k, "MaxCmds", 30)}),
                        Revert({Removed(k, "MaxThreads"), Removed(k, "MaxCollectionCount"), Removed(k, "MaxCmds")})));
  }
  {  // c55
    // k1 is the ControlSet001 copy and k2 the CurrentControlSet copy. TcpMaxDupAcks goes to both,
    // while SackOpts goes only to k1, and the test reads only SackOpts under k1.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\Tcpip\Parameters)";
    items.push_back(Row({"t55", "c55", "y55"}, "wanglzfo", "wanglzfc", "优化网络快速转发机制",
                        First("优化网络快速转发机制", "建议:优化此项可提高上网速度", kTicked, kIconRed),
                        Second("优化网络快速转发机制"),
                        DwordIs(k1, "SackOpts", 1),
                        Optimise({Dword(k1, "SackOpts", 1), Dword(k1, "TcpMaxDupAcks", 2), Dword(k2, "TcpMaxDupAcks", 2)}),
                        Revert({Removed(k1, "SackOpts"), Removed(k1, "TcpMaxDupAcks"), Removed(k2, "TcpMaxDupAcks")})));
    // This line must follow push_back, since back() is then this item. The XP catalogue shows
    // c54's title for this row, while the Vista row keeps its own.
    items.back().onXp.statusTitle = "优化网络参数设置，提高网络连接稳定";
  }
  {  // c56
    // The row title is the same text as c54's, so titles alone can't tell these rows apart; the
    // ids t56, c56 and y56 do. Revert removes DefaultTTL rather than writing a number.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    items.push_back(Row({"t56", "c56", "y56"}, "bwsmo", "bwsmc", "优化网络参数设置，提高网络连接稳定",
                        First("优化分组报文寿命", "建议:优化此项可提高上网速度", kTicked, kIconRed),
                        Second("优化默认分组报文寿命"),
                        DwordIs(k, "DefaultTTL", 64),
                        Optimise({Dword(k, "DefaultTTL", 64)}),
                        Revert({Removed(k, "DefaultTTL")})));
  }
  {  // c57
    // The test reads only EnablePMTUDiscovery, though optimise also writes EnablePMTUBHDetect.
    // Revert removes both values in the same order.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    items.push_back(Row({"t57", "c57", "y57"}, "zdtchdo", "zdtchdc", "启用最大单元大小自动探测、黑洞路由器探测",
                        First("启用最大单元大小自动探测、黑洞路由器探测", "建议:优化此项可提高上网速度", kTicked, kIconRed),
                        Second("启用最大单元大小自动探测、黑洞路由器探测"),
                        DwordIs(k, "EnablePMTUDiscovery", 1),
                        Optimise({Dword(k, "EnablePMTUDiscovery", 1), Dword(k, "EnablePMTUBHDetect", 1)}),
                        Revert({Removed(k, "EnablePMTUDiscovery"), Removed(k, "EnablePMTUBHDetect")})));
  }
  {  // c58
    // This is a single DWORD, tested and written as 1. Revert deletes it, so a reverted machine
    // reads as not optimised.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    items.push_back(Row({"t58", "c58", "y58"}, "cshudyo", "cshudyc", "启用传输单元缓冲区自动调整",
                        First("启用传输单元缓冲区自动调整", "建议:优化此项可提高网络传输速度", kTicked, kIconRed),
                        Second("启用传输单元缓冲区自动调整"),
                        DwordIs(k, "Tcp1323Opts", 1),
                        Optimise({Dword(k, "Tcp1323Opts", 1)}),
                        Revert({Removed(k, "Tcp1323Opts")})));
  }
  {  // c59
    // This is the only item in this function under HKEY_CURRENT_USER. Its test, optimise and
    // revert apply to the account the program runs as, not to the machine.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)";
    items.push_back(Row({"t59", "c59", "y59"}, "bhljyouo", "bhljyouc", "优化拨号连接",
                        First("优化拨号连接", "建议:优化此项可避免断网的情况下弹出拨号连接", kTicked, kIconRed),
                        Second("优化拨号连接"),
                        DwordPresentIs(k, "EnableAutodial", 0),
                        Optimise({Dword(k, "EnableAutodial", 0)}),
                        Revert({Removed(k, "EnableAutodial")})));
  }
  {  // xpc21, shown by both catalogues
    // k2 spells Services with a capital S, while c55's k2 uses lower case. Registry key names are
    // case-insensitive, so both reach the same key. The test reads only DisableTaskOffload under
    // k1, though optimise also sets MaxConnectionsPerServer under k2.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters)";
    items.push_back(Row({"xpt21", "xpc21", "xpy21"}, "xpkqwkclqo", "xpkqwkclqc", "开启网卡处理器",
                        First("开启网卡处理器", "建议:优化", kTicked, kIconRed),
                        Second("开启网卡处理器"),
                        DwordPresentIs(k1, "DisableTaskOffload", 0),
                        Optimise({Dword(k1, "DisableTaskOffload", 0), Dword(k2, "MaxConnectionsPerServer", 0)}),
                        Revert({Removed(k1, "DisableTaskOffload"), Removed(k2, "MaxConnectionsPerServer")})));
  }
}
