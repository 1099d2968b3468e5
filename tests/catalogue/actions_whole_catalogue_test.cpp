// All items together, as the one-click commands will run them: every optimise
// list one after the other leaves every item in the second list (items that
// share values must agree on them), and every revert list afterwards leaves
// every item in the first list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/actions_support.h"
#include "catalogue/catalogue_lookup.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_scan.h"
#include "catalogue/scan_state_driver.h"
#include "sysaccess/edition.h"

namespace {

// The ids of the items the scan lists in each state, sorted, and whether the
// heading of the optimised ones comes first (nothing left to optimise).
struct ScanResult {
  std::vector<std::string> needsOptimising, optimised;
  bool headerFirst = false;
};

ScanResult Scan(const SystemFacts& facts) {
  NoScanProgress progress;
  PageScan scan;
  ScanTweakCatalogue(facts, VistaCatalogue(), progress, scan);
  ScanResult r;
  r.headerFirst = !scan.rows.empty() && scan.rows.front().id == kRegistryHeaderName;
  for (const ResultRow& row : scan.rows) {
    if (row.state == ItemState::NeedsOptimising) r.needsOptimising.push_back(row.id);
    if (row.state == ItemState::Optimised) r.optimised.push_back(row.id);
  }
  std::sort(r.needsOptimising.begin(), r.needsOptimising.end());
  std::sort(r.optimised.begin(), r.optimised.end());
  return r;
}

// The ids of the items, sorted.
std::vector<std::string> IdsOf(const std::vector<const TweakItem*>& items) {
  std::vector<std::string> ids;
  for (const TweakItem* item : items) ids.push_back(item->tickBoxName);
  std::sort(ids.begin(), ids.end());
  return ids;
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
  EXPECT_EQ(optimised.needsOptimising, std::vector<std::string>());
  EXPECT_EQ(optimised.optimised, IdsOf(applicable));

  // Reverted in the opposite order, so a later item's revert cannot hide an
  // earlier one's.
  for (auto it = applicable.rbegin(); it != applicable.rend(); ++it)
    EXPECT_EQ(RunActionList((*it)->revert, facts, NeverCancelled()), ListResult::Completed)
        << (*it)->tickBoxName;
  const ScanResult reverted = Scan(facts);
  EXPECT_EQ(reverted.optimised, std::vector<std::string>());
  EXPECT_EQ(reverted.needsOptimising, IdsOf(applicable));
}

// A desktop edition, and a server on which the shutdown-reason item applies.
INSTANTIATE_TEST_SUITE_P(Editions, WholeCatalogueActions,
                         ::testing::Values("Windows7", "WinServer2008R2"));

}  // namespace
