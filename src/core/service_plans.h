#pragma once
// The service plans, each declared once: the word the console and profiles
// name it by (also its column in the plan tables), the item the window's plan
// box shows for it, the boxes that offer it, and what it writes. The plan
// boxes, the plan command, the plan tables, the console's help and the
// readers of console arguments and profiles all read this declaration.
#include <string>
#include <vector>

// The window's two plan boxes: desktop editions' and servers'.
enum class PlanBox { Desktop, Server };
enum class OfferedOn { DesktopBox, ServerBox, BothBoxes };

enum class PlanWrites {
  ItsColumn,                          // the Start values of its column of the plan tables
  ItsColumnThenOtherMakersDisabled,   // the same, then every other maker's service disabled
  Defaults,                           // the tables' defaults column
};

struct ServicePlan {
  const char* key;    // "jia": tavikc plan's word, a profile's servicePlan, the table column
  const char* label;  // the plan box item; the restore point names it after "服务方案 "
  OfferedOn offeredOn;
  PlanWrites writes;
  const char* help;   // what it does and for whom, for the console's help

  bool OnBox(PlanBox box) const;
  bool RestoresDefaults() const { return writes == PlanWrites::Defaults; }
  bool DisablesOtherMakersServices() const {
    return writes == PlanWrites::ItsColumnThenOtherMakersDisabled;
  }
};

// jia, qiye, jixian, cg, defaults: the order of the boxes' items and of the
// console's help.
const std::vector<ServicePlan>& ServicePlans();
// The plan named by this key; nullptr for any other word (letter case counts).
const ServicePlan* FindServicePlan(const std::string& key);
// The items of a plan box, in order.
std::vector<const ServicePlan*> PlansOfBox(PlanBox box);
// The columns of a plan table for the editions of this box: its plans
// without the defaults, which the tables hold after them.
std::vector<const char*> PlanColumnsOfBox(PlanBox box);
// The plan's refusal on an edition without its list, saying which editions
// it is for: "cg" is the servers' plan, "jia" and the like the desktops'.
std::string NoPlanForEditionText(const ServicePlan& plan, const std::string& editionName);

// One line per plan for the console's help: its key and what it does.
std::string ServicePlansHelp(const std::string& indent);

// Every plan key in order, each between quotes, joined by the separator:
// ServicePlanKeys("|") is "jia|qiye|jixian|cg|defaults".
std::string ServicePlanKeys(const std::string& separator, const std::string& quote = "");
