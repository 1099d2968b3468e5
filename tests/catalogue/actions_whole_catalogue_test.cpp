// All items together, as the one-click commands will run them: every optimise
// list one after the other leaves every item in the second list (items that
// share values must agree on them), and every revert list afterwards leaves
// every item in the first list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/page_scans.h"
#include "core/result_rows.h"
#include "catalogue/actions_support.h"
#include "catalogue/catalogue_lookup.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_scan.h"
#include "catalogue/scan_state_driver.h"
#include "support/recording_host.h"
#include "sysaccess/edition.h"

namespace {

// Buttons of the registry list in creation order, and where the header is.
struct ScanResult {
  std::vector<std::string> optimiseButtons, revertButtons;
  std::size_t headerIndex = 0;
  bool headerFirst = false;
  int headerTop = -1;
};

ScanResult Scan(const SystemFacts& facts) {
  RecordingHost host;
  ShowRegistryScan(host, facts, EditionFamily::Vista);
  ScanResult r;
  const auto names = host.ListControlNames(ResultList::Registry);
  r.headerFirst = !names.empty() && names.front() == kRegistryHeaderName;
  for (const RecordedControl& c : host.Rows()) {
    if (c.name == kRegistryHeaderName) r.headerTop = c.top;
    if (c.kind != RecordedControl::Kind::Button) continue;
    (c.caption == rows::kOptimiseCaption ? r.optimiseButtons : r.revertButtons).push_back(c.name);
  }
  return r;
}

bool HashPayloadPresent(const SystemFacts& facts) {
  std::string bytes;
  return OwnResourceBytes("MDHA", facts.is64BitWindows ? "XHZX64" : "XHZX", bytes);
}

class WholeCatalogueActions : public ::testing::TestWithParam<const char*> {};

TEST_P(WholeCatalogueActions, AllOptimisedThenAllReverted) {
  SystemFacts facts;
  facts.editionName = GetParam();
  facts.is64BitWindows = Is64BitWindows();
  RegistrySandbox box;
  std::vector<const TweakItem*> applicable;
  for (const TweakItem& tweak : VistaTweakCatalogue()) {
    ClearTargets(tweak, box);
    DriveTest(tweak.precondition, true, facts, box);
  }
  for (const TweakItem& tweak : VistaTweakCatalogue()) {
    if (EvaluateTweakTest(tweak.precondition, facts) &&
        (tweak.tickBoxName != "c78" || HashPayloadPresent(facts)))
      applicable.push_back(&tweak);
  }

  for (const TweakItem* tweak : applicable)
    EXPECT_EQ(RunActionList(tweak->optimise, facts, NeverCancelled()), ListResult::Completed)
        << tweak->tickBoxName;
  const ScanResult optimised = Scan(facts);
  EXPECT_TRUE(optimised.headerFirst);
  EXPECT_EQ(optimised.headerTop, 10);
  EXPECT_TRUE(optimised.optimiseButtons.empty())
      << "still to optimise: " << (optimised.optimiseButtons.empty() ? "" : optimised.optimiseButtons[0]);
  std::vector<std::string> expected;
  for (const TweakItem* tweak : applicable) expected.push_back(tweak->revertButton);
  std::vector<std::string> got = optimised.revertButtons;
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);

  // Reverted in the opposite order, so a later item's revert cannot hide an
  // earlier one's.
  for (auto it = applicable.rbegin(); it != applicable.rend(); ++it)
    EXPECT_EQ(RunActionList((*it)->revert, facts, NeverCancelled()), ListResult::Completed)
        << (*it)->tickBoxName;
  const ScanResult reverted = Scan(facts);
  EXPECT_TRUE(reverted.revertButtons.empty())
      << "still optimised: " << (reverted.revertButtons.empty() ? "" : reverted.revertButtons[0]);
  expected.clear();
  for (const TweakItem* tweak : applicable) expected.push_back(tweak->optimiseButton);
  got = reverted.optimiseButtons;
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

// A desktop edition, and a server on which the shutdown-reason item applies.
INSTANTIATE_TEST_SUITE_P(Editions, WholeCatalogueActions,
                         ::testing::Values("Windows7", "WinServer2008R2"));

}  // namespace
