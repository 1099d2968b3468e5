#include "app/commands.h"

#include "app/journal_commands.h"
#include "journal/journal_store.h"
#include "app/rows/result_rows.h"
#include "app/rows/row_cursor.h"
#include "core/startup_sections.h"
#include "sysaccess/bounded_call.h"

const char* const kUnsupportedSystemText = "提示：不支持当前系统！";
const char* const kRegistryOptimisedText = "提示:优化完成,部分优化需重启生效！";
const char* const kRegistryRestoredText =
    "提示:所有被优化的注册表项均已还原为系统默认配置,部分项目需重启生效！";

namespace {

void ShowRefusal(RowHost& host) {
  host.ShowMessage(kUnsupportedSystemText, kProgramCaption, kMbOk | kMbIconExclamation);
}

// The worker a command would run, with the family the frame read once from the
// edition: refused when the edition is in neither family; an empty worker when
// nothing is behind the command yet.
struct Routed {
  const ListWorker* worker = nullptr;
  EditionFamily family = EditionFamily::Unsupported;
  bool refused = false;
};

using RoutedSlot = ListWorker CatalogueWorkers::*;

Routed Route(const CommandContext& ctx, const SystemFacts& facts, RoutedSlot slot) {
  const EditionFamily family = FamilyOfEdition(facts.editionName);
  if (family == EditionFamily::Unsupported) return Routed{nullptr, family, true};
  return Routed{&(ctx.workers.*slot), family, false};
}

// Runs one routed slot, or shows the refusal message.
void RunRouted(const CommandContext& ctx, RoutedSlot slot) {
  if (!RunForServedEdition(ctx.workers.*slot, ctx.host, ctx.facts())) ShowRefusal(ctx.host);
}

bool Closing(const CommandContext& ctx) { return ctx.closing && ctx.closing(); }

// The frame shared by the four one-click buttons.
struct OneClickFrame {
  const char* journalLabel;  // the command as the journal names it
  ResultList page;           // its status line shows the restore point's wait
  FixedCommand command;      // the button that runs it
  const char* runningCaption;
  const char* runningStatus;  // the page's status line while it works
  const char* finalCaption;
  bool notifiesShell;
  const char* completionText;
  void (*rescan)(const CommandContext&);
};

// A command with no worker behind it does nothing at all: no caption, no
// completion message, no rescan, since nothing was done. A refused edition
// gets the refusal message inside the frame, and the button back. A note from
// the worker (what it could not do) is shown instead of the completion text,
// with the warning icon.
void RunOneClick(const CommandContext& ctx, const OneClickFrame& frame, const Routed& routed,
                 const SystemFacts& facts) {
  if (!routed.refused && (routed.worker == nullptr || !*routed.worker)) return;
  const std::string button = ButtonOf(frame.command);
  ctx.host.SetEnabled(button, false);
  ctx.host.SetCaption(button, frame.runningCaption);
  std::string note, restorePointNote;
  bool ran = false;
  if (routed.refused) {
    ShowRefusal(ctx.host);
  } else {
    // The status line says what is being done while it takes, and what it
    // said before once done (the rescan after the message says more).
    const char* statusLabel = rows::PageOf(frame.page).statusLabel;
    const std::string before = ctx.host.GetCaption(statusLabel);
    ctx.host.SetCaption(statusLabel, frame.runningStatus);
    ctx.host.GetCaption(statusLabel);  // read back: drawn now, not kept for the pace
    ran = RunRecordedWithRestorePoint(ctx, frame.journalLabel, statusLabel,
                                      [&] { note = (*routed.worker)(ctx.host, facts, routed.family); },
                                      restorePointNote);
    ctx.host.SetCaption(statusLabel, before);
  }
  ctx.host.SetCaption(button, frame.finalCaption);
  ctx.host.SetEnabled(button, true);
  if (!ran || Closing(ctx)) return;
  if (frame.notifiesShell && ctx.notifyShell) ctx.notifyShell();
  const bool fellShort = !note.empty() || !restorePointNote.empty();
  std::string text = note.empty() ? std::string(frame.completionText) : note;
  if (!restorePointNote.empty()) text += "\n\n" + restorePointNote;
  ctx.host.ShowMessage(text, kInformationCaption,
                       kMbOk | (fellShort ? kMbIconExclamation : kMbIconInformation));
  frame.rescan(ctx);
}

void RunRoutedOneClick(const CommandContext& ctx, const OneClickFrame& frame, RoutedSlot slot) {
  const SystemFacts facts = ctx.facts();
  RunOneClick(ctx, frame, Route(ctx, facts, slot), facts);
}

void RunUnroutedOneClick(const CommandContext& ctx, const OneClickFrame& frame,
                         const ListWorker& worker) {
  if (!worker) return;
  const SystemFacts facts = ctx.facts();
  RunOneClick(ctx, frame, Routed{&worker, FamilyOfEdition(facts.editionName), false}, facts);
}

}  // namespace

bool RunForServedEdition(const ListWorker& worker, RowHost& host, const SystemFacts& facts) {
  const EditionFamily family = FamilyOfEdition(facts.editionName);
  if (family == EditionFamily::Unsupported) return false;
  worker(host, facts, family);
  return true;
}

std::string AboutVersionLine(const std::string& fileVersion) {
  return "程序名称:ScTavik[Sc子程序]" + std::string(28, ' ') + "程序版本:" + fileVersion;
}

void FormShow(const CommandContext& ctx) {
  const SystemFacts facts = ctx.facts();
  const EditionFamily family = FamilyOfEdition(facts.editionName);
  if (family == EditionFamily::Unsupported) {
    ShowRefusal(ctx.host);
    return;
  }
  const CatalogueWorkers& workers = ctx.workers;
  if (!workers.serviceRead || !workers.startupRead) {
    for (const ListWorker* scan : {&workers.registryScan, &workers.serviceScan, &workers.startupScan})
      (*scan)(ctx.host, facts, family);
    return;
  }
  // The two pages not shown yet are read while the first is built; their
  // rows are only noted until shown, so they cost little once read.
  std::function<void(RowHost&)> showServices, showStartup;
  {
    WorkAlongside reads([&] {
      showServices = workers.serviceRead(facts, family);
      showStartup = workers.startupRead(facts, family);
    });
    workers.registryScan(ctx.host, facts, family);
  }
  if (showServices) showServices(ctx.host);
  if (showStartup) showStartup(ctx.host);
}

namespace commands {

void ScanRegistry(const CommandContext& ctx) { RunRouted(ctx, &CatalogueWorkers::registryScan); }
void ScanServices(const CommandContext& ctx) { RunRouted(ctx, &CatalogueWorkers::serviceScan); }
void ScanStartup(const CommandContext& ctx) { RunRouted(ctx, &CatalogueWorkers::startupScan); }

void OptimiseTickedRegistry(const CommandContext& ctx) {
  static const OneClickFrame frame{"注册表一键优化", ResultList::Registry,
                                   FixedCommand::OptimiseTickedRegistry, "正在优化",
                                   "正在优化勾选的注册表项目,请稍候…", "一键优化(&Y)", true,
                                   kRegistryOptimisedText, ScanRegistry};
  RunUnroutedOneClick(ctx, frame, ctx.workers.registryOneClick);
}

void RestoreRegistryDefaults(const CommandContext& ctx) {
  static const OneClickFrame frame{"注册表一键还原", ResultList::Registry,
                                   FixedCommand::RestoreRegistryDefaults, "正在还原",
                                   "正在将所有注册表项目还原为系统默认配置,请稍候…",
                                   // (&K) as before: Alt+Q is the start-up page's tab.
                                   "一键还原(&K)", true,
                                   kRegistryRestoredText, ScanRegistry};
  RunRoutedOneClick(ctx, frame, &CatalogueWorkers::registryRestore);
}

void OptimiseTickedServices(const CommandContext& ctx) {
  static const std::string completion = "提示:优化完成!" + std::string(15, ' ');
  static const OneClickFrame frame{"系统服务一键优化", ResultList::Services,
                                   FixedCommand::OptimiseTickedServices, "正在优化",
                                   "正在优化勾选的系统服务,请稍候…", "一键优化(&Y)", false,
                                   completion.c_str(), ScanServices};
  RunUnroutedOneClick(ctx, frame, ctx.workers.serviceOneClick);
}

void RestoreServiceDefaults(const CommandContext& ctx) {
  static const OneClickFrame frame{"系统服务一键还原", ResultList::Services,
                                   FixedCommand::RestoreServiceDefaults, "正在还原",
                                   "正在将系统服务还原为系统默认配置,请稍候…", "一键还原(&K)", false,
                                   "提示:所有被优化的系统服务均已还原为系统默认配置！",
                                   ScanServices};
  RunRoutedOneClick(ctx, frame, &CatalogueWorkers::serviceRestore);
}

void ApplyServicePlan(const CommandContext& ctx, const PlanChoice& choice) {
  if (!ctx.workers.applyPlan) return;
  const SystemFacts facts = ctx.facts();
  std::string restorePointNote;
  CommandMessage closing;
  const bool ran = RunRecordedWithRestorePoint(
      ctx, "服务方案 " + choice.selectedText, rows::PageOf(ResultList::Services).statusLabel,
      [&] { closing = ctx.workers.applyPlan(ctx.host, facts, choice); }, restorePointNote);
  if (!ran || Closing(ctx) || closing.text.empty()) return;
  // One message, as the one-click commands end: the plan's, and the
  // missing restore point under it.
  if (!restorePointNote.empty()) {
    closing.text += "\n\n" + restorePointNote;
    closing.style = kMbOk | kMbIconExclamation;
  }
  ctx.host.ShowMessage(closing.text, kInformationCaption, closing.style);
}

void RescanAfterChange(const CommandContext& ctx) {
  if (Closing(ctx)) return;
  if (ctx.notifyShell) ctx.notifyShell();
  ScanRegistry(ctx);
  ScanServices(ctx);
  ScanStartup(ctx);
}

void TickAllRegistry(const CommandContext& ctx) { TickAllEnabled(ctx.host, ResultList::Registry); }
void InvertRegistryTicks(const CommandContext& ctx) {
  InvertEnabledTicks(ctx.host, ResultList::Registry);
}
void TickAllServices(const CommandContext& ctx) { TickAllEnabled(ctx.host, ResultList::Services); }
void InvertServiceTicks(const CommandContext& ctx) {
  InvertEnabledTicks(ctx.host, ResultList::Services);
}

}  // namespace commands

namespace {

std::string ListLabel(ResultList list) {
  switch (list) {
    case ResultList::Registry: return "注册表项目";
    case ResultList::Services: return "系统服务";
    case ResultList::Startup: return "启动项";
  }
  return "";
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

void RowButtonClick(const CommandContext& ctx, ResultList list, const std::string& buttonName) {
  const RowClickWorker* worker = nullptr;
  switch (list) {
    case ResultList::Registry: worker = &ctx.workers.registryRowClick; break;
    case ResultList::Services: worker = &ctx.workers.serviceRowClick; break;
    case ResultList::Startup:
      if (StartsWith(buttonName, kTaskSection.buttonPrefix))
        worker = &ctx.workers.scheduledTaskClick;
      else if (StartsWith(buttonName, kShellExtensionSection.buttonPrefix))
        worker = &ctx.workers.shellExtensionClick;
      else worker = &ctx.workers.startupEntryClick;
      break;
  }
  if (worker == nullptr || !*worker) return;
  const SystemFacts facts = ctx.facts();
  RunRecorded(ctx, ListLabel(list) + " " + ctx.host.GetCaption(buttonName),
              [&] { (*worker)(ctx.host, facts, buttonName); });
}

void RunFixedCommand(const CommandContext& ctx, FixedCommand command, const PlanChoice& choice) {
  using C = FixedCommand;
  switch (command) {
    case C::None: break;
    case C::ScanRegistry: commands::ScanRegistry(ctx); break;
    case C::RestoreRegistryDefaults: commands::RestoreRegistryDefaults(ctx); break;
    case C::OptimiseTickedRegistry: commands::OptimiseTickedRegistry(ctx); break;
    case C::TickAllRegistry: commands::TickAllRegistry(ctx); break;
    case C::InvertRegistryTicks: commands::InvertRegistryTicks(ctx); break;
    case C::ScanServices: commands::ScanServices(ctx); break;
    case C::RestoreServiceDefaults: commands::RestoreServiceDefaults(ctx); break;
    case C::OptimiseTickedServices: commands::OptimiseTickedServices(ctx); break;
    case C::ApplyServicePlan: commands::ApplyServicePlan(ctx, choice); break;
    case C::TickAllServices: commands::TickAllServices(ctx); break;
    case C::InvertServiceTicks: commands::InvertServiceTicks(ctx); break;
    case C::ScanStartup: commands::ScanStartup(ctx); break;
  }
}

void UndoLastCommand(const CommandContext& ctx) {
  JournalContents contents;
  HeldFile lock;
  if (!OpenJournalForUndo(ctx, lock, contents, JournalWant::NewestOpen())) return;
  JournalStore& store = *ctx.journal;
  // The newest command not yet undone, and only that one; the question is
  // asked only when no line above it is unreadable, and the user's Yes puts
  // back what was changed since as well (the question names it).
  bool asked = false;
  UndoRequest newest;
  newest.force = true;
  newest.command = "撤销上一次更改";
  const UndoWalk walk = UndoRecords(store, contents, newest, [&](const UndoCheck& check) {
    asked = true;
    // Nothing to ask: the walk refuses it whole and says why.
    if (!check.refusals.empty()) return UndoDecision::Apply;
    const int answer = ctx.host.ShowMessage(UndoQuestion(check, contents.unreadableLines.size()),
                                            kInformationCaption, kMbYesNo | kMbIconQuestion);
    return answer == kIdYes ? UndoDecision::Apply : UndoDecision::Stop;
  });
  if (walk.unreadableLine != 0) {
    ShowWarning(ctx, "提示:" + DescribeUnreadableLine(contents.PlaceOf(walk.unreadableLine), store) + "\n未做任何修改。");
    return;
  }
  if (!asked) {
    ctx.host.ShowMessage("提示:没有可撤销的更改。", kInformationCaption, kMbOk | kMbIconInformation);
    return;
  }
  if (walk.stopped) return;
  if (!walk.refused.empty()) {
    ShowWarning(ctx, "提示:无法撤销上一次更改,未做任何修改:\n" + ShownLines(walk.refused, "处"));
    return;
  }
  lock.Release();  // the scans below change nothing
  if (!walk.failed.empty()) {
    std::string text = "提示:以下内容无法恢复:\n";
    for (const std::string& failed : walk.failed) text += "  " + failed + "\n";
    ShowWarning(ctx, text);
  } else if (walk.unmarked) {
    ShowWarning(ctx, "提示:已恢复,但更改记录无法写入:" + store.JournalFile());
  } else {
    ctx.host.ShowMessage("提示:已撤销上一次更改,部分项目需重启生效！", kInformationCaption,
                         kMbOk | kMbIconInformation);
  }
  commands::RescanAfterChange(ctx);
}
