// ScanRegistryTweaks: two passes over a catalogue, the first listing the items
// still to optimise, the second (below the red header line) those already
// optimised. Each pass reads the registry afresh.
#include "catalogue/registry_scan.h"

#include <set>
#include <string>

#include "core/row_cursor.h"

namespace {

constexpr ResultList kList = ResultList::Registry;
constexpr char kLabel[] = "Label1";
constexpr char kScanButton[] = "Button1";
constexpr char kProgressBar[] = "ProgressBar1";
constexpr int kProgressMax = 100;

void SetProgress(RowHost& host, int position) {
  host.SetProgress(kProgressBar, 0, kProgressMax, position);
}

void ApplyProgressStep(RowHost& host, const TweakCatalogue& catalogue, bool secondPass,
                       const std::string& tickBoxName) {
  for (const auto& step : catalogue.progressSteps)
    if (step.secondPass == secondPass && step.tickBoxName == tickBoxName)
      SetProgress(host, step.position);
}

bool TickedByDefault(const TweakItem& item, const SystemFacts& facts) {
  for (const auto& edition : item.untickedOnEditions)
    if (edition == facts.editionName) return false;
  return item.tickedByDefault;
}

// One ResultRow: image, tick box, advice label, button, then NextRow.
bool AddItemRow(RowHost& host, const TweakItem& item, bool optimised, const SystemFacts& facts) {
  RowCursor& at = RunningRowPositions();
  const bool ok =
      host.AddRowImage(kList, item.imageName, at.iconTop, 3, 30, 30,
                       optimised ? kIconGreen : item.firstIcon) &&
      host.AddRowCheckBox(kList, item.tickBoxName, at.tickBoxTop,
                          optimised ? item.secondCaption : item.firstCaption, 25, 300, 22,
                          optimised ? false : TickedByDefault(item, facts), !optimised) &&
      host.AddRowLabel(kList, item.adviceName, at.textTop,
                       optimised ? item.secondAdvice : item.firstAdvice, 310, 313, 25,
                       kColourLightGrey, kAlignRight) &&
      host.AddRowButton(kList, optimised ? item.revertButton : item.optimiseButton, at.buttonTop,
                        optimised ? kRevertCaption : kOptimiseCaption, 625, 70, 22);
  return ok && NextRow(host, kList);
}

bool ListedFirst(const TweakItem& item, const SystemFacts& facts) {
  if (item.firstListWhen.op != TweakTest::Op::Always)
    return EvaluateTweakTest(item.firstListWhen, facts);
  return !EvaluateTweakTest(item.optimised, facts);
}

// False when a row could not be created; the scan then ends.
bool FirstPass(RowHost& host, const SystemFacts& facts, const TweakCatalogue& catalogue,
               std::set<std::string>& listed) {
  for (const auto& item : catalogue.items) {
    ApplyProgressStep(host, catalogue, false, item.tickBoxName);
    if (!item.statusTitle.empty())
      host.SetCaption(kLabel, item.statusTitleIsWholeText ? item.statusTitle
                                                          : kStatusPrefix + item.statusTitle);
    if (!EvaluateTweakTest(item.precondition, facts)) continue;
    if (!ListedFirst(item, facts)) continue;
    if (!AddItemRow(host, item, false, facts)) return false;
    listed.insert(item.tickBoxName);
  }
  return true;
}

// An item with its own first-list rule (c13 reads another control set) can
// pass both tests; it keeps its first-list row, since a second row with the
// same control names cannot exist and would end the scan halfway.
bool SecondPass(RowHost& host, const SystemFacts& facts, const TweakCatalogue& catalogue,
                const std::set<std::string>& listed) {
  for (const auto& name : catalogue.secondPassOrder) {
    ApplyProgressStep(host, catalogue, true, name);
    const TweakItem* item = FindTweakItem(catalogue, name);
    if (item == nullptr) continue;
    if (!item->secondPassStatus.empty()) host.SetCaption(kLabel, item->secondPassStatus);
    if (listed.count(name) != 0) continue;
    if (!EvaluateTweakTest(item->precondition, facts)) continue;
    if (EvaluateTweakTest(item->optimised, facts) && !AddItemRow(host, *item, true, facts))
      return false;
  }
  return true;
}

bool AddHeader(RowHost& host) {
  return host.AddRowLabel(kList, kRegistryHeaderName, RunningRowPositions().textTop,
                          kRegistryHeaderText, 0, 690, 25, kColourRed, kAlignCentre) &&
         NextRow(host, kList);
}

}  // namespace

void ScanTweakCatalogue(RowHost& host, const SystemFacts& facts, const TweakCatalogue& catalogue) {
  RunningRowPositions().Reset();
  host.ClearList(kList);
  host.SetEnabled(kScanButton, false);
  SetProgress(host, 0);
  // A row that cannot be created (its name is taken) ends the scan; the host
  // has reported it, and the button must not stay disabled.
  std::set<std::string> listed;
  const bool complete = FirstPass(host, facts, catalogue, listed) &&
                        (SetProgress(host, 10), AddHeader(host)) &&
                        SecondPass(host, facts, catalogue, listed);
  if (!complete) {
    host.SetEnabled(kScanButton, true);
    return;
  }
  SetProgress(host, 100);
  host.SetEnabled(kScanButton, true);
  host.SetCaption(kLabel, kScanDoneText);
  SetProgress(host, kProgressMax);
}

void ScanRegistryTweaks(RowHost& host, const SystemFacts& facts, EditionFamily family) {
  if (family == EditionFamily::Vista) ScanTweakCatalogue(host, facts, VistaCatalogue());
}
