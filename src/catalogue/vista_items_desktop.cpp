// The Vista-family registry items of Explorer, desktop, language bar and
// display: one block per item, in the order of the scan's first list, holding
// its names, texts, tick, icon, precondition, test, optimise list and revert
// list.
// Numbered keys of an item are local constants k1, k2, ...
#include "catalogue/vista_items_desktop.h"

#include "catalogue/item_declaration.h"

// clang-format off
void VistaDesktopItems(std::vector<TweakItem>& items) {
  using namespace cat;
  {  // c15
    // The test, optimise and revert all use this one key; the test holds only when AlwaysShowMenu
    // reads 1, which is exactly what the optimise writes, so an applied item passes its own test.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    // The revert removes the value instead of writing 0. Under the rule noted at c8 that a missing
    // DWORD reads as 0, the test then fails and the item is offered again.
    items.push_back(Row({"t15", "c15", "y15"}, "yhzyglqo", "yhzyglqc", "优化资源管理器显示",
                        First("在资源管理器中显示菜单", "建议:优化此项", kTicked, kIconRed),
                        Second("资源管理器中显示菜单"),
                        DwordIs(k, "AlwaysShowMenu", 1),
                        Optimise({Dword(k, "AlwaysShowMenu", 1)}),
                        Revert({Removed(k, "AlwaysShowMenu")})));
  }
  {  // c39
    // The desktop namespace entry and the CLSID key below share one GUID, and the test looks only
    // at the namespace key's default text being "Internet Explorer".
    const std::string nameSpace = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Desktop\NameSpace\{00000000-0000-0000-0000-100000000001})";
    // clsid is the base of every path built with + below: DefaultIcon, shell and three verbs, each
    // verb with a Command subkey holding its command line.
    const std::string clsid = R"(HKEY_CLASSES_ROOT\CLSID\{00000000-0000-0000-0000-100000000001})";
    // hidden is the per-user table of desktop icons, the same NewStartPanel key c44 uses as k2.
    const std::string hidden = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\HideDesktopIcons\NewStartPanel)";
    // browserIcon is a value name, not a key path; it is used only as the name of the DWORD
    // written under hidden, which both lists set to 0.
    const std::string browserIcon = "{B416D21B-3B22-B6D4-BBD3-BBD452DB3D5B}";
    // The revert deletes whole trees with KeyTreeRemoved, clsid first and then nameSpace, and both
    // lists end with AssociationsChangedNotice, so the notice comes after all of their registry
    // writes.
    items.push_back(Row({"t39", "c39", "y39"}, "desktopieo", "desktopiec", "桌面IE图标",
                        First("桌面开启IE图标", "建议:为了方便浏览网络建议开启", kTicked, kIconRed),
                        Second("桌面开启IE图标", "已开启,建议保持现状"),
                        TextIs(nameSpace, "", "Internet Explorer"),
                        Optimise({Sz(nameSpace, "", "Internet Explorer"),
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
                                  AssociationsChangedNotice()}),
                        Revert({KeyTreeRemoved(clsid),
                                KeyTreeRemoved(nameSpace),
                                Dword(hidden, browserIcon, 0),
                                AssociationsChangedNotice()})));
    // The icon's commands name C:\ paths, so only a system on drive C: is offered it.
    items.back().precondition = EnvIsNoCase("SystemDrive", "c:");
  }
  {  // c40
    // c40 shares this Advanced key with c11, c15, c47 and c48; each item touches only its own
    // value, so they can be applied and reverted independently of one another.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    // Start_ShowRun is tested with DwordIs, so a missing value reads as 0, counts as not applied,
    // and the item is offered.
    items.push_back(Row({"t40", "c40", "y40"}, "addyunxo", "addyunxc", "开始菜单显示运行",
                        First(R"(在开始菜单添加"运行"项目)", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                        Second(R"(在开始菜单添加"运行"项目)", "已添加,建议保持现状"),
                        DwordIs(k, "Start_ShowRun", 1),
                        Optimise({Dword(k, "Start_ShowRun", 1)}),
                        Revert({Removed(k, "Start_ShowRun")})));
    // Only the XP-family status title is set here; nothing else in onXp is touched by this block.
    items.back().onXp.statusTitle = "开始菜单项目";
  }
  {  // c43
    // CabinetState is a separate key from Advanced, and FullPath here is switched between 1 and 0
    // rather than created and deleted.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\CabinetState)";
    // Unlike most items here, the revert writes FullPath 0 instead of removing it, so the value
    // stays present after a revert and the test reads 0 rather than a missing value.
    items.push_back(Row({"t43", "c43", "y43"}, "zyglqpho", "zyglqphc", "资源管理器窗口最小化时显示完整路径",
                        First("资源管理器窗口最小化时显示完整路径", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                        Second("资源管理器窗口最小化时显示完整路径"),
                        DwordIs(k, "FullPath", 1),
                        Optimise({Dword(k, "FullPath", 1)}),
                        Revert({Dword(k, "FullPath", 0)})));
  }
  {  // c44
    // k1 is the machine-wide environment; DEVMGR_SHOW_DETAILS is stored as the string "1", which
    // is why the test is TextIs and not DwordIs.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Environment)";
    // k2 holds a value named by a CLSID; the same DWORD 0 is written there in both lists.
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\HideDesktopIcons\NewStartPanel)";
    // The test reads only k1, so the k2 write does not decide whether the item counts as applied.
    items.push_back(Row({"t44", "c44", "y44"}, "zysbxxo", "zysbxxc", "在设备管理器中显示详细设备设置",
                        First("在设备管理器中显示详细设备设置", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                        Second("在设备管理器中显示详细设备设置", "已添加,建议保持现状"),
                        TextIs(k1, "DEVMGR_SHOW_DETAILS", "1"),
                        Optimise({Sz(k1, "DEVMGR_SHOW_DETAILS", "1"), Dword(k2, "{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 0)}),
                        Revert({Removed(k1, "DEVMGR_SHOW_DETAILS"), Dword(k2, "{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 0)})));
  }
  {  // c49: the machine-wide watermark and DWM keys keep whatever else they hold
    // fx and ufx end in a backslash so that fx + name forms a subkey path; for example, fx +
    // "DropShadow" gives ...\Explorer\VisualEffects\DropShadow.
    const std::string fx = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects\)";
    // ufx is the per-user twin of fx. In each pair below, the machine-wide key receives
    // DefaultValue, often with DefaultByAlphaTest, and the per-user key receives DefaultApplied,
    // sometimes with its own DefaultValue.
    const std::string ufx = R"(HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects\)";
    // In k1 to k4 the odd numbers are the fx keys. k5 breaks the pattern, so from k6 on the even
    // number is the fx key and the odd number the ufx key.
    const std::string k1 = fx + "ComboBoxAnimation", k2 = ufx + "ComboBoxAnimation";
    const std::string k3 = fx + "TaskbarAnimations", k4 = ufx + "TaskbarAnimations";
    // k5 is the per-user Explorer\Advanced key. It receives TaskbarAnimations, ListviewWatermark,
    // ListviewAlphaSelect and ListviewShadow, each matching the value written to the corresponding
    // VisualEffects pair.
    const std::string k5 = R"(HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    const std::string k6 = fx + "ListBoxSmoothScrolling", k7 = ufx + "ListBoxSmoothScrolling";
    // Font smoothing is written with the same values in both lists: DefaultValue 1 on k8, and type
    // 2 and "2" on k10 and k11. A revert therefore leaves it on; only k8's DefaultByFontTest and
    // k9's two values differ between the lists.
    const std::string k8 = fx + "FontSmoothing", k9 = ufx + "FontSmoothing";
    // k10 is the current user's Control Panel\Desktop. Besides smoothing, it gets DragFullWindows
    // as the string "1", which the revert removes, and the binary UserPreferencesMask.
    const std::string k10 = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    // k11 is the .DEFAULT profile's Desktop key; there the revert removes ForegroundFlashCount,
    // ForegroundLockTimeout and SmoothScroll rather than writing numbers back.
    const std::string k11 = R"(HKEY_USERS\.DEFAULT\Control Panel\Desktop)";
    const std::string k12 = fx + "TooltipAnimation", k13 = ufx + "TooltipAnimation";
    // ListviewWatermark is one of the effects kept on: the optimise writes 1, and the revert
    // deletes only DefaultValue from k14 through RemovedPruning, with k14 as its own limit. k15
    // stays as the optimise set it.
    const std::string k14 = fx + "ListviewWatermark", k15 = ufx + "ListviewWatermark";
    const std::string k16 = fx + "ListviewAlphaSelect", k17 = ufx + "ListviewAlphaSelect";
    const std::string k18 = fx + "SelectionFade", k19 = ufx + "SelectionFade";
    const std::string k20 = fx + "DropShadow", k21 = ufx + "DropShadow";
    const std::string k22 = fx + "MenuAnimation", k23 = ufx + "MenuAnimation";
    // CursorShadow, ListviewShadow and DragFullWindows stay on, with DefaultValue 1 in both lists.
    // The animations, fades, drop shadow and alpha selection get 0 from the optimise and 1 from
    // the revert.
    const std::string k24 = fx + "CursorShadow", k25 = ufx + "CursorShadow";
    const std::string k26 = fx + "ListviewShadow", k27 = ufx + "ListviewShadow";
    // AnimateMinMax goes together with MinAnimate on k32: the optimise writes 0 to both and the
    // revert 1, while IconTitleWrap stays "1" in either list.
    const std::string k28 = fx + "AnimateMinMax", k29 = ufx + "AnimateMinMax";
    const std::string k30 = fx + "DragFullWindows", k31 = ufx + "DragFullWindows";
    const std::string k32 = R"(HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics)";
    // k33 gets VisualFXSetting 0 in both lists, so a revert does not change it back.
    const std::string k33 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects)";
    // k34 is the machine-wide DWM key. The optimise writes six values, MagnificationPercent as
    // 0x64 (100 decimal), and the revert removes just those six through RemovedPruning, limited to
    // k34 itself.
    const std::string k34 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\DWM)";
    // The test checks one marker of the many values written: the machine-wide ComboBoxAnimation
    // DefaultValue, the same path as k1. It reads 0 after the optimise and 1 after the revert.
    items.push_back(Row({"t49", "c49", "y49"}, "sjfao", "sjfac", "视觉效果设置方案",
                        First("视觉效果优化方案", "建议:为您提供的一份适中的视觉优化方案，建议优化", kTicked, kIconRed),
                        Second("视觉效果优化方案", "已添加,建议保持现状"),
                        DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects\ComboBoxAnimation)", "DefaultValue", 0),
                        Optimise({Dword(k1, "DefaultValue", 0), Dword(k2, "DefaultApplied", 0),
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
                                  Dword(k34, "EnableMachineCheck", 0), Dword(k34, "Glass", 1), Dword(k34, "MagnificationPercent", 0x64)}),
                        Revert({Dword(k1, "DefaultValue", 1), Dword(k2, "DefaultApplied", 1),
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
                                RemovedPruning(k14, {"DefaultValue"}, k14),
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
                                RemovedPruning(k34, {"UseAlternateButtons", "Blur", "Animations", "EnableMachineCheck",
                                       "Glass", "MagnificationPercent"}, k34)})));
  }
  {  // c5: the shortcut-name prefix differs between the families
    // k1 is the .DEFAULT profile and k2 the current user; the optimise writes the same four zero
    // bytes to Link in both.
    const std::string k1 = R"(HKEY_USERS\.DEFAULT\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    // Only k2 is tested, so the .DEFAULT copy does not affect whether the item shows as applied.
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    // The revert restores k2 with 15 00 00 00 on the Vista family and 18 00 00 00 on other
    // editions, and removes the .DEFAULT copy in both cases. On Vista the restored 15 00 00 00
    // matches firstListWhen, so the item is listed again.
    items.push_back(Row({"t5", "c5", "y5"}, "openkjfs", "closekjfs", R"(发送桌面快捷方式显示"快捷方式"字样设置)",
                        First(R"(发送桌面快捷方式显示"快捷方式"字样已开启)", "建议:为了美观,可以关闭", kTicked, kIconRed),
                        Second(R"(发送桌面快捷方式显示"快捷方式"字样已关闭)", R"(已优化,发送桌面快捷方式将不显示"快捷方式"字样)"),
                        BinaryHexIs(k2, "Link", "00000000"),
                        Optimise({Binary(k1, "Link", "00000000"), Binary(k2, "Link", "00000000")}),
                        Revert({OnVistaFamily(Binary(k2, "Link", "15000000")), OnVistaFamily(Removed(k1, "Link")),
                                OnOtherEditions(Binary(k2, "Link", "18000000")), OnOtherEditions(Removed(k1, "Link"))})));
    // Only the system's own marker 15 00 00 00 is offered; other contents are left alone.
    items.back().firstListWhen = BinaryHexIs(k2, "Link", "15000000");
    // The XP family offers it whenever "Link" is not 00 00 00 00, a missing value included.
    items.back().onXp.firstListWhen = Not(BinaryHexIs(k2, "Link", "00000000"));
  }
  {  // c72: other programs' overlays in Shell Icons stay
    // The same relative string is passed to Payload, WindowsPathSz and WindowsFileDeleted, which
    // keeps the written file, the stored path and the deleted file the same.
    const std::string overlayIcon = R"(\sctavikdesktop.ico)";  // under the Windows folder
    // The test only asks whether value 29 exists in Shell Icons, whatever it holds, so an overlay
    // set by another program also makes the item count as applied.
    const std::string shellIcons = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Icons)";
    // The optimise writes the icon file before storing its path. The revert deletes the file and
    // then removes value 29, with the Shell Icons key itself as the pruning limit.
    items.push_back(Row({"t72", "c72", "y72"}, "kjfsjtouo", "kjfsjtouc", R"(发送桌面快捷方式显示"快捷方式"字样设置)",
                        First("取消桌面快捷方式小箭头", "建议:为了美观,可以关闭", kTicked, kIconRed),
                        Second("取消桌面快捷方式小箭头", "已优化,请根据个人喜好设置"),
                        ValueExists(shellIcons, "29"),
                        Optimise({Payload("icos", "desk", overlayIcon),
                                  WindowsPathSz(shellIcons, "29", overlayIcon)}),
                        Revert({WindowsFileDeleted(overlayIcon),
                                RemovedPruning(shellIcons, {"29"}, shellIcons)})));
  }
  {  // c32
    // NoResolveTrack is written on every family. Other editions also get LinkResolveIgnoreLinkInfo
    // and NoResolveSearch, and their revert removes the same three values.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    // The test looks only at NoResolveTrack, the one value both families write, so it means the
    // same on either.
    items.push_back(Row({"t32", "c32", "y32"}, "zzkjfso", "zzkjfsc", "追踪损坏的快捷链接",
                        First("禁用追踪损坏的快捷方式链接", "建议:优化此项", kTicked, kIconRed),
                        Second("禁用追踪损坏的快捷链接"),
                        DwordIs(k, "NoResolveTrack", 1),
                        Optimise({OnVistaFamily(Dword(k, "NoResolveTrack", 1)),
                                  OnOtherEditions(Dword(k, "NoResolveTrack", 1)), OnOtherEditions(Dword(k, "LinkResolveIgnoreLinkInfo", 1)),
                                  OnOtherEditions(Dword(k, "NoResolveSearch", 1))}),
                        Revert({OnVistaFamily(Removed(k, "NoResolveTrack")),
                                OnOtherEditions(Removed(k, "NoResolveTrack")), OnOtherEditions(Removed(k, "LinkResolveIgnoreLinkInfo")),
                                OnOtherEditions(Removed(k, "NoResolveSearch"))})));
  }
  {  // c8
    // k1 and k2 are sibling keys under CTF; the optimise sets ShowDeskBand on k1 and two values on
    // k2.
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\MSUTB)";
    // ShowStatus is 4 in both lists, so only ShowDeskBand and ExtraIconsOnMinimized change on a
    // revert.
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar)";
    // The test passes if either value matches. After a revert, ShowDeskBand is gone and reads 0,
    // and ExtraIconsOnMinimized is 1, so both sides fail and the item is offered again.
    items.push_back(Row({"t8", "c8", "y8"}, "yylycrwl", "yylnoycrwl", "语言栏隐藏到任务拦设置",
                        First("语言栏隐藏到任务栏未开启", "建议:语言栏隐藏到任务栏更美观", kTicked, kIconRed),
                        Second("语言栏已设置隐藏到任务栏"),
                        // A missing ExtraIconsOnMinimized reads as 0, so that side holds on a clean system.
                        AnyOf({
                            DwordIs(k1, "ShowDeskBand", 1),
                            DwordIs(k2, "ExtraIconsOnMinimized", 0),
                        }),
                        Optimise({Dword(k1, "ShowDeskBand", 1), Dword(k2, "ShowStatus", 4), Dword(k2, "ExtraIconsOnMinimized", 0)}),
                        Revert({Removed(k1, "ShowDeskBand"), Dword(k2, "ShowStatus", 4), Dword(k2, "ExtraIconsOnMinimized", 1)})));
  }
  {  // c9: ItemState holds the other language-bar buttons' states, which stay
    // k1 is one button's subkey under ItemState, named by a GUID; DemoteLevel 3 there is both what
    // the optimise writes and what the test wants.
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar\ItemState\{ED9D5450-EBE6-4255-8289-F8A31E687228})";
    // k2, the parent ItemState key, is passed as the revert's pruning limit.
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar\ItemState)";
    // A DemoteLevel other than 3, or none at all (which reads as 0), leaves the item unapplied.
    items.push_back(Row({"t9", "c9", "y9"}, "openhelpa", "closehelpa", "语言栏上的帮助按钮设置",
                        First("语言栏上显示帮助按钮", "建议:隐藏帮助按钮更美观", kTicked, kIconRed),
                        Second("语言栏上的帮助按钮已隐藏"),
                        DwordIs(k1, "DemoteLevel", 3),
                        Optimise({Dword(k1, "DemoteLevel", 3)}),
                        Revert({RemovedPruning(k1, {"DemoteLevel"}, k2)})));
  }
  {  // c41
    // HideSCAHealth lives in the per-user Explorer policies key, the same key c32 writes.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    // The revert removes the value, so HideSCAHealth then reads as 0 and the item is offered
    // again.
    items.push_back(Row({"t41", "c41", "y41"}, "czzxicoo", "czzxicoc", "操作中心托盘图标",
                        First("隐藏“操作中心”托盘图标", "建议:为了美观，建议优化", kTicked, kIconRed),
                        Second("隐藏“操作中心”托盘图标"),
                        DwordIs(k, "HideSCAHealth", 1),
                        Optimise({Dword(k, "HideSCAHealth", 1)}),
                        Revert({Removed(k, "HideSCAHealth")})));
  }
  {  // c11
    // Start_NotifyNewApps sits in the same Advanced key as c15 and c40.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    // The wanted value is 0, which DwordIs would also read from a missing value. Testing for a
    // present 0 keeps an untouched system from counting as applied.
    items.push_back(Row({"t11", "c11", "y11"}, "openssoft", "closessoft", "高亮显示新安装的程序设置",
                        First("在开始菜单高亮显示新安装的程序", "建议:请根据个人喜好设置", kTicked, kIconRed),
                        Second("在开始菜单不高亮显示新安装的程序", "已关闭高亮显示,请根据个人喜好设置"),
                        DwordPresentIs(k, "Start_NotifyNewApps", 0),
                        Optimise({Dword(k, "Start_NotifyNewApps", 0)}),
                        Revert({Removed(k, "Start_NotifyNewApps")})));
  }
  {  // c42: other compatibility policies in the key stay
    // The machine policy key is its own pruning limit in the revert.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\AppCompat)";
    // The test and the optimise use the same DisablePCA 1.
    items.push_back(Row({"t42", "c42", "y42"}, "jianrozso", "jianrozsc", "关闭程序兼容性助手",
                        First("关闭程序兼容性助手", "建议:这个兼容提示没发现有什么大的用处,建议优化", kTicked, kIconRed),
                        Second("关闭程序兼容性助手"),
                        DwordIs(k, "DisablePCA", 1),
                        Optimise({Dword(k, "DisablePCA", 1)}),
                        Revert({RemovedPruning(k, {"DisablePCA"}, k)})));
  }
  {  // c34: other player policies in the key stay
    // Like c42, the player's policy key is its own pruning limit.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\WindowsMediaPlayer)";
    items.push_back(Row({"t34", "c34", "y34"}, "wmpyhk", "wmpyhg", "WMP时协议窗口",
                        First("跳过首次打开WMP时出现协议窗口", "建议:优化", kTicked, kIconRed),
                        Second("跳过首次打开WMP时出现协议窗口"),
                        DwordIs(k, "GroupPrivacyAcceptance", 1),
                        Optimise({Dword(k, "GroupPrivacyAcceptance", 1)}),
                        Revert({RemovedPruning(k, {"GroupPrivacyAcceptance"}, k)})));
  }
  {  // c45: Multimedia holds the user's other sound settings, which stay
    // k1 is Audio under Multimedia; k2, one level up, is passed as the pruning limit, as ItemState
    // is for c9.
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Multimedia\Audio)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Microsoft\Multimedia)";
    // UserDuckingPreference 3 is written and tested; a missing value reads 0 under DwordIs, so an
    // untouched system is offered the item.
    items.push_back(Row({"t45", "c45", "y45"}, "txhdnilo", "txhdnilc", "检测到通信活动",
                        First("当检测到音频活动时让用户选择", "建议:优化", kTicked, kIconRed),
                        Second("当检测到音频活动时让用户选择"),
                        DwordIs(k1, "UserDuckingPreference", 3),
                        Optimise({Dword(k1, "UserDuckingPreference", 3)}),
                        Revert({RemovedPruning(k1, {"UserDuckingPreference"}, k2)})));
  }
  {  // c10
    // Max Cached Icons is a string, so it is written with Sz and tested with TextIs against the
    // exact text "2000".
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer)";
    // The revert removes the value rather than writing a number back.
    items.push_back(Row({"t10", "c10", "y10"}, "openico", "closeico", "图标缓存设置",
                        First("系统图标缓存未设置", "建议:设置缓存提高性能", kTicked, kIconRed),
                        Second("系统图标缓存已设置"),
                        TextIs(k, "Max Cached Icons", "2000"),
                        Optimise({Sz(k, "Max Cached Icons", "2000")}),
                        Revert({Removed(k, "Max Cached Icons")})));
  }
  {  // c6
    // The path spells "desktop" in lower case; registry key names are case-insensitive, so this is
    // the same key as Control Panel\Desktop in c49.
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\desktop)";
    // MenuShowDelay is a string: the optimise writes "0" and the revert "400" instead of deleting
    // it, so the TextIs "0" test fails after a revert.
    items.push_back(Row({"t6", "c6", "y6"}, "opencdsd", "closecdsd", "菜单显示速度设置",
                        First("加快菜单显示速度未优化", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                        Second("加快菜单显示速度已设置"),
                        TextIs(k, "MenuShowDelay", "0"),
                        Optimise({Sz(k, "MenuShowDelay", "0")}),
                        Revert({Sz(k, "MenuShowDelay", "400")})));
  }
  {  // c46
    // MouseHoverTime, like MenuShowDelay, is a string: "10" after the optimise and "400" after the
    // revert.
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\Mouse)";
    items.push_back(Row({"t46", "c46", "y46"}, "sltsdo", "sltsdc", "加快Windows 7任务栏预览缩略图的弹出速度",
                        First("加快任务栏预览缩略图的弹出速度", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                        Second("加快任务栏预览缩略图的弹出速度"),
                        TextIs(k, "MouseHoverTime", "10"),
                        Optimise({Sz(k, "MouseHoverTime", "10")}),
                        Revert({Sz(k, "MouseHoverTime", "400")})));
  }
  {  // c47: the system's default is no value at all
    // This is the same Advanced key as c15; DesktopLivePreviewHoverTime is a DWORD set to 0.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    // The default is no value, so the revert removes it and the present-0 test then fails.
    items.push_back(Row({"t47", "c47", "y47"}, "jkspsdo", "jkspsdc", "加快Aero peek显示速度",
                        First("加快Aero peek显示速度", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                        Second("加快Aero peek显示速度"),
                        DwordPresentIs(k, "DesktopLivePreviewHoverTime", 0),
                        Optimise({Dword(k, "DesktopLivePreviewHoverTime", 0)}),
                        Revert({Removed(k, "DesktopLivePreviewHoverTime")})));
  }
  {  // c48
    // c48 follows c47 with ExtendedUIHoverTime: written as 0, tested as a present 0, and removed
    // on revert.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    items.push_back(Row({"t48", "c48", "y48"}, "jkasapo", "jkasapc", "加快Aero Snap显示速度",
                        First("加快Aero Snap显示速度", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                        Second("加快Aero Snap显示速度"),
                        DwordPresentIs(k, "ExtendedUIHoverTime", 0),
                        Optimise({Dword(k, "ExtendedUIHoverTime", 0)}),
                        Revert({Removed(k, "ExtendedUIHoverTime")})));
  }
}
