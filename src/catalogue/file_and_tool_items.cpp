// clang-format off
#include "catalogue/file_and_tool_items.h"

// The braced value lists the tick box name, the optimise and revert button names, then the
// optimise and revert lists, in the order XpActionItems copies them. Optimise builds a CLSID tree
// and its desktop namespace entry, and revert removes both trees.
ActionItem DesktopBrowserIconItem() {
  const std::string nameSpace = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Desktop\NameSpace\{00000000-0000-0000-0000-100000000001})";
  const std::string clsid = R"(HKEY_CLASSES_ROOT\CLSID\{00000000-0000-0000-0000-100000000001})";
  // Both lists write the browserIcon value under this key as 0, so revert leaves it at 0 rather
  // than removing it.
  const std::string hidden = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\HideDesktopIcons\NewStartPanel)";
  const std::string browserIcon = "{B416D21B-3B22-B6D4-BBD3-BBD452DB3D5B}";
  // The association notice comes last in each list, so the shell is told only after every registry
  // change before it has been made.
  return {"c39", "desktopieo", "desktopiec",
          {Sz(nameSpace, "", "Internet Explorer"),
           Sz(clsid, "", "Internet Explorer"),
           Sz(clsid + R"(\DefaultIcon)", "", R"(C:\Windows\System32\ieframe.dll,-190)"),
           Sz(clsid + R"(\shell)", "", ""),
           Sz(clsid + R"(\shell\NoAddOns)", "", "无加载项(&N)"),
           Sz(clsid + R"(\shell\NoAddOns\Command)", "", R"("C:\Program Files\Internet Explorer\iexplore.exe" -extoff)"),
           Sz(clsid + R"(\shell\Open)", "", "打开主页(&H)"),
           Sz(clsid + R"(\shell\Open\Command)", "", R"("C:\Program Files\Internet Explorer\iexplore.exe")"),
           Sz(clsid + R"(\shell\Set)", "", "属性(&R)"),
           Sz(clsid + R"(\shell\Set\Command)", "", R"("C:\Windows\System32\rundll32.exe" C:\Windows\System32\shell32.dll,Control_RunDLL C:\Windows\System32\inetcpl.cpl)"),
           Dword(hidden, browserIcon, 0),
           AssociationsChangedNotice()},
          {KeyTreeRemoved(clsid),
           KeyTreeRemoved(nameSpace),
           Dword(hidden, browserIcon, 0),
           AssociationsChangedNotice()}};
}

// Optimise extracts the icon payload before value 29 points at it, so the value never names a file
// that was not written.
ActionItem ShortcutArrowItem() {
  const std::string shellIcons = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Icons)";
  return {"c72", "kjfsjtouo", "kjfsjtouc",
          {Payload("icos", "desk", kOverlayIconSuffix),
           WindowsPathSz(shellIcons, "29", kOverlayIconSuffix)},
          // The whole key goes, not only value 29.
          {WindowsFileDeleted(kOverlayIconSuffix),
           KeyTreeRemoved(shellIcons)}};
}

// PayloadOrStop ends the list if extraction fails, so regsvr32 never runs on a missing file.
// Exactly one of the 32-bit and 64-bit payloads runs, and both write to the same suffix. With
// Checked, a non-zero exit from regsvr32 skips both Dword writes.
ActionItem FileHashPageItem() {
  // Revert removes this key with all its subkeys, including the Algorithms entries that optimise
  // wrote.
  const std::string settings = R"(HKEY_CURRENT_USER\Software\HashTab)";
  // The extension must match the shell that loads it: the x64 build on 64-bit
  // Windows, registered by the native regsvr32.
  return {"c78", "wjxhzxzo", "wjxhzxzc",
          {On32Bit(PayloadOrStop("mdha", "xhzx", kHashExtensionSuffix)),
           On64Bit(PayloadOrStop("mdha", "xhzx64", kHashExtensionSuffix)),
           SystemTool("regsvr32.exe", "/s", kHashExtensionSuffix, ExitCode::Checked),
           Dword(settings + R"(\Algorithms\MD5)", "Enabled", 1),
           Dword(settings + R"(\Algorithms\SHA-1)", "Enabled", 1)},
          // Unregistration is waited for, so that the file is free to be deleted;
          // it fails harmlessly when the extension was never registered.
          {SystemTool("regsvr32.exe", "/U /s", kHashExtensionSuffix, ExitCode::Ignored),
           KeyRemoved(settings),
           WindowsFileDeleted(kHashExtensionSuffix)}};
}

// The folder is ensured first so that both icon payloads have somewhere to be extracted to.
ActionItem SearchProvidersItem() {
  // Revert removes this provider key whole, together with any values the shell added to it after
  // optimise.
  const std::string baidu = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\SearchScopes\{B2D17A31-2642-4D03-9D1F-ABD3BE1DCC4E})";
  const std::string google = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\SearchScopes\{03166218-42FD-4630-BED9-885DDFAFA604})";
  // FaviconPath names the extracted icon files, so optimise writes the icons before their registry
  // entries.
  return {"c79", "iebaiduggo", "iebaiduggc",
          {WindowsFolderEnsured(kProviderIconFolderSuffix),
           Payload("icos", "baid", kBaiduIconSuffix),
           Payload("icos", "goog", kGoogleIconSuffix),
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
           Dword(google, "SortIndex", 2)},
          // The icon folder stays.
          {KeyRemoved(baidu),
           KeyRemoved(google),
           WindowsFileDeleted(kBaiduIconSuffix),
           WindowsFileDeleted(kGoogleIconSuffix)}};
}
