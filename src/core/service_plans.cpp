#include "core/service_plans.h"

bool ServicePlan::OnBox(PlanBox box) const {
  if (offeredOn == OfferedOn::BothBoxes) return true;
  return offeredOn == (box == PlanBox::Desktop ? OfferedOn::DesktopBox : OfferedOn::ServerBox);
}

const std::vector<ServicePlan>& ServicePlans() {
  using On = OfferedOn;
  using W = PlanWrites;
  static const std::vector<ServicePlan> plans = {
      {"jia", "家用电脑方案[单机]", On::DesktopBox, W::ItsColumn,
       "家用电脑(单机) / a home computer on its own: no file sharing\n"
       "server (LanmanServer off); remote and rarely used services off"},
      {"qiye", "企业电脑方案[局域网]", On::DesktopBox, W::ItsColumn,
       "企业电脑(局域网) / an office computer on a network: as jia, but on\n"
       "XP and Windows 7 it keeps sharing files (LanmanServer automatic);\n"
       "on Windows 8 and 8.1 it also turns the print spooler off"},
      {"jixian", "网吧电脑方案[极限优化]", On::DesktopBox, W::ItsColumnThenOtherMakersDisabled,
       "网吧电脑(极限优化) / an internet café's computer: many more\n"
       "services off (on XP and Windows 7 also TermService and wuauserv,\n"
       "Windows Update), then EVERY other maker's automatically started\n"
       "service disabled, an office's agent or antivirus included"},
      {"cg", "服务器常规方案", On::ServerBox, W::ItsColumn,
       "服务器常规方案 / for server editions only (Server 2003, 2003 R2,\n"
       "2008, 2008 R2); refused on every other edition"},
      {"defaults", "恢复系统默认", On::BothBoxes, W::Defaults,
       "恢复系统默认 / the Windows defaults of the edition's family for\n"
       "every service the plans set"},
  };
  return plans;
}

const ServicePlan* FindServicePlan(const std::string& key) {
  for (const ServicePlan& plan : ServicePlans())
    if (key == plan.key) return &plan;
  return nullptr;
}

std::vector<const ServicePlan*> PlansOfBox(PlanBox box) {
  std::vector<const ServicePlan*> items;
  for (const ServicePlan& plan : ServicePlans())
    if (plan.OnBox(box)) items.push_back(&plan);
  return items;
}

std::vector<const char*> PlanColumnsOfBox(PlanBox box) {
  std::vector<const char*> columns;
  for (const ServicePlan* plan : PlansOfBox(box))
    if (!plan->RestoresDefaults()) columns.push_back(plan->key);
  return columns;
}

std::string NoPlanForEditionText(const ServicePlan& plan, const std::string& editionName) {
  std::string forWhom;
  if (plan.offeredOn == OfferedOn::ServerBox)
    forWhom = "; it is for server editions (Server 2003, 2003 R2, 2008, 2008 R2) / 仅用于服务器版本";
  else if (plan.offeredOn == OfferedOn::DesktopBox)
    forWhom = "; it is for desktop editions (XP, Windows 7, 8, 8.1) / 仅用于桌面版本";
  return std::string("no plan ") + plan.key + " for this edition / 本系统没有此方案: " +
         editionName + forWhom;
}

std::string ServicePlansHelp(const std::string& indent) {
  std::string help;
  for (const ServicePlan& plan : ServicePlans()) {
    std::string text = plan.help;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
      text.insert(at + 1, indent + "  ");
    help += indent + plan.key + ": " + text + "\n";
  }
  return help;
}

std::string ServicePlanKeys(const std::string& separator, const std::string& quote) {
  std::string keys;
  for (const ServicePlan& plan : ServicePlans())
    keys += (keys.empty() ? "" : separator) + quote + plan.key + quote;
  return keys;
}
