#include "console/profile_commands.h"

#include <vector>

#include "console/console_commands.h"
#include "console/console_output.h"
#include "console/tool_version.h"
#include "core/console_output_form.h"
#include "core/line_ends.h"
#include "core/json_text.h"
#include "profiles/profile_engine.h"
#include "profiles/reached_accounts.h"
#include "sysaccess/resources.h"

namespace {

std::string Entry(const std::vector<std::pair<const char*, std::string>>& fields) {
  std::string out = "{";
  for (const auto& field : fields)
    out += (out.size() > 1 ? "," : "") + JsonQuoted(field.first) + ":" + JsonQuoted(field.second);
  return out + "}";
}

std::string JsonList(const char* name, const std::vector<std::string>& entries) {
  std::string out = ",\"" + std::string(name) + "\":[";
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i == 0 ? "\n" : ",\n") + entries[i];
  return out + "]";
}

std::vector<std::string> SkippedJson(const std::vector<SkippedItem>& skipped) {
  std::vector<std::string> entries;
  for (const SkippedItem& item : skipped) {
    std::vector<std::pair<const char*, std::string>> fields = {
        {"page", PageWord(item.page)}, {"id", item.id}, {"reason", item.reason}};
    if (!item.source.empty()) fields.emplace_back("source", item.source);
    if (!item.account.empty()) fields.emplace_back("account", item.account);
    entries.push_back(Entry(fields));
  }
  return entries;
}

void PrintSkipped(const std::vector<SkippedItem>& skipped) {
  for (const SkippedItem& item : skipped)
    ConsoleOut("skipped / 跳过 " + (item.account.empty() ? "" : item.account + ": ") + item.id + (item.source.empty() ? "" : " (" + item.source + ")") +
               ": " + item.reason + "\n");
}

// check: standard output is for drift alone; what was skipped is one line
// beside it.
void NoteSkipped(const std::vector<SkippedItem>& skipped) {
  if (skipped.empty()) return;
  std::string line = "skipped / 跳过 " + std::to_string(skipped.size()) + ":";
  for (std::size_t i = 0; i < skipped.size(); ++i)
    line += (i == 0 ? " " : ", ") + (skipped[i].account.empty() ? "" : skipped[i].account + ": ") + skipped[i].id +
            (skipped[i].source.empty() ? "" : " [" + skipped[i].source + "]") + " (" + skipped[i].reason + ")";
  ConsoleNote(line + "\n");
}

// The start of each JSON document of a profile command.
std::string DocumentStart() { return "{\"schema\":1,\"tool\":" + ToolJson(); }

std::string Transition(const ProfileStep& step) {
  return step.label + ": " + step.now + " -> " + step.wanted;
}

// Why a per-user start-up entry is left out of --all-users.
constexpr char kStartupNotForAccounts[] =
    "per-user start-up entry; --all-users does not remove it from other accounts, remove it in the "
    "user's own session / 每用户启动项,--all-users 不在其他帐户中删除,请在该用户自己的会话中删除";

// With --all-users the per-user registry items are compared in each reached
// account's keys instead of this account's; the per-user start-up entries
// stay left out.
void CompareInAccounts(const Profile& profile, const SystemFacts& facts, const ReachedAccounts& accounts,
                       ProfileComparison& comparison) {
  std::vector<SkippedItem> leftOut;
  for (SkippedItem& item : comparison.perUserLeftOut) {
    if (item.page == ScanPage::Registry) continue;
    item.reason = kStartupNotForAccounts;
    leftOut.push_back(item);
  }
  comparison.perUserLeftOut.swap(leftOut);
  for (const AccountReach& reach : accounts.all()) {
    if (!reach.problem.empty()) {
      ConsoleErr("tavikc: 未能处理 " + AccountLabel(reach.account) + ": " + reach.problem +
                 " / skipped: its settings could not be reached\n");
      continue;
    }
    CompareInAccount(profile, facts, reach.account, comparison);
  }
}

// The edition is said on standard error when no page serves it; per-user
// items left out as SYSTEM are said once, with their ids.
bool Compare(const Profile& profile, const SystemFacts& facts, bool localSystem,
             const ReachedAccounts* accounts, ProfileComparison& comparison) {
  if (!CompareWithMachine(profile, facts, comparison, localSystem || accounts != nullptr)) {
    FailUnsupportedEdition(facts.editionName);
    return false;
  }
  if (accounts != nullptr) CompareInAccounts(profile, facts, *accounts, comparison);
  if (comparison.perUserLeftOut.empty()) return true;
  std::string ids;
  for (const SkippedItem& item : comparison.perUserLeftOut) ids += (ids.empty() ? "" : ", ") + item.id;
  const std::string count = std::to_string(comparison.perUserLeftOut.size());
  if (accounts != nullptr) {
    ConsoleErr("tavikc: --all-users 未处理 " + count + " 个每用户启动项 / --all-users: " + count +
               " per-user start-up entries left out, neither changed nor checked (" + ids +
               "); remove them in each user's own session\n");
    return true;
  }
  ConsoleErr("tavikc: 以 SYSTEM 帐户运行,未处理 " + count + " 个每用户项目 / running as SYSTEM: " + count +
             " per-user items left out, neither changed nor checked (" + ids +
             "); apply them in each user's own session\n");
  return true;
}

// The accounts of --all-users, each with whether its settings were reached.
std::string AccountsJson(const ReachedAccounts* accounts) {
  if (accounts == nullptr) return "";
  std::vector<std::string> entries;
  for (const AccountReach& reach : accounts->all()) {
    std::string entry = "{\"account\":" + JsonQuoted(reach.account.account) +
                        ",\"folder\":" + JsonQuoted(reach.account.folder) +
                        ",\"reached\":" + (reach.problem.empty() ? "true" : "false");
    if (!reach.problem.empty()) entry += ",\"problem\":" + JsonQuoted(reach.problem);
    entries.push_back(entry + "}");
  }
  return JsonList("accounts", entries);
}

// A step's JSON fields, its account's among them when it has one.
std::vector<std::pair<const char*, std::string>> StepFields(const ProfileStep& step) {
  std::vector<std::pair<const char*, std::string>> fields = {{"page", PageWord(step.page)}, {"id", step.id}};
  if (!step.account.empty()) fields.emplace_back("account", step.account);
  return fields;
}

std::vector<std::pair<const char*, std::string>> With(std::vector<std::pair<const char*, std::string>> fields,
                                                      const std::vector<std::pair<const char*, std::string>>& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

std::string PerUserJson(const ProfileComparison& comparison) {
  return JsonList("perUserLeftOut", SkippedJson(comparison.perUserLeftOut));
}

}  // namespace

bool LoadProfile(const std::string& file, const SystemFacts& facts, Profile& profile) {
  std::string problem;
  if (ReadProfileFile(file, facts, profile, problem)) return true;
  ConsoleError error = ProblemAsError("profile-refused", problem);
  if (error.line == 0) error.code = "profile-unreadable";
  error.message = file + ": " + error.message;
  ConsoleFail(error, "tavikc: " + file + ": " + problem +
                         "\ntavikc: 配置文件无效,未做任何修改 / the profile is refused; nothing was changed\n");
  return false;
}

int SaveProfile(const ConsoleRequest& request, const SystemFacts& facts) {
  Profile profile;
  if (!ProfileOfMachine(facts, request.onlyOptimised, profile, request.machineOnly)) {
    FailUnsupportedEdition(facts.editionName);
    return kExitFailed;
  }
  // Lines end as Notepad before Windows 10 reads them.
  const std::string text = WithCrlf(WriteProfile(profile));
  const std::string& file = request.items[0];
  if (!WriteFileReplacing(file, text.data(), static_cast<std::uint32_t>(text.size()))) {
    ConsoleErr("tavikc: " + file + ": 无法写入 / cannot be written\n");
    return kExitFailed;
  }
  ConsoleOut("saved / 已保存 " + file + ": " + std::to_string(profile.registry.size()) +
             " registry items, " + std::to_string(profile.services.size()) + " services\n");
  return kExitReached;
}

int ApplyProfile(const Profile& profile, const ConsoleRequest& request, const SystemFacts& facts,
                 bool localSystem, const ReachedAccounts* accounts) {
  ProfileComparison comparison;
  if (!Compare(profile, facts, localSystem, accounts, comparison)) return kExitFailed;
  std::vector<std::string> changed, failed;
  for (const ProfileStep& step : comparison.differing) {
    const std::string problem = request.dryRun ? "" : step.make(NeverCancelled());
    if (problem.empty()) {
      if (!request.json)
        ConsoleOut((request.dryRun ? "would change / 将更改 " : "changed / 已更改 ") +
                   Transition(step) + "\n");
      changed.push_back(Entry(With(StepFields(step), {{"from", step.now}, {"to", step.wanted}})));
    } else {
      ConsoleErr("failed / 失败 " + Transition(step) + ": " + problem + "\n");
      failed.push_back(
          Entry(With(StepFields(step), {{"from", step.now}, {"to", step.wanted}, {"error", problem}})));
    }
  }
  if (request.json) {
    ConsoleJson(DocumentStart() + ",\"dryRun\":" + std::string(request.dryRun ? "true" : "false") +
                JsonList("changed", changed) + JsonList("skipped", SkippedJson(comparison.skipped)) +
                JsonList("failed", failed) + PerUserJson(comparison) + AccountsJson(accounts) + "}\n");
  } else {
    PrintSkipped(comparison.skipped);
  }
  const bool accountsDone = accounts == nullptr || !accounts->AnyNotReached();
  return failed.empty() && accountsDone ? kExitReached : kExitFailed;
}

int CheckProfile(const Profile& profile, const ConsoleRequest& request, const SystemFacts& facts,
                 bool localSystem, const ReachedAccounts* accounts) {
  ProfileComparison comparison;
  if (!Compare(profile, facts, localSystem, accounts, comparison)) return kExitFailed;
  std::vector<std::string> drifted;
  for (const ProfileStep& step : comparison.differing) {
    if (!request.json)
      ConsoleOut("drifted / 不符 " + step.label + ": now " + step.now + ", profile " + step.wanted +
                 "\n");
    drifted.push_back(Entry(With(StepFields(step), {{"now", step.now}, {"profile", step.wanted}})));
  }
  if (request.json) {
    ConsoleJson(DocumentStart() + ",\"compliant\":" + std::string(drifted.empty() ? "true" : "false") +
                JsonList("drifted", drifted) + JsonList("skipped", SkippedJson(comparison.skipped)) +
                PerUserJson(comparison) + AccountsJson(accounts) + "}\n");
  } else {
    NoteSkipped(comparison.skipped);
  }
  // An account not reached: whether it drifted is not known.
  if (accounts != nullptr && accounts->AnyNotReached()) return kExitFailed;
  return drifted.empty() ? kExitReached : kExitDrifted;
}
