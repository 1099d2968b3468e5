// ScanRegistryTweaks: two passes over a catalogue, the first listing the items
// still to optimise, the second (below the red header line) those already
// optimised. Each pass reads the registry afresh.
#include "catalogue/registry_scan.h"

#include <set>
#include <string>

#include "core/result_rows.h"

namespace {

void ApplyProgressStep(rows::ListWriter& out, const TweakCatalogue& catalogue, bool secondPass,
                       const std::string& tickBoxName) {
  for (const auto& step : catalogue.progressSteps)
    if (step.secondPass == secondPass && step.tickBoxName == tickBoxName)
      out.Progress(step.position);
}

bool TickedByDefault(const TweakItem& item, const SystemFacts& facts) {
  for (const auto& edition : item.untickedOnEditions)
    if (edition == facts.editionName) return false;
  return item.tickedByDefault;
}

bool AddItemRow(rows::ListWriter& out, const TweakItem& item, bool optimised,
                const SystemFacts& facts) {
  rows::ItemRowArgs row;
  row.imageName = item.imageName;
  row.icon = optimised ? kIconGreen : item.firstIcon;
  row.tickBoxName = item.tickBoxName;
  row.caption = optimised ? item.secondCaption : item.firstCaption;
  row.ticked = optimised ? false : TickedByDefault(item, facts);
  row.enabled = !optimised;
  row.adviceName = item.adviceName;
  row.advice = optimised ? item.secondAdvice : item.firstAdvice;
  row.buttonName = optimised ? item.revertButton : item.optimiseButton;
  row.buttonCaption = optimised ? rows::kRevertCaption : rows::kOptimiseCaption;
  return out.AddItemRow(row);
}

bool ListedFirst(const TweakItem& item, const SystemFacts& facts) {
  if (item.firstListWhen.op != TweakTest::Op::Always)
    return EvaluateTweakTest(item.firstListWhen, facts);
  return !EvaluateTweakTest(item.optimised, facts);
}

// False when a row could not be created; the scan then ends.
bool FirstPass(rows::ListWriter& out, const SystemFacts& facts, const TweakCatalogue& catalogue,
               std::set<std::string>& listed) {
  for (const auto& item : catalogue.items) {
    ApplyProgressStep(out, catalogue, false, item.tickBoxName);
    if (!item.statusTitle.empty())
      out.Status(item.statusTitleIsWholeText ? item.statusTitle : kStatusPrefix + item.statusTitle);
    if (!EvaluateTweakTest(item.precondition, facts)) continue;
    if (!ListedFirst(item, facts)) continue;
    if (!AddItemRow(out, item, false, facts)) return false;
    listed.insert(item.tickBoxName);
  }
  return true;
}

// An item with its own first-list rule (c13 reads another control set) can
// pass both tests; it keeps its first-list row, since a second row with the
// same control names cannot exist and would end the scan halfway.
bool SecondPass(rows::ListWriter& out, const SystemFacts& facts, const TweakCatalogue& catalogue,
                const std::set<std::string>& listed) {
  for (const auto& name : catalogue.secondPassOrder) {
    ApplyProgressStep(out, catalogue, true, name);
    const TweakItem* item = FindTweakItem(catalogue, name);
    if (item == nullptr) continue;
    if (!item->secondPassStatus.empty()) out.Status(item->secondPassStatus);
    if (listed.count(name) != 0) continue;
    if (!EvaluateTweakTest(item->precondition, facts)) continue;
    if (EvaluateTweakTest(item->optimised, facts) && !AddItemRow(out, *item, true, facts))
      return false;
  }
  return true;
}

}  // namespace

void ScanTweakCatalogue(RowHost& host, const SystemFacts& facts, const TweakCatalogue& catalogue) {
  rows::ListWriter out(host, ResultList::Registry);
  out.Begin("");
  // A row that cannot be created (its name is taken) ends the scan; the host
  // has reported it, and the button must not stay disabled.
  std::set<std::string> listed;
  const bool complete = FirstPass(out, facts, catalogue, listed) &&
                        (out.Progress(10),
                         out.AddInfoLine(kRegistryHeaderName, kRegistryHeaderText, kColourRed)) &&
                        SecondPass(out, facts, catalogue, listed);
  if (!complete) {
    out.Abandon();
    return;
  }
  // The second pass ends at 100, then the closing step sets the bar's end again.
  out.Progress(100);
  out.Finish(kScanDoneText);
}

void ScanRegistryTweaks(RowHost& host, const SystemFacts& facts, EditionFamily family) {
  if (family == EditionFamily::Vista) ScanTweakCatalogue(host, facts, VistaCatalogue());
  if (family == EditionFamily::Xp) ScanTweakCatalogue(host, facts, XpCatalogue());
}
