/*
 * Keeps the main window's fixed layout as static tables: the four tab pages and every fixed
 * control with its page, kind, rectangle, caption, visibility and, for buttons, the command it
 * runs. Name and command lookups scan the control table in order. The two plan-box item lists are
 * built once from the plans each box offers. The window caption and the about page's link both use
 * the home page address.
 */
#include "app/form_layout.h"

#include "core/service_plans.h"

const char* const kHomePageAddress = "https://github.com/tavik-project/tavik";
// Built afresh on each call: the title, " - ", then the home page address.
std::string WindowCaption() {
  return std::string("Tavik 系统优化工具 For XP/03/08/2012/7/8/8.1/2016/10") + " - " +
         kHomePageAddress;
}
const wchar_t* const kFontFace = L"宋体";

const std::vector<PageSpec>& Pages() {
  // A page's position here is the index that FixedControl::page refers to, and each caption's
  // &-letter is that tab's Alt key.
  static const std::vector<PageSpec> pages = {
      {"TabSheet1", "注册表优化(&R)"},
      {"TabSheet2", "服务项优化(&S)"},
      {"TabSheet3", "启动项优化(&Q)"},
      {"TabSheet4", "关于软件(&G)"},
  };
  return pages;
}

// clang-format off
const std::vector<FixedControl>& FixedControls() {
  using K = FixedKind;
  using C = FixedCommand;
  // This order is the creation order. The command on a button is what ButtonOf maps back to that
  // button's name, so with two buttons on one command only the first is found.
  static const std::vector<FixedControl> controls = {
      // Registry tweaks.
      {"Label1", 0, K::Label, 2, 8, 615, 12, "智能扫描系统需要优化的注册表！", true},
      {"ProgressBar1", 0, K::ProgressBar, 0, 30, 617, 17, "", true},
      {"Button1", 0, K::Button, 630, 24, 83, 25, "扫描(&U)", true, C::ScanRegistry},
      {"scrlbx1", 0, K::ScrollList, 0, 59, 720, 366, "", true},
      {"Button4", 0, K::Button, 0, 432, 89, 25, "一键还原(&K)", true, C::RestoreRegistryDefaults},
      {"Button2", 0, K::Button, 456, 432, 75, 25, "全选(&A)", true, C::TickAllRegistry},
      {"Button3", 0, K::Button, 544, 432, 75, 25, "反选(&F)", true, C::InvertRegistryTicks},
      {"Button5", 0, K::Button, 630, 432, 89, 25, "一键优化(&Y)", true, C::OptimiseTickedRegistry},
      // Services.
      {"Label2", 1, K::Label, 2, 8, 615, 12, "智能扫描系统需要优化的服务！", true},
      {"ProgressBar2", 1, K::ProgressBar, 0, 30, 617, 17, "", true},
      {"Button6", 1, K::Button, 630, 24, 83, 25, "扫描(&U)", true, C::ScanServices},
      {"ScrollBox1", 1, K::ScrollList, 0, 59, 720, 366, "", true},
      {"Button8", 1, K::Button, 0, 432, 89, 25, "一键还原(&K)", true, C::RestoreServiceDefaults},
      {"Label8", 1, K::Label, 104, 440, 84, 12, "服务优化方案：", true},
      // ComboBox3 is created first so that it lies above ComboBox2 when shown.
      {"ComboBox3", 1, K::ComboBox, 192, 433, 169, 200, "", false},
      {"ComboBox2", 1, K::ComboBox, 192, 434, 169, 200, "", true},
      {"Button12", 1, K::Button, 368, 432, 75, 25, "执行(&X)", true, C::ApplyServicePlan},
      {"Button9", 1, K::Button, 456, 432, 75, 25, "全选(&A)", true, C::TickAllServices},
      {"Button10", 1, K::Button, 544, 432, 75, 25, "反选(&F)", true, C::InvertServiceTicks},
      {"Button7", 1, K::Button, 630, 432, 89, 25, "一键优化(&Y)", true, C::OptimiseTickedServices},
      // Start-up items: no bottom buttons, so the list is taller.
      {"Label3", 2, K::Label, 2, 8, 615, 12, "正在扫描系统的启动项！", true},
      {"ProgressBar3", 2, K::ProgressBar, 0, 30, 617, 17, "", true},
      {"Button11", 2, K::Button, 630, 24, 83, 25, "扫描(&U)", true, C::ScanStartup},
      {"ScrollBox2", 2, K::ScrollList, 0, 59, 720, 406, "", true},
      // About.
      {"GroupBox1", 3, K::GroupBox, 8, 8, 703, 210, "程序信息", true},
      {"Label4", 3, K::Label, 24, 36, 670, 12, "", true},
      {"Label5", 3, K::Label, 24, 64, 670, 12, "适用系统:Windows XP/2003/Vista/2008/7/2012/8/8.1", true},
      {"Label6", 3, K::Label, 24, 92, 670, 12, "用途:扫描并优化注册表设置、系统服务和启动项,每一项都可以还原为系统默认。", true},
      {"Label9", 3, K::Label, 24, 120, 670, 12, "提示:程序需要管理员权限运行;部分优化需重启后生效。", true},
      {"GroupBox2", 3, K::GroupBox, 8, 232, 703, 120, "程序主页", true},
      {"Label11", 3, K::Label, 24, 260, 670, 12, "程序主页与更新说明:", true},
      {"Label7", 3, K::Link, 24, 288, 400, 16, kHomePageAddress, true},  // tall enough for its underline
      {"Label12", 3, K::Label, 24, 316, 670, 12, "优化前请确认了解各项目的作用,可随时使用\"一键还原\"恢复默认。", true},
      // Outside the visible client area: a scratch list for the service scan.
      {"ComboBox1", kOnMainWindow, K::ComboBox, 552, 672, 41, 200, "", false},
  };
  return controls;
}
// clang-format on

const FixedControl* FindFixedControl(const std::string& name) {
  // Compares the text of the names, not the pointers; the first match in table order wins, and an
  // unknown name gives nullptr.
  for (const FixedControl& control : FixedControls())
    if (name == control.name) return &control;
  return nullptr;
}

const char* ButtonOf(FixedCommand command) {
  // The None test keeps labels, bars and boxes, whose command defaults to None, from being
  // returned for None. For example, ScanRegistry yields "Button1".
  for (const FixedControl& control : FixedControls())
    if (control.command == command && command != FixedCommand::None) return control.name;
  // An empty name rather than nullptr.
  return "";
}

namespace {

std::vector<const char*> LabelsOfBox(PlanBox box) {
  std::vector<const char*> labels;
  // Labels keep the order PlansOfBox gives, so a combo box index is the plan's position in
  // PlansOfBox(box).
  for (const ServicePlan* plan : PlansOfBox(box)) labels.push_back(plan->label);
  return labels;
}

}  // namespace

const std::vector<const char*>& DesktopPlanItems() {
  // Built on the first call only, so the returned reference stays valid for the program's life.
  // kDesktopPlanInitial is an index into this list.
  static const std::vector<const char*> items = LabelsOfBox(PlanBox::Desktop);
  return items;
}

const std::vector<const char*>& ServerPlanItems() {
  // Same as the desktop list but for the server box. kServerPlanInitial 0 selects its first label.
  static const std::vector<const char*> items = LabelsOfBox(PlanBox::Server);
  return items;
}
