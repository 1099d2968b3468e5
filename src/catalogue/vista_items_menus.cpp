// The Vista-family registry items of remote access, context menus, taskbar,
// sharing and shut-down reasons: one block per item, in the order of the scan's
// first list, holding its names, texts, tick, icon, precondition, test,
// optimise list and revert list.
// Numbered keys of an item are local constants k1, k2, ...
#include "catalogue/vista_items_menus.h"

#include "catalogue/item_declaration.h"

// clang-format off
void VistaMenuItems(std::vector<TweakItem>& items) {
  using namespace cat;
  {  // c71
    // k1 and k2 hold the same fAllowToGetHelp, k1 under CurrentControlSet and k2 under
    // ControlSet001; both lists write both, and the test reads only k1.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Remote Assistance)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Control\Remote Assistance)";
    // On k3 the optimise writes RemoteRegAccess 1, and the revert removes it instead of writing 0.
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\SecurePipeServers\winreg)";
    // kUnticked leaves this item unticked in the first list, unlike the ticked items of the
    // desktop file.
    items.push_back(Row({"t71", "c71", "y71"}, "yuancmso", "yuancmsc", "远程连接",
                        First("禁止用户远程连接到这台计算机[针对微软的远程]", "建议:根据个人需求进行设置,如果不使用建议优化", kUnticked, kIconGreen),
                        Second("禁止用户远程连接到这台计算机[针对微软的远程]", "已禁止,根据个人需求进行设置"),
                        DwordPresentIs(k1, "fAllowToGetHelp", 0),
                        Optimise({Dword(k1, "fAllowToGetHelp", 0), Dword(k2, "fAllowToGetHelp", 0), Dword(k3, "RemoteRegAccess", 1)}),
                        Revert({Dword(k1, "fAllowToGetHelp", 1), Dword(k2, "fAllowToGetHelp", 1), Removed(k3, "RemoteRegAccess")})));
  }
  {  // c73
    // The test only checks that k1 exists. The optimise writes its display text and, on k2, the
    // command line in which %1 is the clicked folder.
    const std::string k1 = R"(HKEY_CLASSES_ROOT\folder\shell\cmd)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\folder\shell\cmd\command)";
    items.push_back(Row({"t73", "c73", "y73"}, "yjcmdo", "yjcmdc", "右键菜单设置",
                        First("右键添加CMD快速通道", "建议:为了使用的便捷,建议添加", kTicked, kIconGreen),
                        Second("右键添加CMD快速通道", "已添加,根据个人喜好进行设置"),
                        KeyExists(k1),
                        Optimise({Sz(k1, "", "CMD快速通道(&Y)"), Sz(k2, "", "cmd.exe /k cd %1")}),
                        Revert({KeyRemoved(k1)})));
  }
  {  // c74
    // The * class applies to every file type, so this verb appears on all files, with notepad
    // given the clicked file as %1.
    const std::string k1 = R"(HKEY_CLASSES_ROOT\*\shell\Notepad)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\*\shell\Notepad\Command)";
    items.push_back(Row({"t74", "c74", "y74"}, "yjtjjsbo", "yjtjjsbc", "右键菜单设置",
                        First("右键菜单添加记事本打开项", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                        Second("右键菜单添加记事本打开项", "已添加,根据个人喜好进行设置"),
                        KeyExists(k1),
                        Optimise({Sz(k1, "", "用记事本打开(&N)"), Sz(k2, "", "notepad %1")}),
                        Revert({KeyRemoved(k1)})));
  }
  {  // c75
    // Three verbs are added, each with a command subkey: runas on every file (k1), runas2 on
    // executables (k3) and runas on directories (k5).
    const std::string k1 = R"(HKEY_CLASSES_ROOT\*\shell\runas)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\*\shell\runas\command)";
    const std::string k3 = R"(HKEY_CLASSES_ROOT\exefile\shell\runas2)";
    const std::string k4 = R"(HKEY_CLASSES_ROOT\exefile\shell\runas2\command)";
    const std::string k5 = R"(HKEY_CLASSES_ROOT\Directory\shell\runas)";
    const std::string k6 = R"(HKEY_CLASSES_ROOT\Directory\shell\runas\command)";
    // take runs takeown and then icacls on one item; && makes icacls run only if takeown
    // succeeded.
    const std::string take = R"(cmd.exe /c takeown /f "%1" && icacls "%1" /grant administrators:F)";
    // takeTree adds /r /d y to takeown and /t to icacls so that a directory is handled
    // recursively; only the Directory verb uses it.
    const std::string takeTree = R"(cmd.exe /c takeown /f "%1" /r /d y && icacls "%1" /grant administrators:F /t)";
    // The test needs all three verb keys, so a partly present set counts as not applied. Each
    // command key gets its command both as the default and as IsolatedCommand, and the revert
    // removes the three verb keys.
    items.push_back(Row({"t75", "c75", "y75"}, "glyquano", "glyquanc", "",
                        First("右键菜单添加管理员取得所有权", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                        Second("右键菜单添加管理员取得所有权", "已添加,根据个人喜好进行设置"),
                        AllOf({
                            KeyExists(k1),
                            KeyExists(k3),
                            KeyExists(k5),
                        }),
                        Optimise({Sz(k1, "", "管理员取得所有权"), Sz(k2, "", take), Sz(k2, "IsolatedCommand", take),
                                  Sz(k3, "", "管理员取得所有权"), Sz(k3, "NoWorkingDirectory", ""),
                                  Sz(k4, "", take), Sz(k4, "IsolatedCommand", take),
                                  Sz(k5, "", "管理员取得所有权"), Sz(k5, "NoWorkingDirectory", ""),
                                  Sz(k6, "", takeTree), Sz(k6, "IsolatedCommand", takeTree)}),
                        Revert({KeyRemoved(k1), KeyRemoved(k3), KeyRemoved(k5)})));
  }
  {  // c76
    // k1 adds a verb under the CLSID's shell key; its command subkey k2 gets the only ExpandSz
    // write in either file.
    const std::string k1 = R"(HKEY_CLASSES_ROOT\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\shell\上帝模式)";
    const std::string k2 = R"(HKEY_CLASSES_ROOT\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\shell\上帝模式\command)";
    items.push_back(Row({"t76", "c76", "y76"}, "sdmso", "sdmsc", "右键菜单设置",
                        First("计算机右键菜单添加上帝模式", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                        Second("计算机右键菜单添加上帝模式", "已添加,根据个人喜好进行设置"),
                        KeyExists(k1),
                        Optimise({Sz(k1, "", "上帝模式"), ExpandSz(k2, "", "explorer shell:::{ED7BA470-8E54-465E-825C-99712043E01C}")}),
                        Revert({KeyRemoved(k1)})));
  }
  {  // c77
    // Both verbs go under the machine's Classes\dllfile key; the test checks only the register
    // verb k1, while the revert removes both k1 and k3.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\RegServer)";
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\RegServer\command)";
    const std::string k3 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\UnregRegServer)";
    const std::string k4 = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\UnregRegServer\command)";
    // regsvr32 is given the file as a quoted "%1", so paths with spaces stay one argument; the
    // unregister verb adds /u.
    items.push_back(Row({"t77", "c77", "y77"}, "dllrego", "dllregc", "右键菜单设置",
                        First("为DLL文件右键加上(反)注册菜单", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                        Second("为DLL文件右键加上(反)注册菜单", "已添加,根据个人喜好进行设置"),
                        KeyExists(k1),
                        Optimise({Sz(k1, "", "注册 Dll"), Sz(k2, "", R"(regsvr32.exe "%1")"),
                                  Sz(k3, "", "反注册 Dll"), Sz(k4, "", R"(regsvr32.exe /u "%1")")}),
                        Revert({KeyRemoved(k1), KeyRemoved(k3)})));
  }
  {  // c78: the extension must match the shell that loads it: the x64 build on
     // 64-bit Windows, registered by the native regsvr32
    const std::string extension = R"(\system32\HashTab32.dll)";  // under the Windows folder
    // settings is both half of the test and the root of the Algorithms subkeys the optimise
    // writes; the revert removes it with KeyRemoved.
    const std::string settings = R"(HKEY_CURRENT_USER\Software\HashTab)";
    // What the extension's registration writes, and its unregistration removes.
    const std::vector<ToolPlace> registration = {
        KeyTreeOf(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID\{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73})"),
        KeyTreeOf(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\*\shellex\PropertySheetHandlers\HashTab)"),
        ValueOf(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Shell Extensions\Approved)",
                "{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}")};
    // The test needs both the settings key and the DLL under the Windows folder. The optimise
    // writes the payload matching the bitness first, so the file exists when regsvr32 /s registers
    // it with its exit code checked. The registration list names what that run changes, and MD5
    // and SHA-1 are enabled last.
    items.push_back(Row({"t78", "c78", "y78"}, "wjxhzxzo", "wjxhzxzc", "右键菜单设置",
                        First("为文件属性添加文件哈希值选项", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                        Second("为文件属性添加文件哈希值选项", "已添加,根据个人喜好进行设置"),
                        AllOf({
                            KeyExists(settings),
                            WindirFileExists(extension),
                        }),
                        Optimise({On32Bit(PayloadOrStop("mdha", "xhzx", extension)),
                                  On64Bit(PayloadOrStop("mdha", "xhzx64", extension)),
                                  Changing(registration, SystemTool("regsvr32.exe", "/s", extension,
                                                                    ExitCode::Checked)),
                                  Dword(settings + R"(\Algorithms\MD5)", "Enabled", 1),
                                  Dword(settings + R"(\Algorithms\SHA-1)", "Enabled", 1)}),
                        // Unregistration is waited for, so that the file is free to be
                        // deleted; it fails harmlessly when the extension was never registered.
                        Revert({Changing(registration, SystemTool("regsvr32.exe", "/U /s", extension,
                                                                  ExitCode::Ignored)),
                                KeyRemoved(settings),
                                WindowsFileDeleted(extension)})));
  }
  {  // c80
    // Both date formats are strings in the user's International key; the test reads only
    // sShortDate and compares it without regard to case.
    const std::string k = R"(HKEY_CURRENT_USER\Control Panel\International)";
    // The optimise appends " dddd" to both formats and the revert writes them back without it; for
    // example, sShortDate goes from yyyy/M/d to yyyy/M/d dddd.
    items.push_back(Row({"t80", "c80", "y80"}, "xiansxo", "xiansxc", "任务栏时间设置",
                        First("在任务栏时间处显示星期几", "建议:根据个人需求进行设置", kUnticked, kIconGreen),
                        Second("在任务栏时间处显示星期几", "已优化,根据个人喜好进行设置"),
                        TextIsNoCase(k, "sShortDate", "yyyy/M/d dddd"),
                        Optimise({Sz(k, "sLongDate", "yyyy'年'M'月' dddd"), Sz(k, "sShortDate", "yyyy/M/d dddd")}),
                        Revert({Sz(k, "sLongDate", "yyyy'年'M'月'"), Sz(k, "sShortDate", "yyyy/M/d")})));
  }
  {  // vac2
    // This item's ids use the va prefix rather than t/c/y, but its key is the same Advanced key as
    // the desktop items.
    const std::string k = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
    // TaskbarGlomLevel is 1 after the optimise and 0 after the revert; a missing value reads 0
    // under DwordIs, so it is treated like a reverted one.
    items.push_back(Row({"vat2", "vac2", "vay2"}, "vrwlmshbo", "vrwlmshbc", "任务栏按钮",
                        First("当任务栏占满时任务栏窗体按钮合并", "建议:根据个人需求进行设置", kTicked, kIconGreen),
                        Second("当任务栏占满时任务栏窗体按钮合并", "已优化,根据个人喜好进行设置"),
                        DwordIs(k, "TaskbarGlomLevel", 1),
                        Optimise({Dword(k, "TaskbarGlomLevel", 1)}),
                        Revert({Dword(k, "TaskbarGlomLevel", 0)})));
  }
  {  // c82: the optimise removes the preview handlers' parent keys, the revert
     // registers the handlers again
    const std::string k1 = R"(HKEY_CLASSES_ROOT\.avi\ShellEx)";
    // k1 to k5 are the ShellEx keys of five video extensions, and the test holds only when all
    // five are absent.
    const std::string k2 = R"(HKEY_CLASSES_ROOT\.asf\ShellEx)";
    const std::string k3 = R"(HKEY_CLASSES_ROOT\.mpeg\ShellEx)";
    const std::string k4 = R"(HKEY_CLASSES_ROOT\.mpg\ShellEx)";
    const std::string k5 = R"(HKEY_CLASSES_ROOT\.wmv\ShellEx)";
    // thumb and prop are subkey names placed under each ShellEx key on revert; video and mpeg are
    // the CLSIDs written as those subkeys' default values.
    const std::string thumb = "{BB2E617C-0920-11D1-9A0B-00C04FC2D6C1}";
    const std::string prop = "{e357fccd-a995-4576-b01f-234630154e96}";
    const std::string video = "{9DBD2C50-62AD-11D0-B806-00C04FD706EC}";
    const std::string mpeg = "{c5a40261-cd64-4ccf-84cb-c394da41d590}";
    // The revert does not rebuild the same set everywhere: .mpeg and .mpg get only the thumb
    // subkey pointing at mpeg, while .avi, .asf and .wmv get thumb and prop pointing at video.
    items.push_back(Row({"t82", "c82", "y82"}, "spyl", "spylx", "视频预览",
                        First("禁止视频预览", "建议:优化此项可提高系统性能", kTicked, kIconGreen),
                        Second("禁止视频预览"),
                        AllOf({
                            KeyAbsent(k1),
                            KeyAbsent(k2),
                            KeyAbsent(k3),
                            KeyAbsent(k4),
                            KeyAbsent(k5),
                        }),
                        Optimise({KeyRemoved(k1), KeyRemoved(k2), KeyRemoved(k3), KeyRemoved(k4), KeyRemoved(k5)}),
                        Revert({Sz(k1 + "\\" + thumb, "", video), Sz(k1 + "\\" + prop, "", video),
                                Sz(k2 + "\\" + thumb, "", video), Sz(k2 + "\\" + prop, "", video),
                                Sz(k3 + "\\" + thumb, "", mpeg), Sz(k4 + "\\" + thumb, "", mpeg),
                                Sz(k5 + "\\" + thumb, "", video), Sz(k5 + "\\" + prop, "", video)})));
  }
  {  // c81
    // k1 is the Lsa key; restrictanonymous is set to 1 and reverted to 0, not removed.
    const std::string k1 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Lsa)";
    // AutoShareServer on k2 is written as 0 and removed on revert. The test needs it present as 0
    // and, at the same time, restrictanonymous reading 1.
    const std::string k2 = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\LanmanServer\Parameters)";
    items.push_back(Row({"t81", "c81", "y81"}, "icpkljo", "icpkljc", "ICP$的远程默认共享和进程间通讯IPC$的空连接",
                        First("禁止ICP$的远程默认共享和进程间通讯IPC$的空连接", "建议:非局域网建议优化此项", kUnticked, kIconGreen),
                        Second("禁止ICP$的远程默认共享和进程间通讯IPC$的空连接"),
                        AllOf({
                            DwordPresentIs(k2, "AutoShareServer", 0),
                            DwordIs(k1, "restrictanonymous", 1),
                        }),
                        Optimise({Dword(k1, "restrictanonymous", 1), Dword(k2, "AutoShareServer", 0)}),
                        Revert({Dword(k1, "restrictanonymous", 0), Removed(k2, "AutoShareServer")})));
    // On the XP family the item is offered only on the WindowsXP edition; no precondition is set
    // for the Vista family here.
    items.back().onXp.precondition = EditionIn({"WindowsXP"});
  }
  {  // c20031
    // Both Reliability values must be present as 0 for the item to count as applied, and the
    // revert writes 1 to each.
    const std::string k = R"(HKEY_LOCAL_MACHINE\Software\Policies\Microsoft\Windows NT\Reliability)";
    items.push_back(Row({"t20031", "c20031", "y20031"}, "kjinzhigjtiso", "kjinzhigjtisc", "",
                        First("禁止关机时提示用户选择关机方式", "建议:优化", kTicked, kIconGreen),
                        Second("禁止关机时提示用户选择关机方式", "建议:根据个人需求进行设置"),
                        AllOf({
                            DwordPresentIs(k, "ShutdownReasonUI", 0),
                            DwordPresentIs(k, "ShutdownReasonOn", 0),
                        }),
                        Optimise({Dword(k, "ShutdownReasonUI", 0), Dword(k, "ShutdownReasonOn", 0)}),
                        Revert({Dword(k, "ShutdownReasonUI", 1), Dword(k, "ShutdownReasonOn", 1)})));
    // The item is limited to server editions: 2008 and 2008 R2 here, and 2003 and 2003 R2 on the
    // XP family.
    items.back().precondition = EditionIn({"WinServer2008", "WinServer2008R2"});
    items.back().onXp.precondition = EditionIn({"WinServer2003", "WinServer2003R2"});
  }
  {  // c20032
    // disablecad sits in the machine Policies\system key; the optimise writes 1 and the revert 0.
    const std::string k = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\system)";
    items.push_back(Row({"t20032", "c20032", "y20032"}, "kyffgjtso", "kyffgjtsc", "",
                        First("禁止因非法关机进入系统时提示用户选择原因", "建议:优化", kTicked, kIconGreen),
                        Second("禁止因非法关机进入系统时提示用户选择原因", "建议:根据个人需求进行设置"),
                        DwordIs(k, "disablecad", 1),
                        Optimise({Dword(k, "disablecad", 1)}),
                        Revert({Dword(k, "disablecad", 0)})));
  }
}
