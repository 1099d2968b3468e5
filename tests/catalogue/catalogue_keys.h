/*
 * Every registry key the catalogue tests name is written here in full, starting from its root key,
 * along with the suffixes of files under the Windows folder. Raw string literals keep each
 * backslash as written, so no path needs escaping.
 */
#pragma once
// The registry keys that the catalogue tests read and seed, written out
// literally and independently of the catalogue data, so that a wrong path
// in the data shows as a failing test instead of agreeing with itself.

constexpr char kDesktop[] = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
// Windows compares registry key names without regard to case, so SOFTWARE here and Software
// elsewhere in this file name the same key.
constexpr char kWinRar[] = R"(HKEY_CURRENT_USER\SOFTWARE\WinRAR)";
constexpr char kWinRarMenu[] = R"(HKEY_CURRENT_USER\SOFTWARE\WinRAR\Setup\MenuItems)";
constexpr char kHashTab[] = R"(HKEY_CURRENT_USER\Software\HashTab)";
// The class the hash page registers itself under.
constexpr char kHashPageClass[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID\{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73})";
constexpr char kLangBar[] = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar)";
constexpr char kMsutb[] = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\MSUTB)";
constexpr char kIeMain[] = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
// Each search scope is a subkey named by its own GUID, and the braces are part of the key's name.
constexpr char kGoogleScope[] =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\SearchScopes\{03166218-42FD-4630-BED9-885DDFAFA604})";
constexpr char kBaiduScope[] =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\SearchScopes\{B2D17A31-2642-4D03-9D1F-ABD3BE1DCC4E})";
constexpr char kQuick[] =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Toolbar\QuickComplete)";
constexpr char kExplorerHkcu[] =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
constexpr char kAdvanced[] =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
constexpr char kInternetSettings[] =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)";
constexpr char kPoliciesExplorer[] =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
// The Wow6432Node paths are the 32-bit view of the registry on 64-bit Windows, and each is kept as
// its own constant beside its native counterpart.
constexpr char kInternetSettingsWow[] =
    R"(HKEY_CURRENT_USER\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Internet Settings)";
constexpr char kDfrg[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Dfrg\BootOptimizeFunction)";
constexpr char kPerServer[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPERSERVER)";
constexpr char kIeVersion[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Version Vector)";
constexpr char kAeDebug[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\AeDebug)";
constexpr char kWinlogon[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
constexpr char kIeDesktop[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Desktop\NameSpace\{00000000-0000-0000-0000-100000000001})";
constexpr char kShellIcons[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Icons)";
constexpr char kAlwaysUnload[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\explorer\AlwaysUnloadDLL)";
// This is only the root of the 32-bit view, one level above the individual Wow6432Node keys that
// follow.
constexpr char kWow[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node)";
constexpr char kPer10ServerWow[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPER1_0SERVER)";
constexpr char kPerServerWow[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPERSERVER)";
constexpr char kWinlogonWow[] =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows NT\CurrentVersion\Winlogon)";
// This names the USBSTOR service under the numbered set ControlSet001 directly, not through the
// CurrentControlSet link that kUsbStor uses.
constexpr char kUsbStor001[] = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Services\USBSTOR)";
constexpr char kControl[] = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control)";
constexpr char kCrash[] = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl)";
constexpr char kUsbStor[] = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\USBSTOR)";
constexpr char kShutdownCad[] =
    R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\system)";
constexpr char kReliability[] =
    R"(HKEY_LOCAL_MACHINE\Software\Policies\Microsoft\Windows NT\Reliability)";
// .DEFAULT under HKEY_USERS is the default profile's hive, not the signed-in user's, so this is a
// different key from kExplorerHkcu even though the subpath is the same.
constexpr char kExplorerDefault[] =
    R"(HKEY_USERS\.DEFAULT\Software\Microsoft\Windows\CurrentVersion\Explorer)";

// Files under the Windows folder that the items write.
constexpr char kOverlayIconSuffix[] = "\\sctavikdesktop.ico";
// Each suffix starts with a backslash, so it is joined directly onto the Windows folder's path
// with no separator added.
constexpr char kHashExtensionSuffix[] = "\\system32\\HashTab32.dll";
constexpr char kBaiduIconSuffix[] = "\\Web\\ico\\baidu.ico";
constexpr char kGoogleIconSuffix[] = "\\Web\\ico\\google.ico";
