// ScanTweakCatalogue: two passes over a catalogue, the first listing the items
// still to optimise, the second (below the red header line) those already
// optimised. Each pass reads the registry afresh.
#include "catalogue/registry_scan.h"

#include <set>
#include <string>

namespace {

void ApplyProgressStep(ScanProgress& progress, const TweakCatalogue& catalogue, bool secondPass,
                       const std::string& tickBoxName) {
  for (const auto& step : catalogue.progressSteps)
    if (step.secondPass == secondPass && step.tickBoxName == tickBoxName)
      progress.Progress(step.position);
}

bool TickedByDefault(const TweakItem& item, const SystemFacts& facts) {
  for (const auto& edition : item.untickedOnEditions)
    if (edition == facts.editionName) return false;
  return item.tickedByDefault;
}

ResultRow RowOf(const TweakItem& item, bool optimised, const SystemFacts& facts) {
  ResultRow row;
  row.id = item.tickBoxName;
  row.page = ScanPage::Registry;
  row.section = optimised ? kSectionOptimised : kSectionToOptimise;
  row.state = optimised ? ItemState::Optimised : ItemState::NeedsOptimising;
  row.title = optimised ? item.secondCaption : item.firstCaption;
  row.advice = optimised ? item.secondAdvice : item.firstAdvice;
  row.ticked = optimised ? false : TickedByDefault(item, facts);
  row.enabled = !optimised;
  row.icon = optimised || item.firstIcon == kIconGreen ? IconKind::Done : IconKind::Attention;
  row.scope = ScopeOfItem(item);
  row.controls = {item.imageName, item.tickBoxName, item.adviceName,
                  optimised ? item.revertButton : item.optimiseButton};
  return row;
}

bool ListedFirst(const TweakItem& item, const SystemFacts& facts) {
  if (item.firstListWhen.op != TweakTest::Op::Always)
    return EvaluateTweakTest(item.firstListWhen, facts);
  return !EvaluateTweakTest(item.optimised, facts);
}

void FirstPass(PageScan& scan, ScanProgress& progress, const SystemFacts& facts,
               const TweakCatalogue& catalogue, std::set<std::string>& listed) {
  for (const auto& item : catalogue.items) {
    ApplyProgressStep(progress, catalogue, false, item.tickBoxName);
    if (!item.statusTitle.empty())
      progress.Status(item.statusTitleIsWholeText ? item.statusTitle
                                                  : kStatusPrefix + item.statusTitle);
    if (!EvaluateTweakTest(item.precondition, facts)) continue;
    if (!ListedFirst(item, facts)) continue;
    scan.rows.push_back(RowOf(item, false, facts));
    listed.insert(item.tickBoxName);
  }
}

// An item with its own first-list rule (c13 reads another control set) can
// pass both tests; it keeps its first-list row, since a second row with the
// same control names cannot exist in the window.
void SecondPass(PageScan& scan, ScanProgress& progress, const SystemFacts& facts,
                const TweakCatalogue& catalogue, const std::set<std::string>& listed) {
  for (const auto& name : catalogue.secondPassOrder) {
    ApplyProgressStep(progress, catalogue, true, name);
    const TweakItem* item = FindTweakItem(catalogue, name);
    if (item == nullptr) continue;
    if (!item->secondPassStatus.empty()) progress.Status(item->secondPassStatus);
    if (listed.count(name) != 0) continue;
    if (!EvaluateTweakTest(item->precondition, facts)) continue;
    if (EvaluateTweakTest(item->optimised, facts)) scan.rows.push_back(RowOf(*item, true, facts));
  }
}

}  // namespace

void ScanTweakCatalogue(const SystemFacts& facts, const TweakCatalogue& catalogue,
                        ScanProgress& progress, PageScan& scan) {
  scan = PageScan();
  scan.page = ScanPage::Registry;
  std::set<std::string> listed;
  FirstPass(scan, progress, facts, catalogue, listed);
  progress.Progress(10);
  scan.rows.push_back(InformationRow(ScanPage::Registry, kSectionOptimised, kRegistryHeaderName,
                                    kRegistryHeaderText));
  SecondPass(scan, progress, facts, catalogue, listed);
  // The second pass ends at 100, then the closing step sets the bar's end again.
  progress.Progress(100);
  scan.closingStatus = kScanDoneText;
}
