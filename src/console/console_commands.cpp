#include "console/console_commands.h"

#include "catalogue/action_engine.h"
#include "catalogue/action_preview.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/registry_restore.h"
#include "catalogue/tweak_catalogue.h"
#include "console/scan_report.h"
#include "services/app_services.h"
#include "services/plan_apply.h"
#include "services/plan_tables.h"
#include "sysaccess/console_text.h"
#include "sysaccess/registry.h"

const char kConsoleHelp[] =
    "tavikc - Tavik 系统优化工具的命令行版本 / the console companion of Tavik\n"
    "\n"
    "用法 / usage:\n"
    "  tavikc scan [--json]            扫描注册表项目、服务和启动项 / scan registry items,\n"
    "                                  services and start-up entries (--json: one JSON document)\n"
    "  tavikc show ITEM                显示项目将要做的修改 / show what an item's optimise\n"
    "                                  and revert would change\n"
    "  tavikc optimise ITEM...         优化项目 / optimise items\n"
    "  tavikc revert ITEM...           还原项目 / revert items to their default\n"
    "  tavikc restore                  一键还原注册表项目 / restore every registry item\n"
    "  tavikc plan jia|qiye|jixian|cg|defaults\n"
    "                                  执行服务方案或还原默认 / apply a service plan or the defaults\n"
    "  --dry-run                       只显示将要做的修改,不做任何修改 / print the changes\n"
    "                                  instead of making them\n"
    "  --help                          显示本帮助 / show this help\n"
    "\n"
    "ITEM 为扫描结果中的项目名称(如 c25) / ITEM is an item name as scan lists it (e.g. c25).\n"
    "修改系统需要管理员权限 / changing the system needs administrative rights.\n"
    "退出码 / exit code: 0 全部完成 / everything reached its end state, 1 有失败 / something\n"
    "failed (named on standard error), 2 用法错误 / usage error.\n";

namespace {

void Out(const std::string& text) { WriteConsoleText(ConsoleStream::Output, text); }
void Err(const std::string& text) { WriteConsoleText(ConsoleStream::Error, text); }

const TweakCatalogue* OwnCatalogue(const SystemFacts& facts) {
  switch (FamilyOfEdition(facts.editionName)) {
    case EditionFamily::Vista: return &VistaCatalogue();
    case EditionFamily::Xp: return &XpCatalogue();
    default: return nullptr;
  }
}

const char* StateName(TweakState state) {
  switch (state) {
    case TweakState::Optimised: return "optimised / 已优化";
    case TweakState::NotOptimised: return "not optimised / 未优化";
    case TweakState::NotApplicable: return "not applicable / 不适用";
  }
  return "";
}

std::string ItemLabel(const TweakItem& item) {
  return item.tickBoxName + " (" + ItemTitle(item.tickBoxName) + ")";
}

// "step N (what it does): cause" for the failed action of a list.
std::string FailureText(const ActionList& actions, const ListResult& result,
                        const SystemFacts& facts) {
  std::string text = "step " + std::to_string(result.failedAction + 1);
  if (result.failedAction >= 0 && result.failedAction < static_cast<int>(actions.size())) {
    const std::string what =
        PreviewTextPlain(PreviewActionList({actions[result.failedAction]}, facts));
    if (!what.empty()) text += " (" + what.substr(0, what.size() - 1) + ")";
  }
  text += ": " + DescribeActionError(result.cause);
  if (result.status == ListResult::Stopped) text += "; the rest of the item was not run";
  return text;
}

// Runs a list (or previews it); false when it did not reach its end state.
bool RunOrPreview(const std::string& label, const ActionList& actions, const SystemFacts& facts,
                  bool dryRun) {
  if (dryRun) {
    Out(label + ":\n" + PreviewTextPlain(PreviewActionList(actions, facts)));
    return true;
  }
  const ListResult result = RunActionList(actions, facts);
  if (result == ListResult::Completed) {
    Out(label + ": done / 完成\n");
    return true;
  }
  Err(label + ": failed / 失败: " + FailureText(actions, result, facts) + "\n");
  return false;
}

int Scan(const ConsoleRequest& request, const SystemFacts& facts) {
  CollectingHost host;
  if (!RunWindowScans(host, facts)) {
    Err("this edition of Windows is not supported / 不支持此版本的 Windows: " + facts.editionName +
        "\n");
    return kExitFailed;
  }
  Out(request.json ? ScanJson(host, facts) : ScanText(host));
  return kExitReached;
}

int Show(const TweakCatalogue& catalogue, const std::string& name, const SystemFacts& facts) {
  const TweakItem* item = FindTweakItem(catalogue, name);
  if (item == nullptr) {
    Err("unknown item / 未知项目: " + name + "\n");
    return kExitUsage;
  }
  Out(ItemLabel(*item) + "\nstate / 状态: " + StateName(EvaluateTweakItem(*item, facts)) +
      "\noptimise / 优化:\n" + PreviewTextPlain(PreviewActionList(item->optimise, facts)) +
      "revert / 还原:\n" + PreviewTextPlain(PreviewActionList(item->revert, facts)));
  return kExitReached;
}

int OptimiseOrRevert(const TweakCatalogue& catalogue, const ConsoleRequest& request,
                     const SystemFacts& facts) {
  // Every name is checked before anything changes: a typing error changes nothing.
  std::vector<const TweakItem*> items;
  for (const std::string& name : request.items) {
    const TweakItem* item = FindTweakItem(catalogue, name);
    if (item == nullptr) {
      Err("unknown item / 未知项目: " + name + "\n");
      return kExitUsage;
    }
    items.push_back(item);
  }
  const bool optimise = request.verb == ConsoleRequest::Verb::Optimise;
  bool allReached = true;
  for (const TweakItem* item : items) {
    // The window never shows such an item, so it never acts on it either.
    if (EvaluateTweakItem(*item, facts) == TweakState::NotApplicable) {
      Err(ItemLabel(*item) + ": not applicable on this system / 不适用于本系统\n");
      allReached = false;
      continue;
    }
    allReached &= RunOrPreview(ItemLabel(*item), optimise ? item->optimise : item->revert, facts,
                               request.dryRun);
  }
  return allReached ? kExitReached : kExitFailed;
}

int Restore(const ConsoleRequest& request, const SystemFacts& facts) {
  const bool xp = FamilyOfEdition(facts.editionName) == EditionFamily::Xp;
  bool allReached = true;
  for (const RestoreStep& step : xp ? XpRestoreSequence() : Win7RestoreSequence()) {
    if (!EvaluateTweakTest(step.when, facts)) continue;
    const std::string label = step.tickBox + " (" + ItemTitle(step.tickBox) + ")";
    allReached &= RunOrPreview(label, step.actions, facts, request.dryRun);
  }
  return allReached ? kExitReached : kExitFailed;
}

ServicePlanTarget PlanTarget() {
  ServicePlanTarget target;
  target.appServices = [] {
    std::vector<std::string> keys;
    for (const AppService& service : EnumAppServices()) keys.push_back(service.key);
    return keys;
  };
  return target;
}

int PreviewPlan(const std::string& key, const SystemFacts& facts,
                const ServicePlanTarget& target) {
  ServiceStartList list;
  const ServicePlanFamily family = ServicePlanFamilyOf(facts.editionName);
  const bool hasList = key == "defaults" ? ServicePlanDefaultsList(family, list)
                                         : ServicePlanList(family, key, list);
  if (!hasList) {
    Err("no plan " + key + " for this edition / 本系统没有此方案: " + facts.editionName + "\n");
    return kExitFailed;
  }
  if (key == "jixian")
    for (const std::string& service : target.appServices()) list.emplace_back(service, 4);
  for (const auto& entry : list) {
    if (RegKeyAbsent(target.servicesRoot + entry.first)) {
      Out("skip " + entry.first + ": not installed / 未安装\n");
    } else {
      Out(PreviewTextPlain({PreviewServiceStart(target.servicesRoot, entry.first, entry.second)}));
    }
  }
  return kExitReached;
}

int Plan(const ConsoleRequest& request, const SystemFacts& facts) {
  const std::string& key = request.items[0];
  const ServicePlanTarget target = PlanTarget();
  if (request.dryRun) return PreviewPlan(key, facts, target);
  const ServicePlanOutcome outcome = key == "defaults"
                                         ? RestoreServicePlanDefaults(facts.editionName, target)
                                         : ApplyServicePlan(facts.editionName, key, target);
  if (!outcome.hasList) {
    Err("no plan " + key + " for this edition / 本系统没有此方案: " + facts.editionName + "\n");
    return kExitFailed;
  }
  Out("written / 已写入: " + std::to_string(outcome.written) + "\n");
  for (const std::string& service : outcome.skipped)
    Out("skipped " + service + ": not installed / 未安装\n");
  for (const std::string& service : outcome.failed)
    Err(service + ": failed / 失败: the registry refused the write of Start\n");
  return outcome.failed.empty() ? kExitReached : kExitFailed;
}

}  // namespace

int RunConsoleRequest(const ConsoleRequest& request, const SystemFacts& facts,
                      bool isAdministrator) {
  using V = ConsoleRequest::Verb;
  if (!request.usageError.empty()) {
    Err("tavikc: " + request.usageError + "\n\n" + kConsoleHelp);
    return kExitUsage;
  }
  if (request.verb == V::Help) {
    Out(kConsoleHelp);
    return kExitReached;
  }
  if (RequestChangesSystem(request) && !isAdministrator) {
    Err("tavikc: 需要管理员权限,未做任何修改 / administrative rights are needed; nothing was "
        "changed. Run it from an elevated command prompt (or use --dry-run).\n");
    return kExitFailed;
  }
  if (request.verb == V::Scan) return Scan(request, facts);
  if (request.verb == V::Plan) return Plan(request, facts);
  const TweakCatalogue* catalogue = OwnCatalogue(facts);
  if (catalogue == nullptr) {
    Err("this edition of Windows is not supported / 不支持此版本的 Windows: " + facts.editionName +
        "\n");
    return kExitFailed;
  }
  if (request.verb == V::Show) return Show(*catalogue, request.items[0], facts);
  if (request.verb == V::Restore) return Restore(request, facts);
  return OptimiseOrRevert(*catalogue, request, facts);
}
