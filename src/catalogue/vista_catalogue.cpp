// The Vista-and-later registry catalogue: 88 items in first-pass order, each
// one block of literal names, texts and the test that says it is optimised.
#include <utility>

#include "catalogue/tweak_catalogue.h"

namespace {

struct RowNames {
  const char* image;
  const char* tickBox;
  const char* advice;
};

struct FirstList {
  std::string caption, advice;
  bool ticked;
  int icon;
};

struct SecondList {
  std::string caption, advice;
};

constexpr bool kTicked = true;
constexpr bool kUnticked = false;

FirstList First(std::string caption, std::string advice, bool ticked, int icon) {
  return {std::move(caption), std::move(advice), ticked, icon};
}

SecondList Second(std::string caption, std::string advice = kDefaultSecondAdvice) {
  return {std::move(caption), std::move(advice)};
}

TweakItem Row(RowNames names, const char* optimiseButton, const char* revertButton,
              const char* statusTitle, FirstList first, SecondList second, TweakTest optimised) {
  TweakItem item;
  item.imageName = names.image;
  item.tickBoxName = names.tickBox;
  item.adviceName = names.advice;
  item.optimiseButton = optimiseButton;
  item.revertButton = revertButton;
  item.statusTitle = statusTitle;
  item.firstCaption = std::move(first.caption);
  item.firstAdvice = std::move(first.advice);
  item.tickedByDefault = first.ticked;
  item.firstIcon = first.icon;
  item.secondCaption = std::move(second.caption);
  item.secondAdvice = std::move(second.advice);
  item.optimised = std::move(optimised);
  return item;
}

// clang-format off
std::vector<TweakItem> VistaItems() {
  std::vector<TweakItem> items;
  // c13
  items.push_back(Row({"t13", "c13", "y13"}, "opencpsuo", "closecpsu", "磁盘访问并加速读写设置",
                      First("优化磁盘访问并加速读写已关闭", "建议:优化此项提高性能", kTicked, kIconRed),
                      Second("优化磁盘访问并加速读写已开启"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager)", "AutoChkTimeOut", 5)));
  // The first list reads the ControlSet001 copy of the same value.
  items.back().firstListWhen =
      Not(DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\Session Manager)", "AutoChkTimeOut", 5));
  // vac1
  items.push_back(Row({"vat1", "vac1", "vay1"}, "vaddypdxyo", "vaddypdxyc", "优化硬盘访问速度,减少不必要的硬盘频繁读写",
                      First("优化硬盘访问速度,减少不必要的硬盘频繁读写", "建议:优化此项提高性能", kTicked, kIconRed),
                      Second("优化硬盘访问速度,减少不必要的硬盘频繁读写"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)", "NoLowDiskSpaceChecks", 1)));
  // c21
  items.push_back(Row({"t21", "c21", "y21"}, "yhfqo", "yhfqc", "自动优化各分区加快启动速度",
                      First("自动优化系统分区已关闭", "建议:优化此项提高启动速度", kTicked, kIconRed),
                      Second("自动优化系统分区已开启"),
                      TextIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Dfrg\BootOptimizeFunction)", "Enable", "Y")));
  // c17
  items.push_back(Row({"t17", "c17", "y17"}, "tjiencpo", "tjiencpc", "调节内存性能配置",
                      First("调节内存性能配置", "建议:优化此项可提高系统性能", kTicked, kIconRed),
                      Second("调节内存性能"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\LanmanServer\Parameters)", "Size", 2)));
  // c22
  items.push_back(Row({"t22", "c22", "y22"}, "youhncuno", "youhncunc", "调节内存性能配置",
                      First("优化内存配置", "建议:优化此项可提高系统性能", kTicked, kIconRed),
                      Second("优化内存配置"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management)", "IoPageLockLimit", 134217728)));
  // c14
  items.push_back(Row({"t14", "c14", "y14"}, "yhproesso", "yhproessc", "程序进程及独立进程优先级设置",
                      First("程序进程及独立进程优先级未优化", "建议:优化此项避免进程假死", kTicked, kIconRed),
                      Second("程序进程及独立进程优先级已优化"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)", "DesktopProcess", 1)));
  // c23
  items.push_back(Row({"t23", "c23", "y23"}, "youhdnzyo", "youhdnzyc", "优化电脑资源配置",
                      First("优化电脑资源配置", "建议:优化此项提高系统性能", kTicked, kIconRed),
                      Second("优化电脑资源配置"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\PriorityControl)", "Win32PrioritySeparation", 38)));
  // c16
  items.push_back(Row({"t16", "c16", "y16"}, "jiasucxo", "jiasucxc", "加快程序运行速度",
                      First("加快程序运行速度", "建议:优化此项可提高程序加载速度", kTicked, kIconRed),
                      Second("加快程序运行速度"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem)", "ConfigFileAllocSize", 500)));
  // c24
  items.push_back(Row({"t24", "c24", "y24"}, "zidongcxo", "zidongcxc", "自动优化数据储存",
                      First("自动优化数据储存", "建议:优化此项可提高程序启动速度", kTicked, kIconRed),
                      Second("自动优化数据储存"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\OptimalLayout)", "EnableAutoLayout", 1)));
  // c18
  items.push_back(Row({"t18", "c18", "y18"}, "tgqtcxo", "tgqtcxc", "提高前台响程序应速度",
                      First("提高前台响程序应速度", "建议:优化此项可提高程序响应速度", kTicked, kIconRed),
                      Second("提高前台响程序应速度"),
                      DwordPresentIs(R"(HKEY_CURRENT_USER\Control Panel\Desktop)", "ForegroundLockTimeout", 0)));
  // c19
  items.push_back(Row({"t19", "c19", "y19"}, "yhckcdo", "yhckcdc", "优化窗口菜单和列表的显示效果",
                      First("优化窗口菜单和列表的显示效果", "建议:优化此项可提高系统显示速度", kTicked, kIconRed),
                      Second("优化窗口菜单和列表的显示效果"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "ListviewAlphaSelect", 0)));
  // c20
  items.push_back(Row({"t20", "c20", "y20"}, "yhgjsdo", "yhgjsdc", "加快关机速度",
                      First("加快系统关机速度", "建议:优化此项可提高系统关机速度", kTicked, kIconRed),
                      Second("加快系统关机速度已开启"),
                      AllOf({
                          TextIs(R"(HKEY_CURRENT_USER\Control Panel\Desktop)", "AutoEndTasks", "1"),
                          TextIs(R"(HKEY_CURRENT_USER\Control Panel\Desktop)", "HungAppTimeout", "1000"),
                          TextIs(R"(HKEY_CURRENT_USER\Control Panel\Desktop)", "MenuShowDelay", "0"),
                          TextIs(R"(HKEY_CURRENT_USER\Control Panel\Desktop)", "WaitToKillAppTimeout", "1000"),
                          TextIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control)", "WaitToKillServiceTimeout", "1"),
                      })));
  // c25
  items.push_back(Row({"t25", "c25", "y25"}, "zdgxino", "zdgxinc", "开启自动刷新",
                      First("开启自动刷新", "建议:优化此项可防止假死状态", kTicked, kIconRed),
                      Second("自动刷新已开启"),
                      // 64-bit Windows: the 32-bit program's own Winlogon copy under Wow6432Node.
                      OnBitness(DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows NT\CurrentVersion\Winlogon)", "AutoRestartShell", 1),
                                DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)", "AutoRestartShell", 1))));
  // c3
  items.push_back(Row({"t3", "c3", "y3"}, "opennodll", "closenodll", "自动释放不用的 Dll",
                      First("自动释放不用的Dll已关闭", "建议:开启此项可有效节省系统资源", kTicked, kIconRed),
                      Second("自动释放不用的Dll已开启"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer)", "AlwaysUnloadDLL", 1)));
  // c4
  items.push_back(Row({"t4", "c4", "y4"}, "openfdll", "closefdll", "清除内存内被不使用的DLL文件",
                      First("清除内存内被不使用的DLL文件已关闭", "建议:开启此项可有效节省系统资源", kTicked, kIconRed),
                      Second("清除内存内被不使用的DLL文件已开启"),
                      TextIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\explorer\AlwaysUnloadDLL)", "", "1")));
  // c1
  items.push_back(Row({"t1", "c1", "y1"}, "ypautdk", "ypautogb", "硬盘驱动器的自动播放设置",
                      First("硬盘驱动器的自动播放已开启", "建议:关闭此项可有效防止病毒的自动运行", kTicked, kIconRed),
                      Second("硬盘驱动器的自动播放已关闭"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)", "NoDriveTypeAutoRun", 221)));
  // c2
  items.push_back(Row({"t2", "c2", "y2"}, "usbautdk", "usbautogb", "USB设备自动播放",
                      First("USB设备自动播放已开启", "建议:关闭此项可有效防止病毒的自动运行", kTicked, kIconRed),
                      Second("USB设备自动播放已关闭"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\USBSTOR)", "AutoRun", 1)));
  // c26
  items.push_back(Row({"t26", "c26", "y26"}, "gbzidts", "kqzidts", "关闭自动调试提高运行速度",
                      First("系统自动调试已开启", "建议:关闭此项可提高运行速度", kTicked, kIconRed),
                      Second("系统自动调试已关闭"),
                      TextPresentIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\AeDebug)", "Auto", "0")));
  // c27
  items.push_back(Row({"t27", "c27", "y27"}, "gbucao", "kqucac", "关闭UAC通知",
                      First("UAC通知已开启", "建议:UAC会阻止很多软件的运行,建议关闭", kTicked, kIconRed),
                      Second("UAC通知已关闭"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Security Center)", "UacDisableNotify", 1)));
  // c28
  items.push_back(Row({"t28", "c28", "y28"}, "gbiqudtip", "kqiqudtip", "关闭驱动程序验证",
                      First("对没有数字签名驱动的安装将弹出提示框", "建议:这个太烦人了,建议关闭", kTicked, kIconRed),
                      Second("关闭驱动程序验证"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Driver Signing)", "Policy", 1)));
  // c29
  items.push_back(Row({"t29", "c29", "y29"}, "wenjianlxo", "wenjianlxc", "文件没有关联的打开程序时，从网络上去搜索打开类型",
                      First("文件没有关联的打开程序时,从网络上去搜索打开类型", "建议:这个用处不大,建议关闭", kTicked, kIconRed),
                      Second("文件没有关联的打开程序时,禁止从网络上去搜索打开类型"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System)", "NoInternetOpenWith", 1)));
  // c30
  items.push_back(Row({"t30", "c30", "y30"}, "gbxtcwbg", "dkxtcwbg", "禁用错误报告",
                      First("系统记录错误报告已开启", "建议:请根据个人需求进行设置", kTicked, kIconRed),
                      Second("系统记录错误报告已关闭", "已优化,请根据个人需求进行设置"),
                      DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth\ErrorReporting)", "ShowUI", 0)));
  // c7
  items.push_back(Row({"t7", "c7", "y7"}, "opencwxx", "closecwxx", "启动时候弹出错误信息设置",
                      First("系统启动出错将弹出错误信息", "建议:屏蔽弹出信息", kTicked, kIconRed),
                      Second("系统启动出错禁止弹出错误信息"),
                      TextIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Windows)", "NoPopUpsOnBoot", "1")));
  // c12
  items.push_back(Row({"t12", "c12", "y12"}, "opencglog", "closecglog", "登录后创建成功登录报告功能设置",
                      First("登录后创建成功登录报告", "建议:关闭创建报告", kTicked, kIconRed),
                      Second("禁止登录后创建成功登录报告"),
                      TextIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)", "ReportBootOk", "0")));
  // c35
  items.push_back(Row({"t35", "c35", "y35"}, "yhntfsxo", "yhntfsxc", "优化 NTFS 性能",
                      First("禁用更新最近访问日期标记,优化NTFS性能", "建议:优化提高性能", kTicked, kIconRed),
                      Second("禁用更新最近访问日期标记，优化NTFS性能"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem)", "NtfsDisableLastAccessUpdate", 1)));
  // c31
  items.push_back(Row({"t31", "c31", "y31"}, "genxcqo", "genxcqc", "安装更新后自动重启",
                      First("安装更新后自动重启", "建议:关闭", kTicked, kIconRed),
                      Second("安装更新后禁止自动重启"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate\AU)", "NoAutoRebootWithLoggedOnUsers", 1)));
  // c33
  items.push_back(Row({"t33", "c33", "y33"}, "lanpinaco", "lanpinacc", "USB设备探测间隔",
                      First("加大USB设备探测间隔", "建议:优化", kTicked, kIconRed),
                      Second("加大USB设备探测间隔"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{36FC9E60-C465-11CF-8056-444553540000}\0000)", "IdleEnable", 1)));
  // c36
  items.push_back(Row({"t36", "c36", "y36"}, "xtshibaio", "xtshibaic", "“系统失败”选项",
                      First("调节“系统失败”选项", "建议:优化", kTicked, kIconRed),
                      Second("调节“系统失败”选项"),
                      AllOf({
                          DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl)", "LogEvent", 0),
                          DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl)", "SendAlert", 0),
                          DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl)", "AutoReboot", 0),
                          DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl)", "CrashDumpEnabled", 0),
                      })));
  // c37
  items.push_back(Row({"t37", "c37", "y37"}, "szfzgno", "szfzgnc", "设置辅助功能相关项",
                      First("设置辅助功能相关项", "建议:优化", kTicked, kIconRed),
                      Second("设置辅助功能相关项"),
                      TextIs(R"(HKEY_CURRENT_USER\Control Panel\Accessibility\StickyKeys)", "Flags", "506")));
  // c38
  items.push_back(Row({"t38", "c38", "y38"}, "xtyudo", "xtyudc", "设置预读",
                      First("优化系统预读设置", "建议:优化此项可加快系统启动速度", kTicked, kIconRed),
                      Second("优化系统预读设置"),
                      AllOf({
                          DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management\PrefetchParameters)", "EnablePrefetcher", 2),
                          DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management\PrefetchParameters)", "EnableSuperfetch", 2),
                      })));
  // c15
  items.push_back(Row({"t15", "c15", "y15"}, "yhzyglqo", "yhzyglqc", "优化资源管理器显示",
                      First("在资源管理器中显示菜单", "建议:优化此项", kTicked, kIconRed),
                      Second("资源管理器中显示菜单"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "AlwaysShowMenu", 1)));
  // c39
  items.push_back(Row({"t39", "c39", "y39"}, "desktopieo", "desktopiec", "桌面IE图标",
                      First("桌面开启IE图标", "建议:为了方便浏览网络建议开启", kTicked, kIconRed),
                      Second("桌面开启IE图标", "已开启,建议保持现状"),
                      TextIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Desktop\NameSpace\{00000000-0000-0000-0000-100000000001})", "", "Internet Explorer")));
  // The icon's commands name C:\ paths, so only a system on drive C: is offered it.
  items.back().precondition = EnvIsNoCase("SystemDrive", "c:");
  // c40
  items.push_back(Row({"t40", "c40", "y40"}, "addyunxo", "addyunxc", "开始菜单显示运行",
                      First(R"(在开始菜单添加"运行"项目)", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                      Second(R"(在开始菜单添加"运行"项目)", "已添加,建议保持现状"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "Start_ShowRun", 1)));
  // c43
  items.push_back(Row({"t43", "c43", "y43"}, "zyglqpho", "zyglqphc", "资源管理器窗口最小化时显示完整路径",
                      First("资源管理器窗口最小化时显示完整路径", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                      Second("资源管理器窗口最小化时显示完整路径"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\CabinetState)", "FullPath", 1)));
  // c44
  items.push_back(Row({"t44", "c44", "y44"}, "zysbxxo", "zysbxxc", "在设备管理器中显示详细设备设置",
                      First("在设备管理器中显示详细设备设置", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                      Second("在设备管理器中显示详细设备设置", "已添加,建议保持现状"),
                      TextIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Environment)", "DEVMGR_SHOW_DETAILS", "1")));
  // c49
  items.push_back(Row({"t49", "c49", "y49"}, "sjfao", "sjfac", "视觉效果设置方案",
                      First("视觉效果优化方案", "建议:为您提供的一份适中的视觉优化方案，建议优化", kTicked, kIconRed),
                      Second("视觉效果优化方案", "已添加,建议保持现状"),
                      DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\VisualEffects\ComboBoxAnimation)", "DefaultValue", 0)));
  // c5
  items.push_back(Row({"t5", "c5", "y5"}, "openkjfs", "closekjfs", R"(发送桌面快捷方式显示"快捷方式"字样设置)",
                      First(R"(发送桌面快捷方式显示"快捷方式"字样已开启)", "建议:为了美观,可以关闭", kTicked, kIconRed),
                      Second(R"(发送桌面快捷方式显示"快捷方式"字样已关闭)", R"(已优化,发送桌面快捷方式将不显示"快捷方式"字样)"),
                      BinaryHexIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)", "Link", "00000000")));
  // Only the system's own marker 15 00 00 00 is offered; other contents are left alone.
  items.back().firstListWhen =
      BinaryHexIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer)", "Link", "15000000");
  // c72
  items.push_back(Row({"t72", "c72", "y72"}, "kjfsjtouo", "kjfsjtouc", R"(发送桌面快捷方式显示"快捷方式"字样设置)",
                      First("取消桌面快捷方式小箭头", "建议:为了美观,可以关闭", kTicked, kIconRed),
                      Second("取消桌面快捷方式小箭头", "已优化,请根据个人喜好设置"),
                      ValueExists(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Icons)", "29")));
  // c32
  items.push_back(Row({"t32", "c32", "y32"}, "zzkjfso", "zzkjfsc", "追踪损坏的快捷链接",
                      First("禁用追踪损坏的快捷方式链接", "建议:优化此项", kTicked, kIconRed),
                      Second("禁用追踪损坏的快捷链接"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)", "NoResolveTrack", 1)));
  // c8
  items.push_back(Row({"t8", "c8", "y8"}, "yylycrwl", "yylnoycrwl", "语言栏隐藏到任务拦设置",
                      First("语言栏隐藏到任务栏未开启", "建议:语言栏隐藏到任务栏更美观", kTicked, kIconRed),
                      Second("语言栏已设置隐藏到任务栏"),
                      // A missing ExtraIconsOnMinimized reads as 0, so that side holds on a clean system.
                      AnyOf({
                          DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\MSUTB)", "ShowDeskBand", 1),
                          DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar)", "ExtraIconsOnMinimized", 0),
                      })));
  // c9
  items.push_back(Row({"t9", "c9", "y9"}, "openhelpa", "closehelpa", "语言栏上的帮助按钮设置",
                      First("语言栏上显示帮助按钮", "建议:隐藏帮助按钮更美观", kTicked, kIconRed),
                      Second("语言栏上的帮助按钮已隐藏"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\CTF\LangBar\ItemState\{ED9D5450-EBE6-4255-8289-F8A31E687228})", "DemoteLevel", 3)));
  // c41
  items.push_back(Row({"t41", "c41", "y41"}, "czzxicoo", "czzxicoc", "操作中心托盘图标",
                      First("隐藏“操作中心”托盘图标", "建议:为了美观，建议优化", kTicked, kIconRed),
                      Second("隐藏“操作中心”托盘图标"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)", "HideSCAHealth", 1)));
  // c11
  items.push_back(Row({"t11", "c11", "y11"}, "openssoft", "closessoft", "高亮显示新安装的程序设置",
                      First("在开始菜单高亮显示新安装的程序", "建议:请根据个人喜好设置", kTicked, kIconRed),
                      Second("在开始菜单不高亮显示新安装的程序", "已关闭高亮显示,请根据个人喜好设置"),
                      DwordPresentIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "Start_NotifyNewApps", 0)));
  // c42
  items.push_back(Row({"t42", "c42", "y42"}, "jianrozso", "jianrozsc", "关闭程序兼容性助手",
                      First("关闭程序兼容性助手", "建议:这个兼容提示没发现有什么大的用处,建议优化", kTicked, kIconRed),
                      Second("关闭程序兼容性助手"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\AppCompat)", "DisablePCA", 1)));
  // c34
  items.push_back(Row({"t34", "c34", "y34"}, "wmpyhk", "wmpyhg", "WMP时协议窗口",
                      First("跳过首次打开WMP时出现协议窗口", "建议:优化", kTicked, kIconRed),
                      Second("跳过首次打开WMP时出现协议窗口"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\WindowsMediaPlayer)", "GroupPrivacyAcceptance", 1)));
  // c45
  items.push_back(Row({"t45", "c45", "y45"}, "txhdnilo", "txhdnilc", "检测到通信活动",
                      First("当检测到音频活动时让用户选择", "建议:优化", kTicked, kIconRed),
                      Second("当检测到音频活动时让用户选择"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Multimedia\Audio)", "UserDuckingPreference", 3)));
  // c10
  items.push_back(Row({"t10", "c10", "y10"}, "openico", "closeico", "图标缓存设置",
                      First("系统图标缓存未设置", "建议:设置缓存提高性能", kTicked, kIconRed),
                      Second("系统图标缓存已设置"),
                      TextIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer)", "Max Cached Icons", "2000")));
  // c6
  items.push_back(Row({"t6", "c6", "y6"}, "opencdsd", "closecdsd", "菜单显示速度设置",
                      First("加快菜单显示速度未优化", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                      Second("加快菜单显示速度已设置"),
                      TextIs(R"(HKEY_CURRENT_USER\Control Panel\desktop)", "MenuShowDelay", "0")));
  // c46
  items.push_back(Row({"t46", "c46", "y46"}, "sltsdo", "sltsdc", "加快Windows 7任务栏预览缩略图的弹出速度",
                      First("加快任务栏预览缩略图的弹出速度", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                      Second("加快任务栏预览缩略图的弹出速度"),
                      TextIs(R"(HKEY_CURRENT_USER\Control Panel\Mouse)", "MouseHoverTime", "10")));
  // c47
  items.push_back(Row({"t47", "c47", "y47"}, "jkspsdo", "jkspsdc", "加快Aero peek显示速度",
                      First("加快Aero peek显示速度", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                      Second("加快Aero peek显示速度"),
                      DwordPresentIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "DesktopLivePreviewHoverTime", 0)));
  // c48
  items.push_back(Row({"t48", "c48", "y48"}, "jkasapo", "jkasapc", "加快Aero Snap显示速度",
                      First("加快Aero Snap显示速度", "建议:优化此项可提高显示速度", kTicked, kIconRed),
                      Second("加快Aero Snap显示速度"),
                      DwordPresentIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "ExtendedUIHoverTime", 0)));
  // c50
  items.push_back(Row({"t50", "c50", "y50"}, "xtzdgxo", "xtzdgxc", "系统自动更新",
                      First("系统自动更新已开启", "建议:不使用自动更新,建议关闭", kTicked, kIconRed),
                      Second("系统自动更新已关闭"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)", "AUOptions", 1)));
  // c51
  items.push_back(Row({"t51", "c51", "y51"}, "allusergxo", "allusergxc", "允许所有用户在此计算机更新",
                      First("允许所有用户在此计算机更新", "建议:优化", kTicked, kIconRed),
                      Second("允许所有用户在此计算机更新"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)", "ElevateNonAdmins", 1)));
  // c52
  items.push_back(Row({"t52", "c52", "y52"}, "gbtjgxo", "gbtjgxc", "关闭推荐更新",
                      First("关闭系统推荐的更新", "建议:推荐的大部分是一些毫无意义的补丁建议优化", kTicked, kIconRed),
                      Second("关闭系统推荐的更新"),
                      DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update)", "IncludeRecommendedUpdates", 0)));
  // c53
  items.push_back(Row({"t53", "c53", "y53"}, "winstimo", "winstimc", "优化网络WINS名查询时间",
                      First("优化网络WINS名查询时间", "建议:优化此项可增强网络数据传输能力提高网速", kTicked, kIconRed),
                      Second("优化网络WINS名查询时间"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\NetBT\Parameters)", "NameSrvQueryTimeout", 3000)));
  // c54
  items.push_back(Row({"t54", "c54", "y54"}, "netwcano", "netwcanc", "优化网络参数设置，提高网络连接稳定",
                      First("优化网络参数设置", "建议:优化此项可提高网络连接的稳定性", kTicked, kIconRed),
                      Second("优化网络参数设置"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\LanmanWorkstation\Parameters)", "MaxThreads", 30)));
  // c55
  items.push_back(Row({"t55", "c55", "y55"}, "wanglzfo", "wanglzfc", "优化网络快速转发机制",
                      First("优化网络快速转发机制", "建议:优化此项可提高上网速度", kTicked, kIconRed),
                      Second("优化网络快速转发机制"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)", "SackOpts", 1)));
  // c56
  items.push_back(Row({"t56", "c56", "y56"}, "bwsmo", "bwsmc", "优化网络参数设置，提高网络连接稳定",
                      First("优化分组报文寿命", "建议:优化此项可提高上网速度", kTicked, kIconRed),
                      Second("优化默认分组报文寿命"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)", "DefaultTTL", 64)));
  // c57
  items.push_back(Row({"t57", "c57", "y57"}, "zdtchdo", "zdtchdc", "启用最大单元大小自动探测、黑洞路由器探测",
                      First("启用最大单元大小自动探测、黑洞路由器探测", "建议:优化此项可提高上网速度", kTicked, kIconRed),
                      Second("启用最大单元大小自动探测、黑洞路由器探测"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)", "EnablePMTUDiscovery", 1)));
  // c58
  items.push_back(Row({"t58", "c58", "y58"}, "cshudyo", "cshudyc", "启用传输单元缓冲区自动调整",
                      First("启用传输单元缓冲区自动调整", "建议:优化此项可提高网络传输速度", kTicked, kIconRed),
                      Second("启用传输单元缓冲区自动调整"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)", "Tcp1323Opts", 1)));
  // c59
  items.push_back(Row({"t59", "c59", "y59"}, "bhljyouo", "bhljyouc", "优化拨号连接",
                      First("优化拨号连接", "建议:优化此项可避免断网的情况下弹出拨号连接", kTicked, kIconRed),
                      Second("优化拨号连接"),
                      DwordPresentIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)", "EnableAutodial", 0)));
  // xpc21
  items.push_back(Row({"xpt21", "xpc21", "xpy21"}, "xpkqwkclqo", "xpkqwkclqc", "开启网卡处理器",
                      First("开启网卡处理器", "建议:优化", kTicked, kIconRed),
                      Second("开启网卡处理器"),
                      DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\services\Tcpip\Parameters)", "DisableTaskOffload", 0)));
  // c60
  items.push_back(Row({"t60", "c60", "y60"}, "notepado", "notepadc", "设置记事本",
                      First("设置记事本自动换行及显示状态栏", "建议:为了使用的便捷建议优化", kTicked, kIconRed),
                      Second("设置记事本自动换行及显示状态栏"),
                      AllOf({
                          DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\NotePad)", "fwrap", 1),
                          DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\NotePad)", "StatusBar", 1),
                      })));
  // c61
  items.push_back(Row({"t61", "c61", "y61"}, "winraryo", "winraryc", "WinRAR",
                      First(R"(去掉WinRAR右键菜单中的"压缩...并 E-Mail")", "建议:这个用途较少,建议优化", kTicked, kIconRed),
                      Second(R"(去掉WinRAR右键菜单中的"压缩...并 E-Mail")"),
                      DwordPresentIs(R"(HKEY_CURRENT_USER\SOFTWARE\WinRAR\Setup\MenuItems)", "EmailArc", 0)));
  items.back().precondition = KeyExists(R"(HKEY_CURRENT_USER\SOFTWARE\WinRAR)");
  // c62
  items.push_back(Row({"t62", "c62", "y62"}, "ieteno", "ietenc", "IE线程下载",
                      First("让IE可以10线程下载", "建议:优化此项可提高IE下载速度", kTicked, kIconRed),
                      Second("让IE可以10线程下载"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)", "MaxConnectionsPer1_0Server", 10)));
  // c63
  items.push_back(Row({"t63", "c63", "y63"}, "iexiazfo", "iexiazfc", "IE下载窗口",
                      First("让IE下载窗口下载完成后自动关闭", "建议:请根据个人喜好设置", kTicked, kIconRed),
                      Second("IE下载窗口下载完成后自动关闭", "已优化,请根据个人喜好设置"),
                      TextIsNoCase(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "NotifyDownloadComplete", "no")));
  // c64
  items.push_back(Row({"t64", "c64", "y64"}, "ieerro", "ieerrc", "IE显示网页脚本错误",
                      First("禁止IE显示网页脚本错误", "建议:这个意义不大,建议优化", kTicked, kIconRed),
                      Second("禁止IE显示网页脚本错误"),
                      AllOf({
                          TextIsNoCase(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "DisableScriptDebuggerIE", "yes"),
                          TextIsNoCase(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "Friendly http errors", "no"),
                          TextIsNoCase(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "Error Dlg Displayed On Every Error", "no"),
                      })));
  // c65
  items.push_back(Row({"t65", "c65", "y65"}, "iemoreno", "iemorenc", "检查 Internet Explorer 是否为默认浏览器",
                      First("不检查Internet Explorer是否为默认浏览器", "建议:请根据个人喜好设置", kTicked, kIconRed),
                      Second("不检查Internet Explorer是否为默认浏览器"),
                      TextIsNoCase(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "Check_Associations", "no")));
  // c66
  items.push_back(Row({"t66", "c66", "y66"}, "ieautopo", "ieautopc", "IE自动更新",
                      First("关闭IE自动更新", "建议:优化", kTicked, kIconRed),
                      Second("关闭IE自动更新"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "NoUpdateCheck", 1)));
  // c67
  items.push_back(Row({"t67", "c67", "y67"}, "iecuowubgo", "iecuowubgc", "IE自动更新",
                      First("禁用IE浏览器错误报告", "建议:优化", kTicked, kIconRed),
                      Second("禁用IE浏览器错误报告"),
                      DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\PCHealth\ErrorReporting)", "DoReport", 0)));
  // c68
  items.push_back(Row({"t68", "c68", "y68"}, "iexxkdko", "iexxkdkc", "IE打卡方式",
                      First("让IE始终在新选项卡中打开弹出窗口", "建议:优化", kTicked, kIconRed),
                      Second("让IE始终在新选项卡中打开弹出窗口"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\TabbedBrowsing)", "PopupsUseNewWindow", 2)));
  // c69
  items.push_back(Row({"t69", "c69", "y69"}, "ielocko", "ielockc", "锁定 IE 工具栏",
                      First("锁定IE工具栏", "建议:优化", kTicked, kIconRed),
                      Second("锁定IE工具栏"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Toolbar)", "Locked", 1)));
  // c70
  items.push_back(Row({"t70", "c70", "y70"}, "autocomo", "autocomc", "快捷键自动补齐域名",
                      First("IE 地址栏Ctrl+Enter快捷键自动补齐.com域名", "建议:优化", kTicked, kIconRed),
                      Second("IE 地址栏Ctrl+Enter快捷键自动补齐.com域名"),
                      TextIsNoCase(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Toolbar\QuickComplete)", "QuickComplete", kQuickCompleteTemplate)));
  // c200
  items.push_back(Row({"t200", "c200", "y200"}, "ieszxdo", "ieszxdc", "IE设置向导",
                      First("跳过IE设置向导", "建议:优化", kTicked, kIconRed),
                      Second("跳过IE设置向导"),
                      AllOf({
                          DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "RunOnceHasShown", 1),
                          DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "RunOnceComplete", 1),
                          DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main)", "DisableFirstRunCustomize", 1),
                      })));
  // Internet Explorer 6 has no such wizard; a missing "IE" reads as "" and so takes part.
  items.back().precondition =
      Not(TextIs(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Version Vector)", "IE", "6.0000"));
  // c79
  items.push_back(Row({"t79", "c79", "y79"}, "iebaiduggo", "iebaiduggc", "搜索",
                      First("添加百度和谷歌搜索到IE搜索栏", "建议:为了搜索的便捷建议优化", kUnticked, kIconGreen),
                      Second("添加百度和谷歌搜索到IE搜索栏", "已优化,请根据个人喜好设置"),
                      KeyExists(R"(HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\SearchScopes\{B2D17A31-2642-4D03-9D1F-ABD3BE1DCC4E})")));
  // c71
  items.push_back(Row({"t71", "c71", "y71"}, "yuancmso", "yuancmsc", "远程连接",
                      First("禁止用户远程连接到这台计算机[针对微软的远程]", "建议:根据个人需求进行设置,如果不使用建议优化", kUnticked, kIconGreen),
                      Second("禁止用户远程连接到这台计算机[针对微软的远程]", "已禁止,根据个人需求进行设置"),
                      DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Remote Assistance)", "fAllowToGetHelp", 0)));
  // c73
  items.push_back(Row({"t73", "c73", "y73"}, "yjcmdo", "yjcmdc", "右键菜单设置",
                      First("右键添加CMD快速通道", "建议:为了使用的便捷,建议添加", kTicked, kIconGreen),
                      Second("右键添加CMD快速通道", "已添加,根据个人喜好进行设置"),
                      KeyExists(R"(HKEY_CLASSES_ROOT\folder\shell\cmd)")));
  // c74
  items.push_back(Row({"t74", "c74", "y74"}, "yjtjjsbo", "yjtjjsbc", "右键菜单设置",
                      First("右键菜单添加记事本打开项", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                      Second("右键菜单添加记事本打开项", "已添加,根据个人喜好进行设置"),
                      KeyExists(R"(HKEY_CLASSES_ROOT\*\shell\Notepad)")));
  // c75
  items.push_back(Row({"t75", "c75", "y75"}, "glyquano", "glyquanc", "",
                      First("右键菜单添加管理员取得所有权", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                      Second("右键菜单添加管理员取得所有权", "已添加,根据个人喜好进行设置"),
                      AllOf({
                          KeyExists(R"(HKEY_CLASSES_ROOT\*\shell\runas)"),
                          KeyExists(R"(HKEY_CLASSES_ROOT\exefile\shell\runas2)"),
                          KeyExists(R"(HKEY_CLASSES_ROOT\Directory\shell\runas)"),
                      })));
  // c76
  items.push_back(Row({"t76", "c76", "y76"}, "sdmso", "sdmsc", "右键菜单设置",
                      First("计算机右键菜单添加上帝模式", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                      Second("计算机右键菜单添加上帝模式", "已添加,根据个人喜好进行设置"),
                      KeyExists(R"(HKEY_CLASSES_ROOT\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\shell\上帝模式)")));
  // c77
  items.push_back(Row({"t77", "c77", "y77"}, "dllrego", "dllregc", "右键菜单设置",
                      First("为DLL文件右键加上(反)注册菜单", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                      Second("为DLL文件右键加上(反)注册菜单", "已添加,根据个人喜好进行设置"),
                      KeyExists(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\RegServer)")));
  // c78
  items.push_back(Row({"t78", "c78", "y78"}, "wjxhzxzo", "wjxhzxzc", "右键菜单设置",
                      First("为文件属性添加文件哈希值选项", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                      Second("为文件属性添加文件哈希值选项", "已添加,根据个人喜好进行设置"),
                      AllOf({
                          KeyExists(R"(HKEY_CURRENT_USER\Software\HashTab)"),
                          WindirFileExists(R"(\system32\HashTab32.dll)"),
                      })));
  // c80
  items.push_back(Row({"t80", "c80", "y80"}, "xiansxo", "xiansxc", "任务栏时间设置",
                      First("在任务栏时间处显示星期几", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                      Second("在任务栏时间处显示星期几", "已优化,根据个人喜好进行设置"),
                      TextIsNoCase(R"(HKEY_CURRENT_USER\Control Panel\International)", "sShortDate", "yyyy/M/d dddd")));
  // vac2
  items.push_back(Row({"vat2", "vac2", "vay2"}, "vrwlmshbo", "vrwlmshbc", "任务栏按钮",
                      First("当任务栏占满时任务栏窗体按钮合并", "建议:根据个人需求进行设置", kTicked, kIconGreen),
                      Second("当任务栏占满时任务栏窗体按钮合并", "已优化,根据个人喜好进行设置"),
                      DwordIs(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "TaskbarGlomLevel", 1)));
  // c82
  items.push_back(Row({"t82", "c82", "y82"}, "spyl", "spylx", "视频预览",
                      First("禁止视频预览", "建议:优化此项可提高系统性能", kTicked, kIconGreen),
                      Second("禁止视频预览"),
                      AllOf({
                          KeyAbsent(R"(HKEY_CLASSES_ROOT\.avi\ShellEx)"),
                          KeyAbsent(R"(HKEY_CLASSES_ROOT\.asf\ShellEx)"),
                          KeyAbsent(R"(HKEY_CLASSES_ROOT\.mpeg\ShellEx)"),
                          KeyAbsent(R"(HKEY_CLASSES_ROOT\.mpg\ShellEx)"),
                          KeyAbsent(R"(HKEY_CLASSES_ROOT\.wmv\ShellEx)"),
                      })));
  // c81
  items.push_back(Row({"t81", "c81", "y81"}, "icpkljo", "icpkljc", "ICP$的远程默认共享和进程间通讯IPC$的空连接",
                      First("禁止ICP$的远程默认共享和进程间通讯IPC$的空连接", "建议:非局域网建议优化此项", kUnticked, kIconGreen),
                      Second("禁止ICP$的远程默认共享和进程间通讯IPC$的空连接"),
                      AllOf({
                          DwordPresentIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\LanmanServer\Parameters)", "AutoShareServer", 0),
                          DwordIs(R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Lsa)", "restrictanonymous", 1),
                      })));
  // c20031
  items.push_back(Row({"t20031", "c20031", "y20031"}, "kjinzhigjtiso", "kjinzhigjtisc", "",
                      First("禁止关机时提示用户选择关机方式", "建议:优化", kTicked, kIconGreen),
                      Second("禁止关机时提示用户选择关机方式", "建议:根据个人需求进行设置"),
                      AllOf({
                          DwordPresentIs(R"(HKEY_LOCAL_MACHINE\Software\Policies\Microsoft\Windows NT\Reliability)", "ShutdownReasonUI", 0),
                          DwordPresentIs(R"(HKEY_LOCAL_MACHINE\Software\Policies\Microsoft\Windows NT\Reliability)", "ShutdownReasonOn", 0),
                      })));
  items.back().precondition = EditionIn({"WinServer2008", "WinServer2008R2"});
  // c20032
  items.push_back(Row({"t20032", "c20032", "y20032"}, "kyffgjtso", "kyffgjtsc", "",
                      First("禁止因非法关机进入系统时提示用户选择原因", "建议:优化", kTicked, kIconGreen),
                      Second("禁止因非法关机进入系统时提示用户选择原因", "建议:根据个人需求进行设置"),
                      DwordIs(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\system)", "disablecad", 1)));
  return items;
}

// The second list orders a few items differently from the first.
std::vector<std::string> VistaSecondPassOrder() {
  return {"c13", "vac1", "c21", "c17", "c22", "c14", "c23", "c16", "c24", "c18", "c19", "c20",
          "c25", "c3", "c4", "c1", "c2", "c26", "c27", "c28", "c29", "c81", "c30", "c7", "c12",
          "c35", "c36", "c37", "c38", "c31", "c33", "c15", "c39", "c43", "c40", "c44", "c49",
          "c5", "c72", "c32", "c8", "c41", "c9", "c11", "c42", "c34", "c45", "c10", "c6", "c46",
          "c47", "c48", "c50", "c51", "c52", "c53", "c54", "c55", "c56", "c57", "c58", "c59",
          "xpc21", "c60", "c61", "c62", "c63", "c64", "c65", "c66", "c67", "c68", "c69", "c70",
          "c200", "c79", "c71", "c73", "c74", "c75", "c76", "c77", "c78", "c80", "vac2", "c82",
          "c20031", "c20032"};
}

std::vector<ProgressStep> VistaProgressSteps() {
  return {
      {false, "vac1", 0}, {false, "c28", 5},
      {true, "c3", 60},   {true, "c7", 70},  {true, "c43", 80},
      {true, "c45", 90},  {true, "c56", 95},
  };
}
// clang-format on

}  // namespace

const TweakCatalogue& VistaCatalogue() {
  static const TweakCatalogue catalogue{VistaItems(), VistaSecondPassOrder(),
                                        VistaProgressSteps()};
  return catalogue;
}

const std::vector<TweakItem>& VistaTweakCatalogue() { return VistaCatalogue().items; }
