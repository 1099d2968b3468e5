// The two restore sequences as data: each entry is an item's revert list,
// a few of them reshaped by a named difference.
// clang-format off
#include "catalogue/registry_restore.h"

#include <utility>

#include "catalogue/registry_actions.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/xp_items.h"
#include "sysaccess/change_watch.h"

using namespace cat;

namespace {

const char kWow6432Node[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node)";
const char kWinlogon[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
const char kWowWinlogon[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\Windows NT\CurrentVersion\Winlogon)";

// An item's revert as its catalogue declares it; c71, outside the XP
// catalogue, as the Vista family declares it.
ActionList RevertOf(const TweakCatalogue& catalogue, const std::string& tickBox) {
  const TweakItem* item = FindTweakItem(catalogue, tickBox);
  if (item != nullptr) return item->revert;
  return SharedItem(tickBox).revert;
}

// ---- the differences, each a small reshaping of a revert list ----------

// Every key removal done directly, also on 64-bit Windows.
ActionList PlainKeyRemovals(ActionList list) {
  for (Action& a : list)
    if (a.kind == ActionKind::RemoveKeyTree) a.kind = ActionKind::RemoveKey;
  return list;
}

// Every key removal through the hidden command on 64-bit Windows.
ActionList TreeKeyRemovals(ActionList list) {
  for (Action& a : list)
    if (a.kind == ActionKind::RemoveKey) a.kind = ActionKind::RemoveKeyTree;
  return list;
}

// The family a condition names: "only on the Vista family" or "only on the
// other editions"; Unsupported for every other condition.
EditionFamily FamilyNamedBy(const Condition& when) {
  using Op = TweakTest::Op;
  if (when.op == Op::FamilyIs && when.family == EditionFamily::Vista) return EditionFamily::Vista;
  if (when.op == Op::Not && when.children.size() == 1 &&
      when.children[0].op == Op::FamilyIs && when.children[0].family == EditionFamily::Vista)
    return EditionFamily::Xp;
  return EditionFamily::Unsupported;
}

// One family's branch of a list that differs by family, whatever runs.
ActionList BranchOf(ActionList list, EditionFamily family) {
  ActionList kept;
  for (Action& a : list) {
    const EditionFamily named = FamilyNamedBy(a.when);
    if (named != EditionFamily::Unsupported && named != family) continue;
    if (named != EditionFamily::Unsupported) a.when = Condition();
    kept.push_back(std::move(a));
  }
  return kept;
}

// The frame sends one shell notification at the end instead.
ActionList WithoutShellNotices(ActionList list) {
  ActionList kept;
  for (Action& a : list)
    if (a.kind != ActionKind::NotifyAssociationsChanged && a.kind != ActionKind::NotifyShellRefresh)
      kept.push_back(std::move(a));
  return kept;
}

ActionList Then(ActionList list, const ActionList& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

RestoreStep Step(std::string tickBox, ActionList actions, TweakTest when = TweakTest()) {
  return {std::move(tickBox), std::move(actions), std::move(when)};
}

// Items whose own revert runs unchanged.
void AddReverts(std::vector<RestoreStep>& steps, const TweakCatalogue& catalogue,
                std::initializer_list<const char*> tickBoxes) {
  for (const char* tickBox : tickBoxes) steps.push_back(Step(tickBox, RevertOf(catalogue, tickBox)));
}

TweakTest NotIe6() { return Not(TextIs(kIeVersionKey, "IE", kIe6Version)); }

// ---- the Vista-family sequence -----------------------------------------

// The optimise writes the 32-bit browser's copies only where Wow6432Node
// exists; the restore removes them under the same condition.
ActionList Wow6432NodeCopiesRemoved(const ActionList& optimise) {
  ActionList removed;
  for (const Action& a : optimise)
    if (a.when.op == TweakTest::Op::KeyExists) removed.push_back(When(a.when, Removed(a.path, a.valueName)));
  return removed;
}

// On 64-bit Windows one group of tree removals of the menu keys c73 to c77
// remove, in item order; on 32-bit Windows their five reverts.
std::vector<RestoreStep> ContextMenuSteps(const TweakCatalogue& vista) {
  const char* const menuItems[] = {"c73", "c74", "c75", "c76", "c77"};
  ActionList group;
  for (const char* tickBox : menuItems)
    for (const Action& a : RevertOf(vista, tickBox))
      if (a.kind == ActionKind::RemoveKey) group.push_back(On64Bit(KeyTreeRemoved(a.path)));
  std::vector<RestoreStep> steps = {Step("c73", group)};
  for (const char* tickBox : menuItems) {
    ActionList revert;
    for (const Action& a : RevertOf(vista, tickBox)) revert.push_back(On32Bit(a));
    steps.push_back(Step(tickBox, revert));
  }
  return steps;
}

std::vector<RestoreStep> BuildWin7Sequence() {
  const TweakCatalogue& v = VistaCatalogue();
  std::vector<RestoreStep> s;
  auto plain = [&](std::initializer_list<const char*> names) { AddReverts(s, v, names); };
  plain({"c1", "c2", "c3", "c4"});
  s.push_back(Step("c5", BranchOf(RevertOf(v, "c5"), EditionFamily::Vista)));
  plain({"c6", "c7", "c8", "c9", "c10", "c11", "c12", "c13", "c14", "c15", "c16", "c17", "c18",
         "c19", "c20", "c21", "c22", "c23", "c24"});
  // The scan reads the Wow6432Node copy on 64-bit Windows, which gets 0. The
  // key the 64-bit logon really reads gets the system's default 1, so the
  // desktop still comes back by itself after a crash.
  s.push_back(Step("c25", {On64Bit(Dword(kWinlogon, "AutoRestartShell", 1)),
                           On32Bit(Dword(kWinlogon, "AutoRestartShell", 0)),
                           IfKeyExists(kWow6432Node, Dword(kWowWinlogon, "AutoRestartShell", 0))}));
  plain({"c26", "c27", "c28", "c29", "c30", "c31"});
  s.push_back(Step("c32", BranchOf(RevertOf(v, "c32"), EditionFamily::Vista)));
  plain({"c33", "c34", "c35", "c36", "c37", "c38"});
  s.push_back(Step("c39", WithoutShellNotices(RevertOf(v, "c39"))));
  plain({"c40", "c41", "c42", "c43", "c44", "c45", "c46", "c47", "c48", "c49", "c50", "c51",
         "c52", "c53", "c54", "c55", "c56", "c57", "c58", "c59", "c60", "c61"});
  s.push_back(Step("c62", Then(RevertOf(v, "c62"), Wow6432NodeCopiesRemoved(SharedItem("c62").optimise))));
  plain({"c63", "c64", "c65", "c66", "c67", "c68", "c69", "c70", "c71", "c72"});
  for (RestoreStep& step : ContextMenuSteps(v)) s.push_back(std::move(step));
  s.push_back(Step("c78", TreeKeyRemovals(RevertOf(v, "c78"))));
  s.push_back(Step("c79", TreeKeyRemovals(RevertOf(v, "c79"))));
  plain({"c80", "c81", "c82", "xpc21", "c200", "vac1", "vac2"});
  // The list also names "WinServer8", which the edition detector never returns.
  const TweakTest servers2008 = EditionIn({"WinServer2008", "WinServer2008R2"});
  s.push_back(Step("c20031", RevertOf(v, "c20031"), servers2008));
  s.push_back(Step("c20032", RevertOf(v, "c20032"), servers2008));
  return s;
}

// ---- the XP-family sequence --------------------------------------------

// c49 without the hidden commands, and its scheme value removed, not set to 0.
ActionList XpVisualEffectsRevert(const TweakCatalogue& xp) {
  ActionList list = PlainKeyRemovals(RevertOf(xp, "c49"));
  for (Action& a : list)
    if (a.valueName == "VisualFXSetting") a = Removed(a.path, a.valueName);
  return list;
}

std::vector<RestoreStep> BuildXpSequence() {
  const TweakCatalogue& x = XpCatalogue();
  std::vector<RestoreStep> s;
  auto plain = [&](std::initializer_list<const char*> names) { AddReverts(s, x, names); };
  auto direct = [&](const char* n) { s.push_back(Step(n, PlainKeyRemovals(RevertOf(x, n)))); };
  plain({"c1", "c2", "c3"});
  direct("c4");
  s.push_back(Step("c5", BranchOf(RevertOf(x, "c5"), EditionFamily::Xp)));
  plain({"c6", "c7", "c8"});
  direct("c9");
  plain({"c10", "c11", "c13", "c14", "c16", "c22", "c24"});
  // The system's default, in the key this family's scan and logon read.
  s.push_back(Step("c25", {Dword(kWinlogon, "AutoRestartShell", 1)}));
  plain({"c26", "c29"});
  direct("c30");
  s.push_back(Step("c32", BranchOf(RevertOf(x, "c32"), EditionFamily::Xp)));
  direct("c34");
  plain({"c35", "c36", "c37", "c38", "c40", "c44"});
  s.push_back(Step("c49", XpVisualEffectsRevert(x)));
  plain({"c50", "c53", "c54", "c55", "c56", "c57", "c58", "c59", "c60"});
  direct("c61");
  plain({"c62", "udc1", "c63", "c64", "c65", "c66", "c67"});
  direct("c68");
  plain({"c69"});
  direct("c70");
  plain({"c71", "c73", "c74", "c77", "c78"});  // c71: taken from the Vista-family item
  s.push_back(Step("c81", RevertOf(x, "c81"), EditionIn({"WindowsXP"})));
  plain({"xpc1", "xpc2", "xpc3", "xpc4", "xpc5", "xpc6", "xpc7", "xpc8", "xpc9", "xpc10"});
  s.push_back(Step("xpc11", WithoutShellNotices(RevertOf(x, "xpc11"))));
  plain({"xpc12", "xpc13", "xpc14", "xpc15", "xpc16", "xpc17", "xpc18", "xpc19", "xpc20",
         "xpc21", "xpc22", "xpc23", "xpc24", "xpc25", "xpc26", "xpc27", "xpc29", "xpc30",
         "xpc31", "xpc32", "xpc33", "xpc34", "xpc35", "xpc36", "xpc37", "xpc38", "xpc39",
         "xpc40", "xpc41", "xpc42", "xpc43", "xpc44", "xpc45", "xpc46"});
  s.push_back(Step("c200", RevertOf(x, "c200"), NotIe6()));
  const TweakTest servers2003 = EditionIn({"WinServer2003", "WinServer2003R2"});
  s.push_back(Step("c20031", RevertOf(x, "c20031"), servers2003));
  s.push_back(Step("c20032", RevertOf(x, "c20032"), servers2003));
  plain({"xpc47", "udc2"});
  s.push_back(Step("udc3", WithoutShellNotices(RevertOf(x, "udc3"))));
  return s;
}

}  // namespace

const std::vector<RestoreStep>& Win7RestoreSequence() {
  static const std::vector<RestoreStep> sequence = BuildWin7Sequence();
  return sequence;
}

const std::vector<RestoreStep>& XpRestoreSequence() {
  static const std::vector<RestoreStep> sequence = BuildXpSequence();
  return sequence;
}

OneClickReport RunRestoreSequence(const std::vector<RestoreStep>& steps, const SystemFacts& facts,
                                  const Cancellation& cancel) {
  OneClickReport report;
  for (const RestoreStep& step : steps) {
    if (!EvaluateTweakTest(step.when, facts)) continue;
    NoteRegistryItem(step.tickBox);
    if (RunActionList(step.actions, facts, cancel) != ListResult::Completed) {
      const std::string title = ItemTitle(step.tickBox);
      if (report.failedItems.empty() || report.failedItems.back() != title)
        report.failedItems.push_back(title);
    }
  }
  return report;
}

const std::vector<RestoreStep>* RestoreSequenceFor(EditionFamily family) {
  switch (family) {
    case EditionFamily::Vista: return &Win7RestoreSequence();
    case EditionFamily::Xp: return &XpRestoreSequence();
    case EditionFamily::Unsupported: break;
  }
  return nullptr;
}

OneClickReport RestoreRegistry(EditionFamily family, const SystemFacts& facts,
                               const Cancellation& cancel) {
  const std::vector<RestoreStep>* sequence = RestoreSequenceFor(family);
  return sequence == nullptr ? OneClickReport() : RunRestoreSequence(*sequence, facts, cancel);
}
