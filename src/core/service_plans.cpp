#include "core/service_plans.h"

bool ServicePlan::OnBox(PlanBox box) const {
  if (offeredOn == OfferedOn::BothBoxes) return true;
  return offeredOn == (box == PlanBox::Desktop ? OfferedOn::DesktopBox : OfferedOn::ServerBox);
}

const std::vector<ServicePlan>& ServicePlans() {
  using On = OfferedOn;
  using W = PlanWrites;
  static const std::vector<ServicePlan> plans = {
      {"jia", "家用电脑方案[单机]", On::DesktopBox, W::ItsColumn},
      {"qiye", "企业电脑方案[局域网]", On::DesktopBox, W::ItsColumn},
      {"jixian", "网吧电脑方案[极限优化]", On::DesktopBox, W::ItsColumnThenOtherMakersDisabled},
      {"cg", "服务器常规方案", On::ServerBox, W::ItsColumn},
      {"defaults", "恢复系统默认", On::BothBoxes, W::Defaults},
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

std::string ServicePlanKeys(const std::string& separator, const std::string& quote) {
  std::string keys;
  for (const ServicePlan& plan : ServicePlans())
    keys += (keys.empty() ? "" : separator) + quote + plan.key + quote;
  return keys;
}
