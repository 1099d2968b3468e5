#include "services/plan_command.h"

#include <vector>

#include "core/service_plans.h"

namespace {

// Failed services are named up to this many; the count always stands.
constexpr std::size_t kNamedFailures = 10;

// The lines added after the completion text when the command did not do all
// it says: nothing was written, services were not installed, or writes failed.
std::string OutcomeNotes(const ServicePlanOutcome& outcome) {
  std::string notes;
  if (!outcome.hasList) notes += "\r\n当前系统没有对应的服务列表，未更改任何服务。";
  if (!outcome.skipped.empty()) {
    notes += "\r\n" + std::to_string(outcome.skipped.size()) + " 个服务未安装，已跳过。";
  }
  if (!outcome.failed.empty()) {
    notes += "\r\n" + std::to_string(outcome.failed.size()) + " 个服务无法更改：";
    for (std::size_t i = 0; i < outcome.failed.size() && i < kNamedFailures; ++i) {
      notes += (i == 0 ? "" : "、") + outcome.failed[i];
    }
    if (outcome.failed.size() > kNamedFailures) notes += " 等";
  }
  return notes;
}

unsigned CompletionStyle(const ServicePlanOutcome& outcome) {
  const bool fellShort = !outcome.hasList || !outcome.failed.empty();
  return kMbOk | (fellShort ? kMbIconExclamation : kMbIconInformation);
}

bool Confirmed(RowHost& host, const std::string& question) {
  return host.ShowMessage(question, kProgramCaption, kMbYesNo | kMbIconQuestion) == kIdYes;
}

CommandMessage RunPlan(RowHost& host, const SystemFacts& facts, const std::string& planKey,
                       const std::string& planText, const ServicePlanCommandParts& parts) {
  if (!Confirmed(host, ServicePlanQuestion(planText))) return CommandMessage{};
  const ServicePlanOutcome outcome = ApplyServicePlan(facts.editionName, planKey, parts.target);
  if (parts.rescan) parts.rescan(host, facts);
  return CommandMessage{ServicePlanDoneText(planText, outcome), CompletionStyle(outcome)};
}

CommandMessage RunRestore(RowHost& host, const SystemFacts& facts,
                          const ServicePlanCommandParts& parts) {
  if (!Confirmed(host, ServicePlanRestoreQuestion(facts.editionName))) return CommandMessage{};
  const ServicePlanOutcome outcome = RestoreServicePlanDefaults(facts.editionName, parts.target);
  if (parts.rescan) parts.rescan(host, facts);
  return CommandMessage{ServicePlanRestoredText(outcome), CompletionStyle(outcome)};
}

}  // namespace

std::string ServicePlanQuestion(const std::string& planText) {
  return "是否立即执行(" + planText + ") ？";
}

std::string ServicePlanRestoreQuestion(const std::string& editionName) {
  return "是否立即还原" + editionName + "系统默认服务状态？";
}

std::string ServicePlanDoneText(const std::string& planText, const ServicePlanOutcome& outcome) {
  // Line feed before carriage return, twice: the message's own line break.
  return "提示:系统服务已优化成(" + planText + ")方案\n\r\n\r你可以选择恢复系统默认状态进行还原！" +
         OutcomeNotes(outcome);
}

std::string ServicePlanRestoredText(const ServicePlanOutcome& outcome) {
  return "提示:系统服务已还原成系统默认状态！" + OutcomeNotes(outcome);
}

CommandMessage RunServicePlanCommand(RowHost& host, const SystemFacts& facts, bool serverPlanBox,
                           int selectedIndex, const std::string& selectedText,
                           const ServicePlanCommandParts& parts) {
  const std::vector<const ServicePlan*> items =
      PlansOfBox(serverPlanBox ? PlanBox::Server : PlanBox::Desktop);
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= items.size())
    return CommandMessage{};
  const ServicePlan& plan = *items[static_cast<std::size_t>(selectedIndex)];
  if (plan.RestoresDefaults()) return RunRestore(host, facts, parts);
  return RunPlan(host, facts, plan.key, selectedText, parts);
}
