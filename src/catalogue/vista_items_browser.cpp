// The Vista-family registry items of programs and the browser: one block per
// item, in the order of the scan's first list, holding its names, texts, tick,
// icon, precondition, test, optimise list and revert list.
// Numbered keys of an item are local constants k1, k2, ...
#include "catalogue/vista_items_browser.h"

#include "catalogue/item_declaration.h"

// clang-format off
void VistaBrowserItems(std::vector<TweakItem>& items) {
  using namespace cat;
  {  // c60
    // Both values must read 1 for the row to count as optimised. The revert removes them, and a
    // removed value reads as 0 under DwordIs, so after a revert the row is not optimised again.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\NotePad)";
    // The key is under HKEY_CURRENT_USER, so ScopeOfItem makes this a per-account item.
    items.push_back(Row({"t60", "c60", "y60"}, "notepado", "notepadc", "设置记事本",
                        First("设置记事本自动换行及显示状态栏", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                        Second("设置记事本自动换行及显示状态栏"),
                        AllOf({
                            DwordIs(k, "fwrap", 1),
                            DwordIs(k, "StatusBar", 1),
                        }),
                        Optimise({Dword(k, "fwrap", 1), Dword(k, "StatusBar", 1)}),
                        Revert({Removed(k, "fwrap"), Removed(k, "StatusBar")})));
  }
  {  // c61: WinRAR's other menu settings stay
    const std::string k = R"(HKEY_CURRENT_USER\SOFTWARE\WinRAR\Setup\MenuItems)";
    // DwordPresentIs is used because a missing EmailArc would read as 0 and pass DwordIs, showing
    // the row as optimised before anything was written. Only EmailArc is tested; EmailOpt is
    // written and removed with it but never checked, so EmailOpt alone never changes the state.
    items.push_back(Row({"t61", "c61", "y61"}, "winraryo", "winraryc", "WinRAR",
                        First(R"(去掉WinRAR右键菜单中的"压缩...并 E-Mail")", "建议:这个用途较少,建议优化", kTicked, kIconRed),
                        Second(R"(去掉WinRAR右键菜单中的"压缩...并 E-Mail")"),
                        DwordPresentIs(k, "EmailArc", 0),
                        Optimise({Dword(k, "EmailArc", 0), Dword(k, "EmailOpt", 0)}),
                        Revert({RemovedPruning(k, {"EmailArc", "EmailOpt"}, k)})));
    // This is set after Row, so it replaces the precondition Row built. Without this
    // HKEY_CURRENT_USER key, EvaluateTweakItem returns NotApplicable and the row joins neither
    // list.
    items.back().precondition = KeyExists(R"(HKEY_CURRENT_USER\SOFTWARE\WinRAR)");
    // On the XP family only the status title is replaced; every other part is taken over as
    // declared here.
    items.back().onXp.statusTitle = "设置记事本";
  }
  {  // c62: the 32-bit browser's copies are written only where they exist, and stay
    // wow is only a gate: the four IfKeyExists writes run where this HKEY_LOCAL_MACHINE key exists
    // and are skipped where it is absent.
    const std::string wow = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node)";
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPERSERVER)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPER1_0SERVER)";
    // k4 lives under HKEY_CURRENT_USER even though its gate tests a HKEY_LOCAL_MACHINE key, so the
    // gate and the written key are separate paths.
    const std::string k4 = R"(HKEY_CURRENT_USER\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Internet Settings)";
    const std::string k5 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPERSERVER)";
    const std::string k6 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPER1_0SERVER)";
    // The test reads one value of k1 and leaves the other seven writes unchecked, so the row
    // counts as optimised whenever that one value is 10. Because k1 is under HKEY_CURRENT_USER,
    // ScopeOfItem returns User even though k2 and k3 are machine keys. The revert removes only the
    // four ungated values.
    items.push_back(Row({"t62", "c62", "y62"}, "ieteno", "ietenc", "IE线程下载",
                        First("让IE可以10线程下载", "建议:优化此项可提高IE下载速度", kTicked, kIconRed),
                        Second("让IE可以10线程下载"),
                        DwordIs(k1, "MaxConnectionsPer1_0Server", 10),
                        Optimise({Dword(k1, "MaxConnectionsPer1_0Server", 10), Dword(k1, "MaxConnectionsPerServer", 10),
                                  Dword(k2, "iexplore.exe", 10), Dword(k3, "iexplore.exe", 10),
                                  IfKeyExists(wow, Dword(k4, "MaxConnectionsPer1_0Server", 10)),
                                  IfKeyExists(wow, Dword(k4, "MaxConnectionsPerServer", 10)),
                                  IfKeyExists(wow, Dword(k5, "iexplore.exe", 10)),
                                  IfKeyExists(wow, Dword(k6, "iexplore.exe", 10))}),
                        Revert({Removed(k1, "MaxConnectionsPer1_0Server"), Removed(k1, "MaxConnectionsPerServer"),
                                Removed(k2, "iexplore.exe"), Removed(k3, "iexplore.exe")})));
  }
  {  // c63
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    // The revert writes "yes" instead of removing the value. The test upper-cases both sides, so
    // "YES" against "NO" fails and the row returns to the first list, while a value written as
    // "No" still counts as optimised.
    items.push_back(Row({"t63", "c63", "y63"}, "iexiazfo", "iexiazfc", "IE下载窗口",
                        First("让IE下载窗口下载完成后自动关闭", "建议:请根据个人喜好设置", kTicked, kIconRed),
                        Second("IE下载窗口下载完成后自动关闭", "已优化,请根据个人喜好设置"),
                        TextIsNoCase(k, "NotifyDownloadComplete", "no"),
                        Optimise({Sz(k, "NotifyDownloadComplete", "no")}),
                        Revert({Sz(k, "NotifyDownloadComplete", "yes")})));
  }
  {  // c64
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    // All three texts must match. After the revert removes them, each reads as empty text, which
    // equals neither "yes" nor "no", so the row is not optimised.
    items.push_back(Row({"t64", "c64", "y64"}, "ieerro", "ieerrc", "IE显示网页脚本错误",
                        First("禁止IE显示网页脚本错误", "建议:这个意义不大,建议优化", kTicked, kIconRed),
                        Second("禁止IE显示网页脚本错误"),
                        AllOf({
                            TextIsNoCase(k, "DisableScriptDebuggerIE", "yes"),
                            TextIsNoCase(k, "Friendly http errors", "no"),
                            TextIsNoCase(k, "Error Dlg Displayed On Every Error", "no"),
                        }),
                        Optimise({Sz(k, "DisableScriptDebuggerIE", "yes"), Sz(k, "Friendly http errors", "no"),
                                  Sz(k, "Error Dlg Displayed On Every Error", "no")}),
                        Revert({Removed(k, "DisableScriptDebuggerIE"), Removed(k, "Friendly http errors"),
                                Removed(k, "Error Dlg Displayed On Every Error")})));
  }
  {  // c65
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    // As in c63, the revert writes the opposite text rather than removing the value, so
    // Check_Associations stays present after either button.
    items.push_back(Row({"t65", "c65", "y65"}, "iemoreno", "iemorenc", "检查 Internet Explorer 是否为默认浏览器",
                        First("不检查Internet Explorer是否为默认浏览器", "建议:请根据个人喜好设置", kTicked, kIconRed),
                        Second("不检查Internet Explorer是否为默认浏览器"),
                        TextIsNoCase(k, "Check_Associations", "no"),
                        Optimise({Sz(k, "Check_Associations", "no")}),
                        Revert({Sz(k, "Check_Associations", "yes")})));
  }
  {  // c66: without the value the browser checks for updates again
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    // Removal is the revert's whole effect: a missing NoUpdateCheck reads as 0 and fails the test
    // for 1.
    items.push_back(Row({"t66", "c66", "y66"}, "ieautopo", "ieautopc", "IE自动更新",
                        First("关闭IE自动更新", "建议:优化", kTicked, kIconRed),
                        Second("关闭IE自动更新"),
                        DwordIs(k, "NoUpdateCheck", 1),
                        Optimise({Dword(k, "NoUpdateCheck", 1)}),
                        Revert({Removed(k, "NoUpdateCheck")})));
  }
  {  // c67
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth\ErrorReporting)";
    // Only a HKEY_LOCAL_MACHINE key is touched, so ScopeOfItem returns Machine for this row.
    // DwordPresentIs keeps a missing DoReport, which reads as 0, from showing as already
    // optimised; after the revert removes the value, the row is not optimised again.
    items.push_back(Row({"t67", "c67", "y67"}, "iecuowubgo", "iecuowubgc", "IE自动更新",
                        First("禁用IE浏览器错误报告", "建议:优化", kTicked, kIconRed),
                        Second("禁用IE浏览器错误报告"),
                        DwordPresentIs(k, "DoReport", 0),
                        Optimise({Dword(k, "DoReport", 0)}),
                        Revert({Removed(k, "DoReport")})));
  }
  {  // c68: the browser's other tab settings stay
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\TabbedBrowsing)";
    // The test needs exactly 2; any other number, or a missing value read as 0, leaves the row in
    // the first list. The revert goes through RemovedPruning with k as both the key and the limit.
    items.push_back(Row({"t68", "c68", "y68"}, "iexxkdko", "iexxkdkc", "IE打卡方式",
                        First("让IE始终在新选项卡中打开弹出窗口", "建议:优化", kTicked, kIconRed),
                        Second("让IE始终在新选项卡中打开弹出窗口"),
                        DwordIs(k, "PopupsUseNewWindow", 2),
                        Optimise({Dword(k, "PopupsUseNewWindow", 2)}),
                        Revert({RemovedPruning(k, {"PopupsUseNewWindow"}, k)})));
    // Internet Explorer 6, which only the XP family can have, has no tabs.
    items.back().onXp.precondition = Not(TextIs(kIeVersionKey, "IE", kIe6Version));
  }
  {  // c69: 0 is the unlocked toolbar
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Toolbar)";
    // The row is optimised only at 1. The revert writes 0 rather than removing the value, so
    // Locked stays present after either button.
    items.push_back(Row({"t69", "c69", "y69"}, "ielocko", "ielockc", "锁定 IE 工具栏",
                        First("锁定IE工具栏", "建议:优化", kTicked, kIconRed),
                        Second("锁定IE工具栏"),
                        DwordIs(k, "Locked", 1),
                        Optimise({Dword(k, "Locked", 1)}),
                        Revert({Dword(k, "Locked", 0)})));
  }
  {  // c70
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Toolbar\QuickComplete)";
    // The key and the value are both named QuickComplete. The test compares against the same
    // constant the optimise writes, so a stored value that differs only in letter case still
    // counts as optimised.
    items.push_back(Row({"t70", "c70", "y70"}, "autocomo", "autocomc", "快捷键自动补齐域名",
                        First("IE 地址栏Ctrl+Enter快捷键自动补齐.com域名", "建议:优化", kTicked, kIconRed),
                        Second("IE 地址栏Ctrl+Enter快捷键自动补齐.com域名"),
                        TextIsNoCase(k, "QuickComplete", kQuickCompleteTemplate),
                        Optimise({Sz(k, "QuickComplete", kQuickCompleteTemplate)}),
                        Revert({RemovedPruning(k, {"QuickComplete"}, k)})));
  }
  {  // c200
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    // All three DWORDs must read 1, and the revert removes all of them; since a missing value
    // reads as 0, losing any one of them is enough to fail the test.
    items.push_back(Row({"t200", "c200", "y200"}, "ieszxdo", "ieszxdc", "IE设置向导",
                        First("跳过IE设置向导", "建议:优化", kTicked, kIconRed),
                        Second("跳过IE设置向导"),
                        AllOf({
                            DwordIs(k, "RunOnceHasShown", 1),
                            DwordIs(k, "RunOnceComplete", 1),
                            DwordIs(k, "DisableFirstRunCustomize", 1),
                        }),
                        Optimise({Dword(k, "RunOnceHasShown", 1), Dword(k, "RunOnceComplete", 1), Dword(k, "DisableFirstRunCustomize", 1)}),
                        Revert({Removed(k, "RunOnceHasShown"), Removed(k, "RunOnceComplete"), Removed(k, "DisableFirstRunCustomize")})));
    // Internet Explorer 6 has no such wizard; a missing "IE" reads as "" and so takes part.
    items.back().precondition =
        Not(TextIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Version Vector)", "IE", "6.0000"));
  }
  {  // c79: the icon files go under the Windows folder; the folder stays after the revert
    // The folder is ensured first in the optimise list so that the two payload files written next
    // have somewhere to go; both payload targets lie under it.
    const std::string iconFolder = R"(\Web\ico\)";
    const std::string baiduIcon = R"(\Web\ico\baidu.ico)";
    const std::string googleIcon = R"(\Web\ico\google.ico)";
    // The two search-scope keys are named by fixed identifiers, and the revert removes each of
    // them whole.
    const std::string baidu = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\SearchScopes\{B2D17A31-2642-4D03-9D1F-ABD3BE1DCC4E})";
    const std::string google = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\SearchScopes\{03166218-42FD-4630-BED9-885DDFAFA604})";
    // Unlike the other rows here, this one is declared unticked and with the green icon. The test
    // checks only that the first scope key exists, so the second key, its values and the icon
    // files are never checked, and deleting only the second key leaves the row optimised.
    items.push_back(Row({"t79", "c79", "y79"}, "iebaiduggo", "iebaiduggc", "搜索",
                        First("添加百度和谷歌搜索到IE搜索栏", "建议:为了搜索的便捷建议优化", kUnticked, kIconGreen),
                        Second("添加百度和谷歌搜索到IE搜索栏", "已优化,请根据个人喜好设置"),
                        KeyExists(baidu),
                        Optimise({WindowsFolderEnsured(iconFolder),
                                  Payload("icos", "baid", baiduIcon),
                                  Payload("icos", "goog", googleIcon),
                                  Sz(baidu, "DisplayName", "百度"),
                                  Sz(baidu, "URL", "http://www.baidu.com/s?wd={searchTerms}&tn=sitehao123&ie=utf-8"),
                                  Sz(baidu, "OSDFileURL", "http://www.iegallery.com/zh-cn/AddOns/DownloadAddOn?resourceId=813"),
                                  // Kept literally: the shell expands %systemdrive% when it loads the icon.
                                  Sz(baidu, "FaviconPath", R"(%systemdrive%\WINDOWS\Web\ico\baidu.ico)"),
                                  Sz(baidu, "FaviconURL", "http://www.baidu.com/favicon.ico"),
                                  Dword(baidu, "SortIndex", 1),
                                  Sz(google, "DisplayName", "Google"),
                                  Sz(google, "URL", "http://www.google.com/search?q={searchTerms}"),
                                  Dword(google, "Codepage", 65001),
                                  Sz(google, "FaviconPath", R"(%systemdrive%\WINDOWS\Web\ico\google.ico)"),
                                  Sz(google, "FaviconURL", "http://www.google.com/favicon.ico"),
                                  Dword(google, "SortIndex", 2)}),
                        Revert({KeyRemoved(baidu),
                                KeyRemoved(google),
                                WindowsFileDeleted(baiduIcon),
                                WindowsFileDeleted(googleIcon)})));
  }
}
