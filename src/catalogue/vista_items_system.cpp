// The Vista-family registry items of disk, memory, processes, start-up and
// shut-down, error reports: one block per item, in the order of the scan's
// first list, holding its names, texts, tick, icon, precondition, test,
// optimise list and revert list.
// Numbered keys of an item are local constants k1, k2, ...
#include "catalogue/vista_items_system.h"

#include "catalogue/item_declaration.h"

// clang-format off
void VistaSystemItems(std::vector<TweakItem>& items) {
  using namespace cat;
  {  // c13
    // Optimise and revert write both control-set copies. The item's test reads this
    // CurrentControlSet copy, while the first list reads the ControlSet001 copy. After a change
    // made to only one copy, the two readings can disagree.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\Session Manager)";
    items.push_back(Row({"t13", "c13", "y13"}, "opencpsuo", "closecpsu", "磁盘访问并加速读写设置",
                        First("优化磁盘访问并加速读写已关闭", "建议:优化此项提高性能", kTicked, kIconRed),
                        Second("优化磁盘访问并加速读写已开启"),
                        DwordIs(k1, "AutoChkTimeOut", 5),
                        Optimise({Dword(k1, "AutoChkTimeOut", 5), Dword(k2, "AutoChkTimeOut", 5)}),
                        Revert({Removed(k1, "AutoChkTimeOut"), Removed(k2, "AutoChkTimeOut")})));
    // The first list reads the ControlSet001 copy of the same value.
    items.back().firstListWhen = Not(DwordIs(k2, "AutoChkTimeOut", 5));
  }
  {  // vac1
    // This is a per-user policy key. Revert deletes only the value and leaves the
    // Policies\Explorer key in place, since c1 also uses that key.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    items.push_back(Row({"vat1", "vac1", "vay1"}, "vaddypdxyo", "vaddypdxyc", "优化硬盘访问速度,减少不必要的硬盘频繁读写",
                        First("优化硬盘访问速度,减少不必要的硬盘频繁读写", "建议:优化此项提高性能", kTicked, kIconRed),
                        Second("优化硬盘访问速度,减少不必要的硬盘频繁读写"),
                        DwordIs(k, "NoLowDiskSpaceChecks", 1),
                        Optimise({Dword(k, "NoLowDiskSpaceChecks", 1)}),
                        Revert({Removed(k, "NoLowDiskSpaceChecks")})));
  }
  {  // c21
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Dfrg\BootOptimizeFunction)";
    // Enable is a string, so the test compares text with "Y" and the optimise writes it with Sz.
    // Writing it as a DWORD would not match TextIs. Revert removes the value.
    items.push_back(Row({"t21", "c21", "y21"}, "yhfqo", "yhfqc", "自动优化各分区加快启动速度",
                        First("自动优化系统分区已关闭", "建议:优化此项提高启动速度", kTicked, kIconRed),
                        Second("自动优化系统分区已开启"),
                        TextIs(k, "Enable", "Y"),
                        Optimise({Sz(k, "Enable", "Y")}),
                        Revert({Removed(k, "Enable")})));
  }
  {  // c17
    // Both copies are set to 2, and revert writes 1 to both rather than removing them. The test
    // reads only the CurrentControlSet copy in k1.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\LanmanServer\Parameters)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\LanmanServer\Parameters)";
    items.push_back(Row({"t17", "c17", "y17"}, "tjiencpo", "tjiencpc", "调节内存性能配置",
                        First("调节内存性能配置", "建议:优化此项可提高系统性能", kTicked, kIconRed),
                        Second("调节内存性能"),
                        DwordIs(k1, "Size", 2),
                        Optimise({Dword(k1, "Size", 2), Dword(k2, "Size", 2)}),
                        Revert({Dword(k1, "Size", 1), Dword(k2, "Size", 1)})));
  }
  {  // c22
    // 134217728 is 128 × 1024 × 1024. The test and the optimise use the same decimal literal, so
    // changing one means changing the other. This row shares c17's title, though its ids and
    // button names differ.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management)";
    items.push_back(Row({"t22", "c22", "y22"}, "youhncuno", "youhncunc", "调节内存性能配置",
                        First("优化内存配置", "建议:优化此项可提高系统性能", kTicked, kIconRed),
                        Second("优化内存配置"),
                        DwordIs(k, "IoPageLockLimit", 134217728),
                        Optimise({Dword(k, "IoPageLockLimit", 134217728)}),
                        Revert({Removed(k, "IoPageLockLimit")})));
  }
  {  // c14
    // The per-user Explorer key holds a single DWORD. Revert removes it rather than writing 0, so
    // the value is absent after a revert.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)";
    items.push_back(Row({"t14", "c14", "y14"}, "yhproesso", "yhproessc", "程序进程及独立进程优先级设置",
                        First("程序进程及独立进程优先级未优化", "建议:优化此项避免进程假死", kTicked, kIconRed),
                        Second("程序进程及独立进程优先级已优化"),
                        DwordIs(k, "DesktopProcess", 1),
                        Optimise({Dword(k, "DesktopProcess", 1)}),
                        Revert({Removed(k, "DesktopProcess")})));
  }
  {  // c23
    // The test compares with decimal 38, while the optimise writes hex 0x26. These are the same
    // number (2 × 16 + 6 = 38), so any edit must change both. Revert writes 2 back instead of
    // deleting the value.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\PriorityControl)";
    items.push_back(Row({"t23", "c23", "y23"}, "youhdnzyo", "youhdnzyc", "优化电脑资源配置",
                        First("优化电脑资源配置", "建议:优化此项提高系统性能", kTicked, kIconRed),
                        Second("优化电脑资源配置"),
                        DwordIs(k, "Win32PrioritySeparation", 38),
                        Optimise({Dword(k, "Win32PrioritySeparation", 0x26)}),
                        Revert({Dword(k, "Win32PrioritySeparation", 2)})));
  }
  {  // c16
    // ConfigFileAllocSize is written as 500 and tested against 500. Revert deletes it, leaving no
    // value of its own under FileSystem, which c35 also uses.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem)";
    items.push_back(Row({"t16", "c16", "y16"}, "jiasucxo", "jiasucxc", "加快程序运行速度",
                        First("加快程序运行速度", "建议:优化此项可提高程序加载速度", kTicked, kIconRed),
                        Second("加快程序运行速度"),
                        DwordIs(k, "ConfigFileAllocSize", 500),
                        Optimise({Dword(k, "ConfigFileAllocSize", 500)}),
                        Revert({Removed(k, "ConfigFileAllocSize")})));
  }
  {  // c24
    // The test reads EnableAutoLayout and expects 1, the value optimise writes. Revert removes the
    // value.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\OptimalLayout)";
    items.push_back(Row({"t24", "c24", "y24"}, "zidongcxo", "zidongcxc", "自动优化数据储存",
                        First("自动优化数据储存", "建议:优化此项可提高程序启动速度", kTicked, kIconRed),
                        Second("自动优化数据储存"),
                        DwordIs(k, "EnableAutoLayout", 1),
                        Optimise({Dword(k, "EnableAutoLayout", 1)}),
                        Revert({Removed(k, "EnableAutoLayout")})));
  }
  {  // c18
    // Revert writes 200000 instead of deleting, so ForegroundLockTimeout stays present after
    // either button.
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    items.push_back(Row({"t18", "c18", "y18"}, "tgqtcxo", "tgqtcxc", "提高前台响程序应速度",
                        First("提高前台响程序应速度", "建议:优化此项可提高程序响应速度", kTicked, kIconRed),
                        Second("提高前台响程序应速度"),
                        DwordPresentIs(k, "ForegroundLockTimeout", 0),
                        Optimise({Dword(k, "ForegroundLockTimeout", 0)}),
                        Revert({Dword(k, "ForegroundLockTimeout", 200000)})));
  }
  {  // c19: a missing value reads as 0 and counts as optimised, so the revert writes 1
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    items.push_back(Row({"t19", "c19", "y19"}, "yhckcdo", "yhckcdc", "优化窗口菜单和列表的显示效果",
                        First("优化窗口菜单和列表的显示效果", "建议:优化此项可提高系统显示速度", kTicked, kIconRed),
                        Second("优化窗口菜单和列表的显示效果"),
                        DwordIs(k, "ListviewAlphaSelect", 0),
                        Optimise({Dword(k, "ListviewAlphaSelect", 0)}),
                        Revert({Dword(k, "ListviewAlphaSelect", 1)})));
  }
  {  // c20
    // The item counts as optimised only when all five text values match. A single value that
    // differs keeps it not optimised, and pressing optimise rewrites all five. Every value is a
    // string, even the numbers, so Sz and TextIs must stay paired. Revert deletes three values but
    // writes MenuShowDelay "400" and WaitToKillServiceTimeout "12000" explicitly.
    const std::string k1 = R"(HKEY_CURRENT_USER\Control Panel\Desktop)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control)";
    items.push_back(Row({"t20", "c20", "y20"}, "yhgjsdo", "yhgjsdc", "加快关机速度",
                        First("加快系统关机速度", "建议:优化此项可提高系统关机速度", kTicked, kIconRed),
                        Second("加快系统关机速度已开启"),
                        AllOf({
                            TextIs(k1, "AutoEndTasks", "1"),
                            TextIs(k1, "HungAppTimeout", "1000"),
                            TextIs(k1, "MenuShowDelay", "0"),
                            TextIs(k1, "WaitToKillAppTimeout", "1000"),
                            TextIs(k2, "WaitToKillServiceTimeout", "1"),
                        }),
                        Optimise({Sz(k1, "AutoEndTasks", "1"), Sz(k1, "HungAppTimeout", "1000"), Sz(k1, "MenuShowDelay", "0"),
                                  Sz(k1, "WaitToKillAppTimeout", "1000"), Sz(k2, "WaitToKillServiceTimeout", "1")}),
                        Revert({Removed(k1, "AutoEndTasks"), Removed(k1, "HungAppTimeout"), Sz(k1, "MenuShowDelay", "400"),
                                Removed(k1, "WaitToKillAppTimeout"), Sz(k2, "WaitToKillServiceTimeout", "12000")})));
  }
  {  // c25: only one of the two keys is written, chosen by bitness
    // k64 is read and written only on 64-bit systems and k32 only on 32-bit ones. The OnBitness
    // test and the On64Bit/On32Bit actions must keep the same pairing.
    const std::string k64 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows NT\CurrentVersion\Winlogon)";
    const std::string k32 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
    items.push_back(Row({"t25", "c25", "y25"}, "zdgxino", "zdgxinc", "开启自动刷新",
                        First("开启自动刷新", "建议:优化此项可防止假死状态", kTicked, kIconRed),
                        Second("自动刷新已开启"),
                        // 64-bit Windows: the 32-bit program's own Winlogon copy under Wow6432Node.
                        OnBitness(DwordIs(k64, "AutoRestartShell", 1),
                                  DwordIs(k32, "AutoRestartShell", 1)),
                        Optimise({On64Bit(Dword(k64, "AutoRestartShell", 1)), On32Bit(Dword(k32, "AutoRestartShell", 1))}),
                        Revert({On64Bit(Dword(k64, "AutoRestartShell", 0)), On32Bit(Dword(k32, "AutoRestartShell", 0))})));
    // The XP family's scan reads the system's own Winlogon key on every
    // bitness, so its buttons write that key too; otherwise a 64-bit Server
    // 2003 would show the item unchanged after "执行成功".
    items.back().onXp.optimised = DwordIs(k32, "AutoRestartShell", 1);
    // The onXp lists replace the bitness-split lists with one write to k32, matching the
    // onXp.optimised test set just above. All three onXp fields must name the same key, or the XP
    // scan and its buttons disagree.
    items.back().onXp.optimise = ActionList{Dword(k32, "AutoRestartShell", 1)};
    items.back().onXp.revert = ActionList{Dword(k32, "AutoRestartShell", 0)};
  }
  {  // c3
    // AlwaysUnloadDLL here is a DWORD value under Explorer. c4 uses a subkey of the same name
    // under a lower-case explorer path, so the two items touch different registry entries.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer)";
    items.push_back(Row({"t3", "c3", "y3"}, "opennodll", "closenodll", "自动释放不用的 Dll",
                        First("自动释放不用的Dll已关闭", "建议:开启此项可有效节省系统资源", kTicked, kIconRed),
                        Second("自动释放不用的Dll已开启"),
                        DwordIs(k, "AlwaysUnloadDLL", 1),
                        Optimise({Dword(k, "AlwaysUnloadDLL", 1)}),
                        Revert({Removed(k, "AlwaysUnloadDLL")})));
  }
  {  // c4
    // Revert removes the whole AlwaysUnloadDLL key tree, not just the value the optimise wrote.
    // Anything else stored under this subkey goes with it, unlike c3, whose revert removes only
    // its value.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\explorer\AlwaysUnloadDLL)";
    items.push_back(Row({"t4", "c4", "y4"}, "openfdll", "closefdll", "清除内存内被不使用的DLL文件",
                        First("清除内存内被不使用的DLL文件已关闭", "建议:开启此项可有效节省系统资源", kTicked, kIconRed),
                        Second("清除内存内被不使用的DLL文件已开启"),
                        TextIs(k, "", "1"),
                        Optimise({Sz(k, "", "1")}),
                        Revert({KeyTreeRemoved(k)})));
  }
  {  // c1
    // Decimal 221 in the test equals 0xDD in the optimise (13 × 16 + 13). Revert writes 0x91,
    // which is 145, so a reverted machine fails the test.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    items.push_back(Row({"t1", "c1", "y1"}, "ypautdk", "ypautogb", "硬盘驱动器的自动播放设置",
                        First("硬盘驱动器的自动播放已开启", "建议:关闭此项可有效防止病毒的自动运行", kTicked, kIconRed),
                        Second("硬盘驱动器的自动播放已关闭"),
                        DwordIs(k, "NoDriveTypeAutoRun", 221),
                        Optimise({Dword(k, "NoDriveTypeAutoRun", 0xDD)}),
                        Revert({Dword(k, "NoDriveTypeAutoRun", 0x91)})));
  }
  {  // c2
    // The test reads only the CurrentControlSet copy in k1, while optimise and revert change both
    // control sets.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\USBSTOR)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Services\USBSTOR)";
    items.push_back(Row({"t2", "c2", "y2"}, "usbautdk", "usbautogb", "USB设备自动播放",
                        First("USB设备自动播放已开启", "建议:关闭此项可有效防止病毒的自动运行", kTicked, kIconRed),
                        Second("USB设备自动播放已关闭"),
                        DwordIs(k1, "AutoRun", 1),
                        Optimise({Dword(k1, "AutoRun", 1), Dword(k2, "AutoRun", 1)}),
                        Revert({Removed(k1, "AutoRun"), Removed(k2, "AutoRun")})));
  }
  {  // c26
    // Auto is handled as text, so the optimise writes the string "0" and TextPresentIs compares
    // against "0". Revert removes the value.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\AeDebug)";
    items.push_back(Row({"t26", "c26", "y26"}, "gbzidts", "kqzidts", "关闭自动调试提高运行速度",
                        First("系统自动调试已开启", "建议:关闭此项可提高运行速度", kTicked, kIconRed),
                        Second("系统自动调试已关闭"),
                        TextPresentIs(k, "Auto", "0"),
                        Optimise({Sz(k, "Auto", "0")}),
                        Revert({Removed(k, "Auto")})));
  }
  {  // c27
    // Revert deletes UacDisableNotify rather than writing 0, leaving the Security Center key
    // itself.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Security Center)";
    items.push_back(Row({"t27", "c27", "y27"}, "gbucao", "kqucac", "关闭UAC通知",
                        First("UAC通知已开启", "建议:UAC会阻止很多软件的运行,建议关闭", kTicked, kIconRed),
                        Second("UAC通知已关闭"),
                        DwordIs(k, "UacDisableNotify", 1),
                        Optimise({Dword(k, "UacDisableNotify", 1)}),
                        Revert({Removed(k, "UacDisableNotify")})));
  }
  {  // c28: the revert takes back the three values; the keys go only when left empty
    // Each key is passed as its own pruning limit. Pruning can then remove that key when it is
    // left empty, but never its parent. The test reads only Policy under k1, though the optimise
    // also writes a DWORD under k2 and a binary value "01" under k3.
    const std::string k1 = R"(HKEY_CURRENT_USER\Software\Microsoft\Driver Signing)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Software\Policies\Microsoft\Windows NT\Driver Signing)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Driver Signing)";
    items.push_back(Row({"t28", "c28", "y28"}, "gbiqudtip", "kqiqudtip", "关闭驱动程序验证",
                        First("对没有数字签名驱动的安装将弹出提示框", "建议:这个太烦人了,建议关闭", kTicked, kIconRed),
                        Second("关闭驱动程序验证"),
                        DwordIs(k1, "Policy", 1),
                        Optimise({Dword(k1, "Policy", 1), Dword(k2, "BehaviorOnFailedVerify", 1), Binary(k3, "Policy", "01")}),
                        Revert({RemovedPruning(k1, {"Policy"}, k1),
                                RemovedPruning(k2, {"BehaviorOnFailedVerify"}, k2),
                                RemovedPruning(k3, {"Policy"}, k3)})));
  }
  {  // c29
    // This is a single DWORD under the machine-wide System policies key. Revert deletes it rather
    // than writing 0.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System)";
    items.push_back(Row({"t29", "c29", "y29"}, "wenjianlxo", "wenjianlxc", "文件没有关联的打开程序时，从网络上去搜索打开类型",
                        First("文件没有关联的打开程序时,从网络上去搜索打开类型", "建议:这个用处不大,建议关闭", kTicked, kIconRed),
                        Second("文件没有关联的打开程序时,禁止从网络上去搜索打开类型"),
                        DwordIs(k, "NoInternetOpenWith", 1),
                        Optimise({Dword(k, "NoInternetOpenWith", 1)}),
                        Revert({Removed(k, "NoInternetOpenWith")})));
  }
  {  // c30: PCHealth also holds the help centre's own settings, which stay
    // Second here carries an advice text as well, unlike most rows. Revert removes both values in
    // one entry, pruning upward from ErrorReporting but stopping at PCHealth.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth\ErrorReporting)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth)";
    items.push_back(Row({"t30", "c30", "y30"}, "gbxtcwbg", "dkxtcwbg", "禁用错误报告",
                        First("系统记录错误报告已开启", "建议:请根据个人需求进行设置", kTicked, kIconRed),
                        Second("系统记录错误报告已关闭", "已优化,请根据个人需求进行设置"),
                        DwordPresentIs(k1, "ShowUI", 0),
                        Optimise({Dword(k1, "ShowUI", 0), Dword(k1, "DoReport", 0)}),
                        Revert({RemovedPruning(k1, {"ShowUI", "DoReport"}, k2)})));
  }
  {  // c7
    // NoPopUpsOnBoot is a string, so the optimise writes "1" with Sz and TextIs compares text.
    // Revert removes the value.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Windows)";
    items.push_back(Row({"t7", "c7", "y7"}, "opencwxx", "closecwxx", "启动时候弹出错误信息设置",
                        First("系统启动出错将弹出错误信息", "建议:屏蔽弹出信息", kTicked, kIconRed),
                        Second("系统启动出错禁止弹出错误信息"),
                        TextIs(k, "NoPopUpsOnBoot", "1"),
                        Optimise({Sz(k, "NoPopUpsOnBoot", "1")}),
                        Revert({Removed(k, "NoPopUpsOnBoot")})));
  }
  {  // c12
    // ReportBootOk is text. The optimise writes "0" and revert writes "1" rather than removing it,
    // so the value stays present after either button.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
    items.push_back(Row({"t12", "c12", "y12"}, "opencglog", "closecglog", "登录后创建成功登录报告功能设置",
                        First("登录后创建成功登录报告", "建议:关闭创建报告", kTicked, kIconRed),
                        Second("禁止登录后创建成功登录报告"),
                        TextIs(k, "ReportBootOk", "0"),
                        Optimise({Sz(k, "ReportBootOk", "0")}),
                        Revert({Sz(k, "ReportBootOk", "1")})));
  }
  {  // c35: 0 keeps last-access updates on, the state the scan calls not optimised
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem)";
    items.push_back(Row({"t35", "c35", "y35"}, "yhntfsxo", "yhntfsxc", "优化 NTFS 性能",
                        First("禁用更新最近访问日期标记,优化NTFS性能", "建议:优化提高性能", kTicked, kIconRed),
                        Second("禁用更新最近访问日期标记，优化NTFS性能"),
                        DwordIs(k, "NtfsDisableLastAccessUpdate", 1),
                        Optimise({Dword(k, "NtfsDisableLastAccessUpdate", 1)}),
                        Revert({Dword(k, "NtfsDisableLastAccessUpdate", 0)})));
    // This changes only the XP catalogue's advice text for this row. The Vista row keeps the
    // advice given in First.
    items.back().onXp.firstAdvice = "建议:优化可提高性能";
  }
  {  // c31: WindowsUpdate may hold an organisation's update-server policy, which stays
    // Revert removes NoAutoRebootWithLoggedOnUsers and prunes empty keys from AU upward, but no
    // higher than WindowsUpdate.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate\AU)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate)";
    items.push_back(Row({"t31", "c31", "y31"}, "genxcqo", "genxcqc", "安装更新后自动重启",
                        First("安装更新后自动重启", "建议:关闭", kTicked, kIconRed),
                        Second("安装更新后禁止自动重启"),
                        DwordIs(k1, "NoAutoRebootWithLoggedOnUsers", 1),
                        Optimise({Dword(k1, "NoAutoRebootWithLoggedOnUsers", 1)}),
                        Revert({RemovedPruning(k1, {"NoAutoRebootWithLoggedOnUsers"}, k2)})));
  }
  {  // c33
    // The test reads only the CurrentControlSet copy. Revert removes the ControlSet001 copy first,
    // the reverse of the optimise order.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{36FC9E60-C465-11CF-8056-444553540000}\0000)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\Class\{36FC9E60-C465-11CF-8056-444553540000}\0000)";
    items.push_back(Row({"t33", "c33", "y33"}, "lanpinaco", "lanpinacc", "USB设备探测间隔",
                        First("加大USB设备探测间隔", "建议:优化", kTicked, kIconRed),
                        Second("加大USB设备探测间隔"),
                        DwordIs(k1, "IdleEnable", 1),
                        Optimise({Dword(k1, "IdleEnable", 1), Dword(k2, "IdleEnable", 1)}),
                        Revert({Removed(k2, "IdleEnable"), Removed(k1, "IdleEnable")})));
  }
  {  // c36
    // All four DWORDs must be 0 for the item to count as optimised. Revert sets three of them back
    // to 1, but CrashDumpEnabled to 3.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl)";
    items.push_back(Row({"t36", "c36", "y36"}, "xtshibaio", "xtshibaic", "“系统失败”选项",
                        First("调节“系统失败”选项", "建议:优化", kTicked, kIconRed),
                        Second("调节“系统失败”选项"),
                        AllOf({
                            DwordIs(k, "LogEvent", 0),
                            DwordIs(k, "SendAlert", 0),
                            DwordIs(k, "AutoReboot", 0),
                            DwordIs(k, "CrashDumpEnabled", 0),
                        }),
                        Optimise({Dword(k, "LogEvent", 0), Dword(k, "SendAlert", 0), Dword(k, "AutoReboot", 0), Dword(k, "CrashDumpEnabled", 0)}),
                        Revert({Dword(k, "LogEvent", 1), Dword(k, "SendAlert", 1), Dword(k, "AutoReboot", 1), Dword(k, "CrashDumpEnabled", 3)})));
  }
  {  // c37
    // The test reads only StickyKeys. Each revert value is 4 more than its optimise value: 506 →
    // 510, 122 → 126 and 58 → 62. Every Flags value is written as a string.
    const std::string k1 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\StickyKeys)";
    const std::string k2 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\HighContrast)";
    const std::string k3 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\Keyboard Response)";
    const std::string k4 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\MouseKeys)";
    const std::string k5 = R"(HKEY_CURRENT_USER\Control Panel\Accessibility\ToggleKeys)";
    items.push_back(Row({"t37", "c37", "y37"}, "szfzgno", "szfzgnc", "设置辅助功能相关项",
                        First("设置辅助功能相关项", "建议:优化", kTicked, kIconRed),
                        Second("设置辅助功能相关项"),
                        TextIs(k1, "Flags", "506"),
                        Optimise({Sz(k1, "Flags", "506"), Sz(k2, "Flags", "122"), Sz(k3, "Flags", "122"), Sz(k4, "Flags", "58"), Sz(k5, "Flags", "58")}),
                        Revert({Sz(k1, "Flags", "510"), Sz(k2, "Flags", "126"), Sz(k3, "Flags", "126"), Sz(k4, "Flags", "62"), Sz(k5, "Flags", "62")})));
  }
  {  // c38
    // Both prefetch values must read 2 for the item to count as optimised, and revert writes 3 to
    // both rather than removing them.
    const std::string k = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management\PrefetchParameters)";
    items.push_back(Row({"t38", "c38", "y38"}, "xtyudo", "xtyudc", "设置预读",
                        First("优化系统预读设置", "建议:优化此项可加快系统启动速度", kTicked, kIconRed),
                        Second("优化系统预读设置"),
                        AllOf({
                            DwordIs(k, "EnablePrefetcher", 2),
                            DwordIs(k, "EnableSuperfetch", 2),
                        }),
                        Optimise({Dword(k, "EnablePrefetcher", 2), Dword(k, "EnableSuperfetch", 2)}),
                        Revert({Dword(k, "EnablePrefetcher", 3), Dword(k, "EnableSuperfetch", 3)})));
  }
}
