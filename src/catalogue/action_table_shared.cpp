// The optimise and revert lists of the items that both catalogues show and of
// the Vista-family items, one block per item in the order of the Vista scan's
// first list. Numbered keys of an item are local constants k1, k2, ...
// clang-format off
#include "catalogue/registry_actions.h"
#include "catalogue/file_and_tool_items.h"
#include "catalogue/tweak_catalogue.h"

namespace {

std::vector<ActionItem> BuildSharedItems() {
  std::vector<ActionItem> t;

  {  // c13
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\Session Manager)";
    t.push_back({"c13", "opencpsuo", "closecpsu",
                 {Dword(k1, "AutoChkTimeOut", 5), Dword(k2, "AutoChkTimeOut", 5)},
                 {Removed(k1, "AutoChkTimeOut"), Removed(k2, "AutoChkTimeOut")}});
  }
  {  // vac1
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    t.push_back({"vac1", "vaddypdxyo", "vaddypdxyc",
                 {Dword(k, "NoLowDiskSpaceChecks", 1)},
                 {Removed(k, "NoLowDiskSpaceChecks")}});
  }
  {  // c21
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Dfrg\BootOptimizeFunction)";
    t.push_back({"c21", "yhfqo", "yhfqc",
                 {Sz(k, "Enable", "Y")},
                 {Removed(k, "Enable")}});
  }
  {  // c17
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\LanmanServer\Parameters)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\LanmanServer\Parameters)";
    t.push_back({"c17", "tjiencpo", "tjiencpc",
                 {Dword(k1, "Size", 2), Dword(k2, "Size", 2)},
                 {Dword(k1, "Size", 1), Dword(k2, "Size", 1)}});
  }
  {  // c22
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management)";
    t.push_back({"c22", "youhncuno", "youhncunc",
                 {Dword(k, "IoPageLockLimit", 134217728)},
                 {Removed(k, "IoPageLockLimit")}});
  }
  {  // c14
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    t.push_back({"c14", "yhproesso", "yhproessc",
                 {Dword(k, "DesktopProcess", 1)},
                 {Removed(k, "DesktopProcess")}});
  }
  {  // c23
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\PriorityControl)";
    t.push_back({"c23", "youhdnzyo", "youhdnzyc",
                 {Dword(k, "Win32PrioritySeparation", 0x26)},
                 {Dword(k, "Win32PrioritySeparation", 2)}});
  }
  {  // c16
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem)";
    t.push_back({"c16", "jiasucxo", "jiasucxc",
                 {Dword(k, "ConfigFileAllocSize", 500)},
                 {Removed(k, "ConfigFileAllocSize")}});
  }
  {  // c24
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\OptimalLayout)";
    t.push_back({"c24", "zidongcxo", "zidongcxc",
                 {Dword(k, "EnableAutoLayout", 1)},
                 {Removed(k, "EnableAutoLayout")}});
  }
  {  // c18
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    t.push_back({"c18", "tgqtcxo", "tgqtcxc",
                 {Dword(k, "ForegroundLockTimeout", 0)},
                 {Dword(k, "ForegroundLockTimeout", 200000)}});
  }
  {  // c19: a missing value reads as 0 and counts as optimised, so the revert writes 1
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back({"c19", "yhckcdo", "yhckcdc",
                 {Dword(k, "ListviewAlphaSelect", 0)},
                 {Dword(k, "ListviewAlphaSelect", 1)}});
  }
  {  // c20
    const std::string k1 = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control)";
    t.push_back({"c20", "yhgjsdo", "yhgjsdc",
                 {Sz(k1, "AutoEndTasks", "1"), Sz(k1, "HungAppTimeout", "1000"), Sz(k1, "MenuShowDelay", "0"),
                  Sz(k1, "WaitToKillAppTimeout", "1000"), Sz(k2, "WaitToKillServiceTimeout", "1")},
                 {Removed(k1, "AutoEndTasks"), Removed(k1, "HungAppTimeout"), Sz(k1, "MenuShowDelay", "400"),
                  Removed(k1, "WaitToKillAppTimeout"), Sz(k2, "WaitToKillServiceTimeout", "12000")}});
  }
  {  // c25: only one of the two keys is written, chosen by bitness
    const std::string k64 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows NT\CurrentVersion\Winlogon)";
    const std::string k32 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
    t.push_back({"c25", "zdgxino", "zdgxinc",
                 {On64Bit(Dword(k64, "AutoRestartShell", 1)), On32Bit(Dword(k32, "AutoRestartShell", 1))},
                 {On64Bit(Dword(k64, "AutoRestartShell", 0)), On32Bit(Dword(k32, "AutoRestartShell", 0))}});
  }
  {  // c3
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer)";
    t.push_back({"c3", "opennodll", "closenodll",
                 {Dword(k, "AlwaysUnloadDLL", 1)},
                 {Removed(k, "AlwaysUnloadDLL")}});
  }
  {  // c4
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\explorer\AlwaysUnloadDLL)";
    t.push_back({"c4", "openfdll", "closefdll",
                 {Sz(k, "", "1")},
                 {KeyTreeRemoved(k)}});
  }
  {  // c1
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    t.push_back({"c1", "ypautdk", "ypautogb",
                 {Dword(k, "NoDriveTypeAutoRun", 0xDD)},
                 {Dword(k, "NoDriveTypeAutoRun", 0x91)}});
  }
  {  // c2
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\USBSTOR)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Services\USBSTOR)";
    t.push_back({"c2", "usbautdk", "usbautogb",
                 {Dword(k1, "AutoRun", 1), Dword(k2, "AutoRun", 1)},
                 {Removed(k1, "AutoRun"), Removed(k2, "AutoRun")}});
  }
  {  // c26
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\AeDebug)";
    t.push_back({"c26", "gbzidts", "kqzidts",
                 {Sz(k, "Auto", "0")},
                 {Removed(k, "Auto")}});
  }
  {  // c27
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Security Center)";
    t.push_back({"c27", "gbucao", "kqucac",
                 {Dword(k, "UacDisableNotify", 1)},
                 {Removed(k, "UacDisableNotify")}});
  }
  {  // c28
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Driver Signing)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Policies\Microsoft\Windows NT\Driver Signing)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Driver Signing)";
    t.push_back({"c28", "gbiqudtip", "kqiqudtip",
                 {Dword(k1, "Policy", 1), Dword(k2, "BehaviorOnFailedVerify", 1), Binary(k3, "Policy", "01")},
                 {KeyTreeRemoved(k1), KeyTreeRemoved(k2), KeyTreeRemoved(k3)}});
  }
  {  // c29
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System)";
    t.push_back({"c29", "wenjianlxo", "wenjianlxc",
                 {Dword(k, "NoInternetOpenWith", 1)},
                 {Removed(k, "NoInternetOpenWith")}});
  }
  {  // c30
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth\ErrorReporting)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth)";
    t.push_back({"c30", "gbxtcwbg", "dkxtcwbg",
                 {Dword(k1, "ShowUI", 0), Dword(k1, "DoReport", 0)},
                 {KeyTreeRemoved(k2)}});
  }
  {  // c7
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Windows)";
    t.push_back({"c7", "opencwxx", "closecwxx",
                 {Sz(k, "NoPopUpsOnBoot", "1")},
                 {Removed(k, "NoPopUpsOnBoot")}});
  }
  {  // c12
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
    t.push_back({"c12", "opencglog", "closecglog",
                 {Sz(k, "ReportBootOk", "0")},
                 {Sz(k, "ReportBootOk", "1")}});
  }
  {  // c35: 0 keeps last-access updates on, the state the scan calls not optimised
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem)";
    t.push_back({"c35", "yhntfsxo", "yhntfsxc",
                 {Dword(k, "NtfsDisableLastAccessUpdate", 1)},
                 {Dword(k, "NtfsDisableLastAccessUpdate", 0)}});
  }
  {  // c31
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate\AU)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate)";
    t.push_back({"c31", "genxcqo", "genxcqc",
                 {Dword(k1, "NoAutoRebootWithLoggedOnUsers", 1)},
                 {KeyTreeRemoved(k2)}});
  }
  {  // c33
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{36FC9E60-C465-11CF-8056-444553540000}\0000)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\Class\{36FC9E60-C465-11CF-8056-444553540000}\0000)";
    t.push_back({"c33", "lanpinaco", "lanpinacc",
                 {Dword(k1, "IdleEnable", 1), Dword(k2, "IdleEnable", 1)},
                 {Removed(k2, "IdleEnable"), Removed(k1, "IdleEnable")}});
  }
  {  // c36
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl)";
    t.push_back({"c36", "xtshibaio", "xtshibaic",
                 {Dword(k, "LogEvent", 0), Dword(k, "SendAlert", 0), Dword(k, "AutoReboot", 0), Dword(k, "CrashDumpEnabled", 0)},
                 {Dword(k, "LogEvent", 1), Dword(k, "SendAlert", 1), Dword(k, "AutoReboot", 1), Dword(k, "CrashDumpEnabled", 3)}});
  }
  {  // c37
    const std::string k1 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\StickyKeys)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\HighContrast)";
    const std::string k3 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\Keyboard Response)";
    const std::string k4 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\MouseKeys)";
    const std::string k5 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\ToggleKeys)";
    t.push_back({"c37", "szfzgno", "szfzgnc",
                 {Sz(k1, "Flags", "506"), Sz(k2, "Flags", "122"), Sz(k3, "Flags", "122"), Sz(k4, "Flags", "58"), Sz(k5, "Flags", "58")},
                 {Sz(k1, "Flags", "510"), Sz(k2, "Flags", "126"), Sz(k3, "Flags", "126"), Sz(k4, "Flags", "62"), Sz(k5, "Flags", "62")}});
  }
  {  // c38
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management\PrefetchParameters)";
    t.push_back({"c38", "xtyudo", "xtyudc",
                 {Dword(k, "EnablePrefetcher", 2), Dword(k, "EnableSuperfetch", 2)},
                 {Dword(k, "EnablePrefetcher", 3), Dword(k, "EnableSuperfetch", 3)}});
  }
  {  // c15
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back({"c15", "yhzyglqo", "yhzyglqc",
                 {Dword(k, "AlwaysShowMenu", 1)},
                 {Removed(k, "AlwaysShowMenu")}});
  }
  t.push_back(DesktopBrowserIconItem());  // c39
  {  // c40
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back({"c40", "addyunxo", "addyunxc",
                 {Dword(k, "Start_ShowRun", 1)},
                 {Removed(k, "Start_ShowRun")}});
  }
  {  // c43
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\CabinetState)";
    t.push_back({"c43", "zyglqpho", "zyglqphc",
                 {Dword(k, "FullPath", 1)},
                 {Dword(k, "FullPath", 0)}});
  }
  {  // c44
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Environment)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\HideDesktopIcons\NewStartPanel)";
    t.push_back({"c44", "zysbxxo", "zysbxxc",
                 {Sz(k1, "DEVMGR_SHOW_DETAILS", "1"), Dword(k2, "{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 0)},
                 {Removed(k1, "DEVMGR_SHOW_DETAILS"), Dword(k2, "{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 0)}});
  }
  {  // c49
    const std::string fx = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects\)";
    const std::string ufx = R"(HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects\)";
    const std::string k1 = fx + "ComboBoxAnimation", k2 = ufx + "ComboBoxAnimation";
    const std::string k3 = fx + "TaskbarAnimations", k4 = ufx + "TaskbarAnimations";
    const std::string k5 = R"(HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    const std::string k6 = fx + "ListBoxSmoothScrolling", k7 = ufx + "ListBoxSmoothScrolling";
    const std::string k8 = fx + "FontSmoothing", k9 = ufx + "FontSmoothing";
    const std::string k10 = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    const std::string k11 = R"(HKEY_USERS\.DEFAULT\Control Panel\Desktop)";
    const std::string k12 = fx + "TooltipAnimation", k13 = ufx + "TooltipAnimation";
    const std::string k14 = fx + "ListviewWatermark", k15 = ufx + "ListviewWatermark";
    const std::string k16 = fx + "ListviewAlphaSelect", k17 = ufx + "ListviewAlphaSelect";
    const std::string k18 = fx + "SelectionFade", k19 = ufx + "SelectionFade";
    const std::string k20 = fx + "DropShadow", k21 = ufx + "DropShadow";
    const std::string k22 = fx + "MenuAnimation", k23 = ufx + "MenuAnimation";
    const std::string k24 = fx + "CursorShadow", k25 = ufx + "CursorShadow";
    const std::string k26 = fx + "ListviewShadow", k27 = ufx + "ListviewShadow";
    const std::string k28 = fx + "AnimateMinMax", k29 = ufx + "AnimateMinMax";
    const std::string k30 = fx + "DragFullWindows", k31 = ufx + "DragFullWindows";
    const std::string k32 = R"(HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics)";
    const std::string k33 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects)";
    const std::string k34 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\DWM)";
    t.push_back({"c49", "sjfao", "sjfac",
                 {Dword(k1, "DefaultValue", 0), Dword(k2, "DefaultApplied", 0),
                  Dword(k3, "DefaultValue", 0), Dword(k3, "DefaultByAlphaTest", 0),
                  Dword(k4, "DefaultApplied", 0), Dword(k4, "DefaultValue", 0),
                  Dword(k5, "TaskbarAnimations", 0),
                  Dword(k6, "DefaultValue", 0), Dword(k7, "DefaultApplied", 0),
                  Dword(k8, "DefaultValue", 1), Dword(k8, "DefaultByFontTest", 1),
                  Dword(k9, "DefaultApplied", 1), Dword(k9, "DefaultValue", 1),
                  Dword(k10, "FontSmoothingOrientation", 1), Dword(k10, "FontSmoothingType", 2),
                  Sz(k10, "FontSmoothing", "2"), Binary(k10, "UserPreferencesMask", "a0320780"),
                  Sz(k11, "FontSmoothing", "2"), Dword(k11, "FontSmoothingType", 2),
                  Dword(k11, "ForegroundFlashCount", 3), Dword(k11, "ForegroundLockTimeout", 0),
                  Dword(k11, "SmoothScroll", 0),
                  Dword(k12, "DefaultValue", 0), Dword(k12, "DefaultByAlphaTest", 0),
                  Dword(k13, "DefaultApplied", 0), Dword(k13, "DefaultValue", 0),
                  Dword(k14, "DefaultValue", 1),
                  Dword(k15, "DefaultApplied", 1), Dword(k15, "DefaultValue", 1),
                  Dword(k5, "ListviewWatermark", 1),
                  Dword(k16, "DefaultValue", 0), Dword(k16, "DefaultByAlphaTest", 0),
                  Dword(k17, "DefaultApplied", 0), Dword(k17, "DefaultValue", 0),
                  Dword(k5, "ListviewAlphaSelect", 0),
                  Dword(k18, "DefaultValue", 0), Dword(k18, "DefaultByAlphaTest", 0),
                  Dword(k19, "DefaultApplied", 0), Dword(k19, "DefaultValue", 0),
                  Dword(k20, "DefaultValue", 0), Dword(k20, "DefaultByAlphaTest", 0),
                  Dword(k21, "DefaultApplied", 0), Dword(k21, "DefaultValue", 0),
                  Dword(k22, "DefaultValue", 0), Dword(k22, "DefaultByAlphaTest", 0),
                  Dword(k23, "DefaultApplied", 0), Dword(k23, "DefaultValue", 0),
                  Dword(k24, "DefaultValue", 1), Dword(k25, "DefaultApplied", 1),
                  Dword(k26, "DefaultValue", 1), Dword(k26, "DefaultByAlphaTest", 1),
                  Dword(k27, "DefaultApplied", 1), Dword(k27, "DefaultValue", 1),
                  Dword(k5, "ListviewShadow", 1),
                  Dword(k28, "DefaultValue", 0), Dword(k29, "DefaultApplied", 0),
                  Dword(k30, "DefaultValue", 1), Dword(k31, "DefaultApplied", 1),
                  Sz(k10, "DragFullWindows", "1"),
                  Sz(k32, "MinAnimate", "0"), Sz(k32, "IconTitleWrap", "1"),
                  Dword(k33, "VisualFXSetting", 0),
                  Dword(k34, "UseAlternateButtons", 0), Dword(k34, "Blur", 1), Dword(k34, "Animations", 1),
                  Dword(k34, "EnableMachineCheck", 0), Dword(k34, "Glass", 1), Dword(k34, "MagnificationPercent", 0x64)},
                 {Dword(k1, "DefaultValue", 1), Dword(k2, "DefaultApplied", 1),
                  Dword(k3, "DefaultValue", 1), Dword(k3, "DefaultByAlphaTest", 0),
                  Dword(k4, "DefaultApplied", 1), Removed(k4, "DefaultValue"),
                  Dword(k5, "TaskbarAnimations", 1),
                  Dword(k6, "DefaultValue", 1), Dword(k7, "DefaultApplied", 1),
                  Dword(k8, "DefaultValue", 1), Dword(k8, "DefaultByFontTest", 0),
                  Removed(k9, "DefaultApplied"), Removed(k9, "DefaultValue"),
                  Dword(k10, "FontSmoothingOrientation", 1), Dword(k10, "FontSmoothingType", 2),
                  Sz(k10, "FontSmoothing", "2"),
                  Sz(k11, "FontSmoothing", "2"), Dword(k11, "FontSmoothingType", 2),
                  Removed(k11, "ForegroundFlashCount"), Removed(k11, "ForegroundLockTimeout"),
                  Removed(k11, "SmoothScroll"),
                  Dword(k12, "DefaultValue", 1), Dword(k12, "DefaultByAlphaTest", 0),
                  Dword(k13, "DefaultApplied", 1), Removed(k13, "DefaultValue"),
                  KeyTreeRemoved(k14),
                  Dword(k5, "ListviewWatermark", 1),
                  Dword(k16, "DefaultValue", 1), Dword(k16, "DefaultByAlphaTest", 0),
                  Dword(k17, "DefaultApplied", 1), Removed(k17, "DefaultValue"),
                  Dword(k5, "ListviewAlphaSelect", 1),
                  Dword(k18, "DefaultValue", 1), Dword(k18, "DefaultByAlphaTest", 0),
                  Dword(k19, "DefaultApplied", 1), Removed(k19, "DefaultValue"),
                  Dword(k20, "DefaultValue", 1), Dword(k20, "DefaultByAlphaTest", 0),
                  Dword(k21, "DefaultApplied", 1), Removed(k21, "DefaultValue"),
                  Dword(k22, "DefaultValue", 1), Dword(k22, "DefaultByAlphaTest", 0),
                  Dword(k23, "DefaultApplied", 1), Removed(k23, "DefaultValue"),
                  Dword(k24, "DefaultValue", 1), Dword(k25, "DefaultApplied", 1),
                  Dword(k26, "DefaultValue", 1), Dword(k26, "DefaultByAlphaTest", 0),
                  Dword(k27, "DefaultApplied", 1), Removed(k27, "DefaultValue"),
                  Dword(k5, "ListviewShadow", 1),
                  Dword(k28, "DefaultValue", 1), Dword(k29, "DefaultApplied", 1),
                  Dword(k30, "DefaultValue", 1), Dword(k31, "DefaultApplied", 1),
                  Removed(k10, "DragFullWindows"),
                  Sz(k32, "MinAnimate", "1"), Sz(k32, "IconTitleWrap", "1"),
                  Dword(k33, "VisualFXSetting", 0),
                  KeyTreeRemoved(k34)}});
  }
  {  // c5: the shortcut-name prefix differs between the families
    const std::string k1 = R"(HKEY_USERS\.DEFAULT\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    t.push_back({"c5", "openkjfs", "closekjfs",
                 {Binary(k1, "Link", "00000000"), Binary(k2, "Link", "00000000")},
                 {OnVistaFamily(Binary(k2, "Link", "15000000")), OnVistaFamily(Removed(k1, "Link")),
                  OnOtherEditions(Binary(k2, "Link", "18000000")), OnOtherEditions(Removed(k1, "Link"))}});
  }
  t.push_back(ShortcutArrowItem());  // c72
  {  // c32
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    t.push_back({"c32", "zzkjfso", "zzkjfsc",
                 {OnVistaFamily(Dword(k, "NoResolveTrack", 1)),
                  OnOtherEditions(Dword(k, "NoResolveTrack", 1)), OnOtherEditions(Dword(k, "LinkResolveIgnoreLinkInfo", 1)),
                  OnOtherEditions(Dword(k, "NoResolveSearch", 1))},
                 {OnVistaFamily(Removed(k, "NoResolveTrack")),
                  OnOtherEditions(Removed(k, "NoResolveTrack")), OnOtherEditions(Removed(k, "LinkResolveIgnoreLinkInfo")),
                  OnOtherEditions(Removed(k, "NoResolveSearch"))}});
  }
  {  // c8
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\MSUTB)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar)";
    t.push_back({"c8", "yylycrwl", "yylnoycrwl",
                 {Dword(k1, "ShowDeskBand", 1), Dword(k2, "ShowStatus", 4), Dword(k2, "ExtraIconsOnMinimized", 0)},
                 {Removed(k1, "ShowDeskBand"), Dword(k2, "ShowStatus", 4), Dword(k2, "ExtraIconsOnMinimized", 1)}});
  }
  {  // c9
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar\ItemState\{ED9D5450-EBE6-4255-8289-F8A31E687228})";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar\ItemState)";
    t.push_back({"c9", "openhelpa", "closehelpa",
                 {Dword(k1, "DemoteLevel", 3)},
                 {KeyTreeRemoved(k2)}});
  }
  {  // c41
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    t.push_back({"c41", "czzxicoo", "czzxicoc",
                 {Dword(k, "HideSCAHealth", 1)},
                 {Removed(k, "HideSCAHealth")}});
  }
  {  // c11
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back({"c11", "openssoft", "closessoft",
                 {Dword(k, "Start_NotifyNewApps", 0)},
                 {Removed(k, "Start_NotifyNewApps")}});
  }
  {  // c42
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\AppCompat)";
    t.push_back({"c42", "jianrozso", "jianrozsc",
                 {Dword(k, "DisablePCA", 1)},
                 {KeyTreeRemoved(k)}});
  }
  {  // c34
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\WindowsMediaPlayer)";
    t.push_back({"c34", "wmpyhk", "wmpyhg",
                 {Dword(k, "GroupPrivacyAcceptance", 1)},
                 {KeyTreeRemoved(k)}});
  }
  {  // c45
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Multimedia\Audio)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\Multimedia)";
    t.push_back({"c45", "txhdnilo", "txhdnilc",
                 {Dword(k1, "UserDuckingPreference", 3)},
                 {KeyTreeRemoved(k2)}});
  }
  {  // c10
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer)";
    t.push_back({"c10", "openico", "closeico",
                 {Sz(k, "Max Cached Icons", "2000")},
                 {Removed(k, "Max Cached Icons")}});
  }
  {  // c6
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\desktop)";
    t.push_back({"c6", "opencdsd", "closecdsd",
                 {Sz(k, "MenuShowDelay", "0")},
                 {Sz(k, "MenuShowDelay", "400")}});
  }
  {  // c46
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\Mouse)";
    t.push_back({"c46", "sltsdo", "sltsdc",
                 {Sz(k, "MouseHoverTime", "10")},
                 {Sz(k, "MouseHoverTime", "400")}});
  }
  {  // c47: the system's default is no value at all
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back({"c47", "jkspsdo", "jkspsdc",
                 {Dword(k, "DesktopLivePreviewHoverTime", 0)},
                 {Removed(k, "DesktopLivePreviewHoverTime")}});
  }
  {  // c48
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back({"c48", "jkasapo", "jkasapc",
                 {Dword(k, "ExtendedUIHoverTime", 0)},
                 {Removed(k, "ExtendedUIHoverTime")}});
  }
  {  // c50
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)";
    t.push_back({"c50", "xtzdgxo", "xtzdgxc",
                 {Dword(k, "AUOptions", 1)},
                 {Dword(k, "AUOptions", 4)}});
  }
  {  // c51: without the value only administrators are offered updates
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)";
    t.push_back({"c51", "allusergxo", "allusergxc",
                 {Dword(k, "ElevateNonAdmins", 1)},
                 {Removed(k, "ElevateNonAdmins")}});
  }
  {  // c52
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)";
    t.push_back({"c52", "gbtjgxo", "gbtjgxc",
                 {Dword(k, "IncludeRecommendedUpdates", 0)},
                 {Dword(k, "IncludeRecommendedUpdates", 1)}});
  }
  {  // c53
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\NetBT\Parameters)";
    t.push_back({"c53", "winstimo", "winstimc",
                 {Dword(k, "NameSrvQueryTimeout", 3000)},
                 {Dword(k, "NameSrvQueryTimeout", 1500)}});
  }
  {  // c54
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\LanmanWorkstation\Parameters)";
    t.push_back({"c54", "netwcano", "netwcanc",
                 {Dword(k, "MaxThreads", 30), Dword(k, "MaxCollectionCount", 32), Dword(k, "MaxCmds", 30)},
                 {Removed(k, "MaxThreads"), Removed(k, "MaxCollectionCount"), Removed(k, "MaxCmds")}});
  }
  {  // c55
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\Tcpip\Parameters)";
    t.push_back({"c55", "wanglzfo", "wanglzfc",
                 {Dword(k1, "SackOpts", 1), Dword(k1, "TcpMaxDupAcks", 2), Dword(k2, "TcpMaxDupAcks", 2)},
                 {Removed(k1, "SackOpts"), Removed(k1, "TcpMaxDupAcks"), Removed(k2, "TcpMaxDupAcks")}});
  }
  {  // c56
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    t.push_back({"c56", "bwsmo", "bwsmc",
                 {Dword(k, "DefaultTTL", 64)},
                 {Removed(k, "DefaultTTL")}});
  }
  {  // c57
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    t.push_back({"c57", "zdtchdo", "zdtchdc",
                 {Dword(k, "EnablePMTUDiscovery", 1), Dword(k, "EnablePMTUBHDetect", 1)},
                 {Removed(k, "EnablePMTUDiscovery"), Removed(k, "EnablePMTUBHDetect")}});
  }
  {  // c58
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    t.push_back({"c58", "cshudyo", "cshudyc",
                 {Dword(k, "Tcp1323Opts", 1)},
                 {Removed(k, "Tcp1323Opts")}});
  }
  {  // c59
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)";
    t.push_back({"c59", "bhljyouo", "bhljyouc",
                 {Dword(k, "EnableAutodial", 0)},
                 {Removed(k, "EnableAutodial")}});
  }
  {  // xpc21, shown by both catalogues
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters)";
    t.push_back({"xpc21", "xpkqwkclqo", "xpkqwkclqc",
                 {Dword(k1, "DisableTaskOffload", 0), Dword(k2, "MaxConnectionsPerServer", 0)},
                 {Removed(k1, "DisableTaskOffload"), Removed(k2, "MaxConnectionsPerServer")}});
  }
  {  // c60
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\NotePad)";
    t.push_back({"c60", "notepado", "notepadc",
                 {Dword(k, "fwrap", 1), Dword(k, "StatusBar", 1)},
                 {Removed(k, "fwrap"), Removed(k, "StatusBar")}});
  }
  {  // c61
    const std::string k = R"(HKEY_CURRENT_USER\SOFTWARE\WinRAR\Setup\MenuItems)";
    t.push_back({"c61", "winraryo", "winraryc",
                 {Dword(k, "EmailArc", 0), Dword(k, "EmailOpt", 0)},
                 {KeyTreeRemoved(k)}});
  }
  {  // c62: the 32-bit browser's copies are written only where they exist, and stay
    const std::string wow = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node)";
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPERSERVER)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPER1_0SERVER)";
    const std::string k4 = R"(HKEY_CURRENT_USER\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Internet Settings)";
    const std::string k5 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPERSERVER)";
    const std::string k6 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Internet Explorer\MAIN\FeatureControl\FEATURE_MAXCONNECTIONSPER1_0SERVER)";
    t.push_back({"c62", "ieteno", "ietenc",
                 {Dword(k1, "MaxConnectionsPer1_0Server", 10), Dword(k1, "MaxConnectionsPerServer", 10),
                  Dword(k2, "iexplore.exe", 10), Dword(k3, "iexplore.exe", 10),
                  IfKeyExists(wow, Dword(k4, "MaxConnectionsPer1_0Server", 10)),
                  IfKeyExists(wow, Dword(k4, "MaxConnectionsPerServer", 10)),
                  IfKeyExists(wow, Dword(k5, "iexplore.exe", 10)),
                  IfKeyExists(wow, Dword(k6, "iexplore.exe", 10))},
                 {Removed(k1, "MaxConnectionsPer1_0Server"), Removed(k1, "MaxConnectionsPerServer"),
                  Removed(k2, "iexplore.exe"), Removed(k3, "iexplore.exe")}});
  }
  {  // c63
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    t.push_back({"c63", "iexiazfo", "iexiazfc",
                 {Sz(k, "NotifyDownloadComplete", "no")},
                 {Sz(k, "NotifyDownloadComplete", "yes")}});
  }
  {  // c64
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    t.push_back({"c64", "ieerro", "ieerrc",
                 {Sz(k, "DisableScriptDebuggerIE", "yes"), Sz(k, "Friendly http errors", "no"),
                  Sz(k, "Error Dlg Displayed On Every Error", "no")},
                 {Removed(k, "DisableScriptDebuggerIE"), Removed(k, "Friendly http errors"),
                  Removed(k, "Error Dlg Displayed On Every Error")}});
  }
  {  // c65
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    t.push_back({"c65", "iemoreno", "iemorenc",
                 {Sz(k, "Check_Associations", "no")},
                 {Sz(k, "Check_Associations", "yes")}});
  }
  {  // c66: without the value the browser checks for updates again
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    t.push_back({"c66", "ieautopo", "ieautopc",
                 {Dword(k, "NoUpdateCheck", 1)},
                 {Removed(k, "NoUpdateCheck")}});
  }
  {  // c67
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth\ErrorReporting)";
    t.push_back({"c67", "iecuowubgo", "iecuowubgc",
                 {Dword(k, "DoReport", 0)},
                 {Removed(k, "DoReport")}});
  }
  {  // c68
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\TabbedBrowsing)";
    t.push_back({"c68", "iexxkdko", "iexxkdkc",
                 {Dword(k, "PopupsUseNewWindow", 2)},
                 {KeyTreeRemoved(k)}});
  }
  {  // c69: 0 is the unlocked toolbar
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Toolbar)";
    t.push_back({"c69", "ielocko", "ielockc",
                 {Dword(k, "Locked", 1)},
                 {Dword(k, "Locked", 0)}});
  }
  {  // c70
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Toolbar\QuickComplete)";
    t.push_back({"c70", "autocomo", "autocomc",
                 {Sz(k, "QuickComplete", kQuickCompleteTemplate)},
                 {KeyTreeRemoved(k)}});
  }
  {  // c200
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)";
    t.push_back({"c200", "ieszxdo", "ieszxdc",
                 {Dword(k, "RunOnceHasShown", 1), Dword(k, "RunOnceComplete", 1), Dword(k, "DisableFirstRunCustomize", 1)},
                 {Removed(k, "RunOnceHasShown"), Removed(k, "RunOnceComplete"), Removed(k, "DisableFirstRunCustomize")}});
  }
  t.push_back(SearchProvidersItem());  // c79
  {  // c71
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Remote Assistance)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\Remote Assistance)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\SecurePipeServers\winreg)";
    t.push_back({"c71", "yuancmso", "yuancmsc",
                 {Dword(k1, "fAllowToGetHelp", 0), Dword(k2, "fAllowToGetHelp", 0), Dword(k3, "RemoteRegAccess", 1)},
                 {Dword(k1, "fAllowToGetHelp", 1), Dword(k2, "fAllowToGetHelp", 1), Removed(k3, "RemoteRegAccess")}});
  }
  {  // c73
    const std::string k1 = R"(HKEY_CLASSES_ROOT\folder\shell\cmd)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\folder\shell\cmd\command)";
    t.push_back({"c73", "yjcmdo", "yjcmdc",
                 {Sz(k1, "", "CMD快速通道(&Y)"), Sz(k2, "", "cmd.exe /k cd %1")},
                 {KeyRemoved(k1)}});
  }
  {  // c74
    const std::string k1 = R"(HKEY_CLASSES_ROOT\*\shell\Notepad)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\*\shell\Notepad\Command)";
    t.push_back({"c74", "yjtjjsbo", "yjtjjsbc",
                 {Sz(k1, "", "用记事本打开(&N)"), Sz(k2, "", "notepad %1")},
                 {KeyRemoved(k1)}});
  }
  {  // c75
    const std::string k1 = R"(HKEY_CLASSES_ROOT\*\shell\runas)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\*\shell\runas\command)";
    const std::string k3 = R"(HKEY_CLASSES_ROOT\exefile\shell\runas2)";
    const std::string k4 = R"(HKEY_CLASSES_ROOT\exefile\shell\runas2\command)";
    const std::string k5 = R"(HKEY_CLASSES_ROOT\Directory\shell\runas)";
    const std::string k6 = R"(HKEY_CLASSES_ROOT\Directory\shell\runas\command)";
    const std::string take = R"(cmd.exe /c takeown /f "%1" && icacls "%1" /grant administrators:F)";
    const std::string takeTree = R"(cmd.exe /c takeown /f "%1" /r /d y && icacls "%1" /grant administrators:F /t)";
    t.push_back({"c75", "glyquano", "glyquanc",
                 {Sz(k1, "", "管理员取得所有权"), Sz(k2, "", take), Sz(k2, "IsolatedCommand", take),
                  Sz(k3, "", "管理员取得所有权"), Sz(k3, "NoWorkingDirectory", ""),
                  Sz(k4, "", take), Sz(k4, "IsolatedCommand", take),
                  Sz(k5, "", "管理员取得所有权"), Sz(k5, "NoWorkingDirectory", ""),
                  Sz(k6, "", takeTree), Sz(k6, "IsolatedCommand", takeTree)},
                 {KeyRemoved(k1), KeyRemoved(k3), KeyRemoved(k5)}});
  }
  {  // c76
    const std::string k1 = R"(HKEY_CLASSES_ROOT\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\shell\上帝模式)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\shell\上帝模式\command)";
    t.push_back({"c76", "sdmso", "sdmsc",
                 {Sz(k1, "", "上帝模式"), ExpandSz(k2, "", "explorer shell:::{ED7BA470-8E54-465E-825C-99712043E01C}")},
                 {KeyRemoved(k1)}});
  }
  {  // c77
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\RegServer)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\RegServer\command)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\UnregRegServer)";
    const std::string k4 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\UnregRegServer\command)";
    t.push_back({"c77", "dllrego", "dllregc",
                 {Sz(k1, "", "注册 Dll"), Sz(k2, "", R"(regsvr32.exe "%1")"),
                  Sz(k3, "", "反注册 Dll"), Sz(k4, "", R"(regsvr32.exe /u "%1")")},
                 {KeyRemoved(k1), KeyRemoved(k3)}});
  }
  t.push_back(FileHashPageItem());  // c78
  {  // c80
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\International)";
    t.push_back({"c80", "xiansxo", "xiansxc",
                 {Sz(k, "sLongDate", "yyyy'年'M'月' dddd"), Sz(k, "sShortDate", "yyyy/M/d dddd")},
                 {Sz(k, "sLongDate", "yyyy'年'M'月'"), Sz(k, "sShortDate", "yyyy/M/d")}});
  }
  {  // vac2
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    t.push_back({"vac2", "vrwlmshbo", "vrwlmshbc",
                 {Dword(k, "TaskbarGlomLevel", 1)},
                 {Dword(k, "TaskbarGlomLevel", 0)}});
  }
  {  // c82: the optimise removes the preview handlers' parent keys, the revert
     // registers the handlers again
    const std::string k1 = R"(HKEY_CLASSES_ROOT\.avi\ShellEx)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\.asf\ShellEx)";
    const std::string k3 = R"(HKEY_CLASSES_ROOT\.mpeg\ShellEx)";
    const std::string k4 = R"(HKEY_CLASSES_ROOT\.mpg\ShellEx)";
    const std::string k5 = R"(HKEY_CLASSES_ROOT\.wmv\ShellEx)";
    const std::string thumb = "{BB2E617C-0920-11D1-9A0B-00C04FC2D6C1}";
    const std::string prop = "{e357fccd-a995-4576-b01f-234630154e96}";
    const std::string video = "{9DBD2C50-62AD-11D0-B806-00C04FD706EC}";
    const std::string mpeg = "{c5a40261-cd64-4ccf-84cb-c394da41d590}";
    t.push_back({"c82", "spyl", "spylx",
                 {KeyRemoved(k1), KeyRemoved(k2), KeyRemoved(k3), KeyRemoved(k4), KeyRemoved(k5)},
                 {Sz(k1 + "\\" + thumb, "", video), Sz(k1 + "\\" + prop, "", video),
                  Sz(k2 + "\\" + thumb, "", video), Sz(k2 + "\\" + prop, "", video),
                  Sz(k3 + "\\" + thumb, "", mpeg), Sz(k4 + "\\" + thumb, "", mpeg),
                  Sz(k5 + "\\" + thumb, "", video), Sz(k5 + "\\" + prop, "", video)}});
  }
  {  // c81
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Lsa)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\LanmanServer\Parameters)";
    t.push_back({"c81", "icpkljo", "icpkljc",
                 {Dword(k1, "restrictanonymous", 1), Dword(k2, "AutoShareServer", 0)},
                 {Dword(k1, "restrictanonymous", 0), Removed(k2, "AutoShareServer")}});
  }
  {  // c20031
    const std::string k = R"(HKEY_LOCAL_MACHINE\Software\Policies\Microsoft\Windows NT\Reliability)";
    t.push_back({"c20031", "kjinzhigjtiso", "kjinzhigjtisc",
                 {Dword(k, "ShutdownReasonUI", 0), Dword(k, "ShutdownReasonOn", 0)},
                 {Dword(k, "ShutdownReasonUI", 1), Dword(k, "ShutdownReasonOn", 1)}});
  }
  {  // c20032
    const std::string k = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\system)";
    t.push_back({"c20032", "kyffgjtso", "kyffgjtsc",
                 {Dword(k, "disablecad", 1)},
                 {Dword(k, "disablecad", 0)}});
  }
  return t;
}

}  // namespace

const std::vector<ActionItem>& SharedActionItems() {
  static const std::vector<ActionItem> items = BuildSharedItems();
  return items;
}
