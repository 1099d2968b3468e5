#include "console/console_commands.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "catalogue/action_engine.h"
#include "catalogue/action_preview.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/registry_restore.h"
#include "catalogue/tweak_catalogue.h"
#include "console/console_output.h"
#include "console/history_report.h"
#include "console/profile_commands.h"
#include "console/scan_report.h"
#include "console/tool_version.h"
#include "core/service_plans.h"
#include "core/utf.h"
#include "journal/journal_store.h"
#include "journal/command_frame.h"
#include "journal/recorded_command.h"
#include "journal/restore_point_step.h"
#include "journal/undo.h"
#include "profiles/reached_accounts.h"
#include "services/plan_apply.h"
#include "services/plan_tables.h"
#include "sysaccess/admin_rights.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/registry.h"
#include "sysaccess/restore_point.h"
#include "sysaccess/user_hives.h"

namespace {

const char kHelpBeforePlans[] =
    "tavikc - Tavik 系统优化工具的命令行版本 / the console companion of Tavik\n"
    "\n"
    "用法 / usage:\n"
    "  tavikc scan [--json]            扫描注册表项目、服务和启动项 / scan registry items,\n"
    "                                  services and start-up entries, one line per item\n"
    "                                  (--json: one versioned JSON document, see docs/console.md)\n"
    "  tavikc show ITEM                显示项目将要做的修改 / show what an item's optimise\n"
    "                                  and revert would change\n"
    "  tavikc optimise ITEM...         优化项目 / optimise items\n"
    "  tavikc revert ITEM...           还原项目 / revert items to their default\n"
    "  tavikc restore                  一键还原注册表项目 / restore every registry item\n"
    "  tavikc plan ";
// Then the plans' keys, each once as core/service_plans.h declares them.
const char kHelpPlanLine[] =
    "\n"
    "                                  执行服务方案或还原默认 / apply a service plan or the defaults\n";
// Then what each plan does and for whom, from the same declaration.
const char kHelpAfterPlans[] =
    "  tavikc undo [ID|--item ITEM|--all] [--force] [--dry-run] [--all-users]\n"
    "                                  撤销上一次更改(ID: 指定的一次, --item: 一个项目的更改,\n"
    "                                  --all: 全部撤销) / put back what the last command changed\n"
    "                                  (ID: the command of that number in history, newer ones\n"
    "                                  left alone; --item: the changes of one registry item,\n"
    "                                  service or start-up entry in the newest command that\n"
    "                                  changed it; --all: every recorded command, newest first;\n"
    "                                  --force: also what was changed again since;\n"
    "                                  --all-users: load the settings of accounts not signed in\n"
    "                                  to put back what apply --all-users changed there)\n"
    "  tavikc history [--json] [--last=N]\n"
    "                                  列出记录的更改及其现状 / list the recorded commands and\n"
    "                                  undos, newest first, each change with its state now\n"
    "                                  (--json: one versioned JSON document, see docs/console.md;\n"
    "                                  --last: only the newest N)\n"
    "  tavikc profile save FILE [--only-optimised] [--machine-only]\n"
    "                                  保存当前状态为配置文件 / save this machine's state as a\n"
    "                                  profile (--only-optimised: only what differs from the\n"
    "                                  defaults; --machine-only: no per-user item; see\n"
    "                                  docs/profile.md)\n"
    "  tavikc apply FILE [--dry-run] [--json] [--all-users]\n"
    "                                  应用配置文件 / bring this machine to the profile: only\n"
    "                                  what differs is changed, as one command for undo\n"
    "                                  (--json: changed, skipped and failed items as JSON)\n"
    "  tavikc check FILE [--json] [--all-users]\n"
    "                                  检查是否符合配置文件,不做修改 / report what differs\n"
    "                                  from the profile; changes nothing, and prints nothing\n"
    "                                  when the machine matches\n"
    "  --all-users                     每用户项目用于所有本地帐户 / apply and check: the\n"
    "                                  per-user items in every local account's settings and\n"
    "                                  the default profile (for new accounts), not this\n"
    "                                  account's; an account that cannot be loaded is named and\n"
    "                                  skipped, and the exit code is 1. Needs administrative\n"
    "                                  rights (an elevated prompt or SYSTEM)\n"
    "  tavikc profile apply|check FILE ...\n"
    "                                  同 apply、check / the same as apply and check\n"
    "  tavikc --version                显示版本 / show the version and the commit it was built\n"
    "                                  from\n"
    "  --dry-run                       只显示将要做的修改,不做任何修改 / print the changes\n"
    "                                  instead of making them\n"
    "  --no-restore-point              restore、plan 和 apply 之前不创建系统还原点 / make no\n"
    "                                  system restore point before restore, plan or apply\n"
    "  --json                          出错时也输出 JSON / with --json, an error too is a JSON\n"
    "                                  document on standard output (\"error\": code, message,\n"
    "                                  line, field)\n"
    "  -o FILE, --output FILE          将结果写入文件 / write the result to FILE instead of\n"
    "                                  standard output (UTF-8; text lines end in CR LF)\n"
    "  --utf8                          重定向的文本使用 UTF-8 / redirected text in UTF-8 with LF\n"
    "                                  (else in the console's code page with CR LF, as reg.exe)\n"
    "  -q, --quiet                     只输出错误 / print nothing but errors\n"
    "  --help                          显示本帮助 / show this help\n"
    "\n"
    "ITEM 为扫描结果中的项目名称(如 c25) / ITEM is an item name as scan lists it (e.g. c25).\n"
    "命令和选项不区分大小写,/json 即 --json / commands and options are read in any letter\n"
    "case, and /json, /dry-run and the like as --json, --dry-run.\n"
    "修改系统需要管理员权限 / changing the system needs administrative rights.\n"
    "每次修改之前都会记录原来的状态 / every change is recorded before it is made, in\n"
    "%ProgramData%\\Tavik\\journal.jsonl (administrators only).\n"
    "restore、plan 和 apply 之前会创建系统还原点(若系统支持) / before restore, plan and apply a\n"
    "system restore point is made where System Restore is on: Windows' way back, also from safe\n"
    "mode.\n"
    "退出码 / exit code: 0 全部完成 / everything reached its end state (check: the machine\n"
    "matches the profile), 1 有失败 / something failed (named on standard error; check: the\n"
    "check itself failed), 2 用法错误 / usage error, 3 不符 / check: the machine has drifted\n"
    "from the profile (each item named).\n";

}  // namespace

std::string ConsoleHelp() {
  return kHelpBeforePlans + ServicePlanKeys("|") + kHelpPlanLine +
         ServicePlansHelp("    ") + kHelpAfterPlans;
}

namespace {

void Out(const std::string& text) { ConsoleOut(text); }
void Err(const std::string& text) { ConsoleErr(text); }
void Note(const std::string& text) { ConsoleNote(text); }

const char* StateName(TweakState state) {
  switch (state) {
    case TweakState::Optimised: return "optimised / 已优化";
    case TweakState::NotOptimised: return "not optimised / 未优化";
    case TweakState::NotApplicable: return "not applicable / 不适用";
  }
  return "";
}

// Runs an item's list (or previews it); false when it did not reach its end state.
bool RunOrPreview(const std::string& tickBox, const ActionList& actions, const SystemFacts& facts,
                  bool dryRun) {
  const std::string label = ItemLabel(tickBox);
  if (dryRun) {
    Out(label + ":\n" + PreviewTextPlain(PreviewActionList(actions, facts)));
    return true;
  }
  NoteRegistryItem(tickBox);
  // Nothing closes under a console command: its tools are waited for to their end.
  const ListResult result = RunActionList(actions, facts, NeverCancelled());
  if (result == ListResult::Completed) {
    Out(label + ": done / 完成\n");
    return true;
  }
  Err(label + ": failed / 失败: " + DescribeListFailure(actions, result, facts) + "\n");
  return false;
}

int Scan(const ConsoleRequest& request, const SystemFacts& facts) {
  std::string report;
  if (!RunScanReport(facts, request.json, report)) {
    FailUnsupportedEdition(facts.editionName);
    return kExitFailed;
  }
  if (request.json) ConsoleJson(report);
  else Out(report);
  return kExitReached;
}

int Show(const TweakCatalogue& catalogue, const std::string& name, const SystemFacts& facts) {
  const TweakItem* item = FindTweakItem(catalogue, name);
  if (item == nullptr) {
    Err("unknown item / 未知项目: " + name + "\n");
    return kExitUsage;
  }
  Out(ItemLabel(item->tickBoxName) + "\nstate / 状态: " + StateName(EvaluateTweakItem(*item, facts)) +
      "\nscope / 范围: " + ScopeWord(ScopeOfItem(*item)) +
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
      Err(ItemLabel(item->tickBoxName) + ": not applicable on this system / 不适用于本系统\n");
      allReached = false;
      continue;
    }
    allReached &= RunOrPreview(item->tickBoxName, optimise ? item->optimise : item->revert, facts,
                               request.dryRun);
  }
  return allReached ? kExitReached : kExitFailed;
}

int Restore(const ConsoleRequest& request, const SystemFacts& facts) {
  const std::vector<RestoreStep>* sequence = RestoreSequenceFor(FamilyOfEdition(facts.editionName));
  if (sequence == nullptr) return kExitFailed;
  bool allReached = true;
  for (const RestoreStep& step : *sequence) {
    if (!EvaluateTweakTest(step.when, facts)) continue;
    allReached &= RunOrPreview(step.tickBox, step.actions, facts, request.dryRun);
  }
  return allReached ? kExitReached : kExitFailed;
}

// One service a plan writes: its Start value before the plan and the one the
// plan writes.
struct PlanService {
  std::string key;
  bool installed = false;
  std::string now, wanted;  // state words (ServiceStartWord); now "absent" without a Start value
};

// The services the plan writes, each once in the order of its first write,
// with the value its last write leaves, read before anything changes. False
// when the edition has no such plan.
bool ReadPlanServices(const ServicePlan& plan, const SystemFacts& facts,
                      const ServicePlanTarget& target, std::vector<PlanService>& services) {
  ServiceStartList list;
  const ServicePlanFamily family = ServicePlanFamilyOf(facts.editionName);
  const bool hasList = plan.RestoresDefaults() ? ServicePlanDefaultsList(family, list)
                                               : ServicePlanList(family, plan.key, list);
  if (!hasList) return false;
  if (plan.DisablesOtherMakersServices())
    for (const std::string& service : target.appServices()) list.emplace_back(service, 4);
  for (const auto& entry : list) {
    const auto same = std::find_if(services.begin(), services.end(),
                                   [&](const PlanService& s) { return s.key == entry.first; });
    if (same != services.end()) {
      same->wanted = ServiceStartWord(entry.second);
      continue;
    }
    PlanService service;
    service.key = entry.first;
    const std::string key = target.servicesRoot + entry.first;
    service.installed = !RegKeyAbsent(key);
    service.now = RegValueExists(key, "Start") ? ServiceStartWord(RegReadDword(key, "Start")) : "absent";
    service.wanted = ServiceStartWord(entry.second);
    services.push_back(service);
  }
  return true;
}

bool Named(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// One line per service the plan changes (or would), one per service skipped
// as not installed, and the count of those it leaves as they were. outcome:
// what the writes did; none for a dry run.
void PrintPlanServices(const std::vector<PlanService>& services, const ServicePlanOutcome* outcome) {
  int unchanged = 0;
  for (const PlanService& service : services) {
    const bool skipped = outcome != nullptr ? Named(outcome->skipped, service.key) : !service.installed;
    if (skipped) {
      Out("skipped / 跳过 " + service.key + ": not installed / 未安装\n");
    } else if (outcome != nullptr && Named(outcome->failed, service.key)) {
      Err("failed / 失败 " + service.key + ": " + service.now + " -> " + service.wanted +
          ": the registry refused the write of Start\n");
    } else if (service.now == service.wanted) {
      ++unchanged;
    } else {
      Out((outcome != nullptr ? "changed / 已更改 " : "would change / 将更改 ") + service.key + ": " +
          service.now + " -> " + service.wanted + "\n");
    }
  }
  Out("unchanged / 未变: " + std::to_string(unchanged) + " services already as the plan sets them\n");
}

int Plan(const ConsoleRequest& request, const SystemFacts& facts) {
  const std::string& key = request.items[0];
  const ServicePlan* plan = FindServicePlan(key);
  ServicePlanTarget target = ThisMachinePlanTarget();
  // Other makers' services are read once, for the lines and the writes alike.
  const AppServiceLister readAppServices = target.appServices;
  std::vector<std::string> appServices;
  bool appServicesRead = false;
  target.appServices = [&] {
    if (!appServicesRead) appServices = readAppServices();
    appServicesRead = true;
    return appServices;
  };
  std::vector<PlanService> services;
  // The arguments admit only the plans' keys; an edition may have none of them.
  if (plan == nullptr) {
    Err("no plan " + key + " / 没有此方案\n");
    return kExitFailed;
  }
  if (!ReadPlanServices(*plan, facts, target, services)) {
    Err(NoPlanForEditionText(*plan, facts.editionName) + "\n");
    return kExitFailed;
  }
  if (request.dryRun) {
    PrintPlanServices(services, nullptr);
    return kExitReached;
  }
  const ServicePlanOutcome outcome = plan->RestoresDefaults()
                                         ? RestoreServicePlanDefaults(facts.editionName, target)
                                         : ApplyServicePlan(facts.editionName, key, target);
  PrintPlanServices(services, &outcome);
  return outcome.failed.empty() ? kExitReached : kExitFailed;
}

std::string CommandText(const ConsoleRequest& request, const char* verb) {
  std::string text = verb;
  for (const std::string& item : request.items) text += " " + item;
  return text;
}

const char* VerbText(ConsoleRequest::Verb verb) {
  using V = ConsoleRequest::Verb;
  switch (verb) {
    case V::Optimise: return "optimise";
    case V::Revert: return "revert";
    case V::Restore: return "restore";
    case V::Plan: return "plan";
    case V::Apply: return "apply";
    default: return "";
  }
}

void ReportUnreadable(const JournalContents& contents, const JournalStore& store) {
  for (int line : contents.unreadableLines) {
    const JournalLinePlace place = contents.PlaceOf(line);
    const std::string file = store.Folder() + "\\" + (place.file.empty() ? "journal.jsonl" : place.file);
    const std::string number = std::to_string(place.line);
    if (!place.setAside.empty())
      Err("tavikc: 一个未完成命令的记录无法读取,已另存为 " + place.setAside + "(" + file + " 第 " + number +
          " 行) / the record of a command that never ended could not be read; it is kept as " +
          store.Folder() + "\\" + place.setAside + " (line " + number + " of " + file + ")\n");
    else
      Err("tavikc: 记录第 " + number + " 行无法读取,已保留但无法撤销 / line " + number + " of " + file +
          " cannot be read; it is kept, and what it records cannot be undone\n");
  }
}

bool ReadJournal(const JournalStore& store, JournalContents& contents, const JournalWant& want) {
  std::string problem;
  if (store.Read(contents, problem, want)) {
    ReportUnreadable(contents, store);
    return true;
  }
  Err("tavikc: " + problem + " (administrative rights are needed / 需要管理员权限)\n");
  return false;
}

// Newest first, each change with its state now; the unreadable lines are
// named on standard error (and in the document). With --last, only the
// newest records and undos: the journal is read from its end only as far as
// they go.
int History(const ConsoleRequest& request) {
  const JournalStore store = JournalStore::OnThisMachine();
  JournalContents contents;
  const JournalWant want = request.last != 0 ? JournalWant::Records(static_cast<std::size_t>(request.last))
                                             : JournalWant::Everything();
  if (!ReadJournal(store, contents, want)) return kExitFailed;
  const std::vector<HistoryEntry> entries = ReadHistory(contents, store);
  if (request.json) ConsoleJson(HistoryJson(entries, contents));
  else Out(HistoryText(entries));
  return contents.unreadableLines.empty() ? kExitReached : kExitFailed;
}

void PrintUndoCheck(const UndoCheck& check, bool dryRun) {
  // The changes taken, when not all of the record's.
  const bool some = check.taken.size() != check.record->changes.size();
  Out((dryRun ? "would undo / 将撤销 " : "undo / 撤销 ") + DescribeRecord(*check.record) +
      (some ? " [" + ChangeNumbers(check.taken) + "]" : "") + "\n");
  if (check.toPutBack.empty()) Out("  nothing to put back / 已是原来的状态\n");
  for (const JournalChange* change : check.toPutBack) Out("  " + DescribePutBack(*change) + "\n");
}

// Whether the record the request names by number can be taken back at all;
// false, said on standard error, when the journal has no such record, it
// was undone already, or it is an undo (which is not taken back).
bool NamedRecordIsOpen(const JournalContents& contents, long long id) {
  const std::string number = "#" + std::to_string(id);
  const bool known = std::any_of(contents.records.begin(), contents.records.end(),
                                 [&](const JournalRecord& record) { return record.id == id; });
  const bool anUndo = std::any_of(contents.undos.begin(), contents.undos.end(),
                                  [&](const JournalUndo& undo) { return undo.id == id; });
  if (anUndo) Err("tavikc: " + number + " 是一次撤销,不能再撤销 / " + number + " is an undo; it is not taken back\n");
  else if (!known) Err("tavikc: 没有编号为 " + number + " 的更改记录 / no command " + number + " is recorded\n");
  else if (contents.IsUndone(id)) Err("tavikc: 更改 " + number + " 已撤销 / command " + number + " is undone already\n");
  return known && !contents.IsUndone(id);
}

// How far back undo reads at once with --all: the records of a long journal
// are walked a window at a time, never held all at once.
constexpr std::size_t kUndoWindow = 2000;

// Whether a change of the item is recorded and not taken back (or a line
// that cannot be read may hold one); false, said on standard error, when not.
bool ItemHasOpenChange(const JournalContents& contents, const std::string& item) {
  const UndoTarget target = ItemUndoTarget(contents, item);
  if (target.record == nullptr && target.unreadableLine == 0)
    Err("tavikc: 没有项目 " + DisplayText(item) + " 的未撤销的更改记录 / no change of " + DisplayText(item) +
        " is recorded that is not undone\n");
  return target.record != nullptr || target.unreadableLine != 0;
}

// The undo as the user asked for it, as its own record names it.
std::string UndoCommandText(const ConsoleRequest& request) {
  std::string text = "undo";
  if (request.record != 0) text += " " + std::to_string(request.record);
  if (!request.item.empty()) text += " --item " + request.item;
  if (request.all) text += " --all";
  if (request.force) text += " --force";
  return text;
}

// Newest first: the last command, one command by its number, or with --all
// every command not yet undone. A dry run walks as the real undo walks and
// says what it would do and refuse, with the same exit code; it files a
// record left open the same way, so it names the record undo would act on.
// The journal is read from its end only as far as the walk needs; a dry run
// of --all reads it whole, since it lays each put-back over the older records.
int Undo(const ConsoleRequest& request) {
  JournalStore store = JournalStore::OnThisMachine();
  std::string problem, notice;
  HeldFile lock;
  if (!store.Prepare(lock, problem, &notice)) {
    Err("tavikc: " + problem + "\n");
    if (!request.dryRun) return kExitFailed;
  }
  if (!notice.empty()) Err("tavikc: " + notice + "\n");
  const JournalWant want = request.record != 0    ? JournalWant::Record(request.record)
                           : !request.item.empty() ? JournalWant::Item(request.item)
                           : !request.all          ? JournalWant::NewestOpen()
                           : request.dryRun        ? JournalWant::Everything()
                                                   : JournalWant::Records(kUndoWindow);
  JournalBackReader reader = store.ReadBack();
  JournalContents contents;
  const auto readOlder = [&] {
    std::string failed;
    if (reader.ReadOlder(want, contents, failed)) {
      ReportUnreadable(contents, store);
      return true;
    }
    Err("tavikc: 无法读取 / cannot read " + store.Folder() + "\\" + failed +
        " (administrative rights are needed / 需要管理员权限)\n");
    return false;
  };
  if (!readOlder()) return kExitFailed;
  if (request.record != 0 && !NamedRecordIsOpen(contents, request.record)) return kExitFailed;
  if (!request.item.empty() && !ItemHasOpenChange(contents, request.item)) return kExitFailed;
  const UndoTarget first = NextUndoTarget(contents);
  if (request.record == 0 && request.item.empty() && first.record == nullptr && first.unreadableLine == 0 &&
      reader.AtStart())
    Out("没有可撤销的更改 / nothing to undo\n");
  UndoRequest undo;
  undo.id = request.record;
  undo.item = request.item;
  undo.all = request.all;
  undo.force = request.force;
  undo.dryRun = request.dryRun;
  undo.program = "tavikc";
  undo.command = UndoCommandText(request);
  int undone = 0;
  for (;;) {
    bool forceWouldDo = false;  // only what was changed since stands in the way
    const UndoWalk walk = UndoRecords(store, contents, undo, [&](const UndoCheck& check) {
      PrintUndoCheck(check, request.dryRun);
      forceWouldDo = check.refusals.empty();
      return UndoDecision::Apply;
    });
    undone += walk.undone;
    for (const std::string& refused : walk.refused) Err("tavikc: " + refused + "\n");
    if (!walk.refused.empty())
      Err(forceWouldDo ? "tavikc: 未撤销;确认后请加 --force / not undone; add --force to put it back anyway\n"
                       : "tavikc: 未撤销,此更改未做任何修改 / not undone; nothing of it was changed\n");
    for (const std::string& failed : walk.failed) Err("tavikc: 无法恢复 / could not put back: " + failed + "\n");
    if (walk.unmarked) Err("tavikc: 无法在记录中标记为已撤销 / the journal could not mark it undone\n");
    for (const PartlyUndone& partly : walk.partly) {
      Out("#" + std::to_string(partly.record) + " 部分撤销,仍有效的更改 / partly undone; still in force: " +
          ChangeNumbers(partly.remaining) + "\n");
    }
    if (walk.unreadableLine != 0) {
      Err("tavikc: " + DescribeUnreadableLine(contents.PlaceOf(walk.unreadableLine), store) + "\n");
      if (undone == 0) Err("tavikc: 未做任何修改 / nothing was changed\n");
    }
    const bool whole = walk.refused.empty() && walk.failed.empty() && !walk.unmarked && walk.unreadableLine == 0;
    if (!whole) return kExitFailed;
    if (!request.all || request.dryRun || walk.stopped || reader.AtStart()) return kExitReached;
    if (!readOlder()) return kExitFailed;
  }
}

int RunChange(const ConsoleRequest& request, const TweakCatalogue* catalogue,
              const SystemFacts& facts) {
  using V = ConsoleRequest::Verb;
  if (request.verb == V::Plan) return Plan(request, facts);
  if (request.verb == V::Restore) return Restore(request, facts);
  return OptimiseOrRevert(*catalogue, request, facts);
}

// The whole-system commands in Chinese, as the window names them: the name
// of their restore point.
std::string WholeSystemCommandChinese(const ConsoleRequest& request) {
  using V = ConsoleRequest::Verb;
  if (request.verb == V::Restore) return "注册表一键还原";
  if (request.verb == V::Apply) return "应用配置文件";
  if (request.verb != V::Plan) return std::string();
  const ServicePlan* plan = FindServicePlan(request.items[0]);
  return plan != nullptr ? std::string("服务方案 ") + plan->label : std::string();
}

// A changing command runs inside its journal record; when the journal cannot
// be kept, nothing is changed. The whole-system commands make a system restore
// point before their first change, unless asked not to.
int Recorded(const ConsoleRequest& request, const SystemFacts& facts,
             const std::function<int()>& change) {
  if (request.dryRun) return change();
  JournalStore store = JournalStore::OnThisMachine();
  const std::string wholeSystem = WholeSystemCommandChinese(request);
  CommandRestorePoint point(SystemRestorePoints(), facts.editionName,
                            RestorePointDescription(wholeSystem), kRestorePointWaitMs, nullptr);
  RecordHooks hooks;
  if (!wholeSystem.empty() && request.noRestorePoint) {
    hooks.beforeWork = [](RecordedCommand& record) {
      record.BeforeFirstChange([] { return RestorePointJournalText({RestorePointResult::Skipped, 0}); });
    };
  } else if (!wholeSystem.empty()) {
    hooks.beforeWork = [&point](RecordedCommand& record) {
      MakeRestorePointBeforeFirstChange(record, point, [](bool waiting) {
        // On standard error: standard output stays the command's own (a
        // script reads apply --json from it).
        if (waiting) Note("正在创建系统还原点… / making a system restore point...\n");
      });
    };
  }
  hooks.afterWork = [&point](RecordedCommand& record) { FinishRestorePoint(record, point); };
  int code = kExitFailed;
  const RecordedRun outcome =
      RunInRecord(store, "tavikc", CommandText(request, VerbText(request.verb)),
                  [&] { code = change(); }, hooks);
  if (!outcome.notice.empty()) Note("tavikc: " + outcome.notice + "\n");
  if (!outcome.ran) {
    ConsoleFail({"journal", "the journal cannot be kept, so nothing was changed: " + outcome.problem, 0, ""},
                "tavikc: 无法记录更改,未做任何修改 / the journal cannot be kept, so nothing was changed: " +
                    outcome.problem + "\n");
    return kExitFailed;
  }
  if (point.Asked() && point.Report().result == RestorePointResult::Made) {
    Note("已创建系统还原点 / a system restore point was made: " +
         RestorePointDescription(wholeSystem) + "\n");
  } else if (point.Asked()) {
    Note(RestorePointNoteConsole(point.Report()));
  }
  if (!outcome.filed) {
    Err("tavikc: 更改记录无法写入 / the journal record could not be filed: " + store.JournalFile() +
        "\n");
    code = kExitFailed;
  }
  return code;
}

// A profile is read whole before anything else: a refused one changes nothing
// and opens no journal record. With --all-users the accounts' settings stay
// loaded until the record is filed, which reads what each change left.
int ProfileCommand(const ConsoleRequest& request, const SystemFacts& facts, bool localSystem,
                   UserHives& hives) {
  using V = ConsoleRequest::Verb;
  if (request.verb == V::ProfileSave) return SaveProfile(request, facts);
  Profile profile;
  if (!LoadProfile(request.items[0], facts, profile)) return kExitFailed;
  std::unique_ptr<ReachedAccounts> accounts;
  if (request.allUsers) accounts = std::make_unique<ReachedAccounts>(hives);
  if (request.verb == V::Check) return CheckProfile(profile, request, facts, localSystem, accounts.get());
  return Recorded(request, facts,
                  [&] { return ApplyProfile(profile, request, facts, localSystem, accounts.get()); });
}

}  // namespace

int RunConsoleRequest(const ConsoleRequest& request, const SystemFacts& facts,
                      bool isAdministrator) {
  return RunConsoleRequest(request, facts, isAdministrator, RunningAsLocalSystem());
}

int RunConsoleRequest(const ConsoleRequest& request, const SystemFacts& facts,
                      bool isAdministrator, bool localSystem) {
  SystemUserHives hives;
  return RunConsoleRequest(request, facts, isAdministrator, localSystem, hives);
}

int RunConsoleRequest(const ConsoleRequest& request, const SystemFacts& facts,
                      bool isAdministrator, bool localSystem, UserHives& hives) {
  using V = ConsoleRequest::Verb;
  if (!request.usageError.empty()) {
    ConsoleFail({"usage", request.usageError, 0, ""},
                "tavikc: " + request.usageError + "\n\n" + ConsoleHelp());
    return kExitUsage;
  }
  if (request.verb == V::Help) {
    Out(ConsoleHelp());
    return kExitReached;
  }
  if (request.verb == V::Version) {
    Out(ToolVersionLine() + "\n");
    return kExitReached;
  }
  // Other accounts' settings are loaded only with an administrator's rights.
  if ((RequestChangesSystem(request) || request.allUsers) && !isAdministrator) {
    ConsoleFail({"rights", "administrative rights are needed; nothing was changed", 0, ""},
                "tavikc: 需要管理员权限,未做任何修改 / administrative rights are needed; nothing was "
                "changed. Run it from an elevated command prompt (or use --dry-run).\n");
    return kExitFailed;
  }
  if (request.verb == V::Scan) return Scan(request, facts);
  if (request.verb == V::History) return History(request);
  if (request.verb == V::Undo && request.allUsers) {
    const ReachedAccounts accounts(hives);
    return Undo(request);
  }
  if (request.verb == V::Undo) return Undo(request);
  if (request.verb == V::ProfileSave || request.verb == V::Apply || request.verb == V::Check)
    return ProfileCommand(request, facts, localSystem, hives);
  if (request.verb == V::Plan)
    return Recorded(request, facts, [&] { return RunChange(request, nullptr, facts); });
  const TweakCatalogue* catalogue = TweakCatalogueFor(FamilyOfEdition(facts.editionName));
  if (catalogue == nullptr) {
    FailUnsupportedEdition(facts.editionName);
    return kExitFailed;
  }
  if (request.verb == V::Show) return Show(*catalogue, request.items[0], facts);
  return Recorded(request, facts, [&] { return RunChange(request, catalogue, facts); });
}
