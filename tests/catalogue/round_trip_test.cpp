// Every item of both catalogues, run for real against the registry of the
// prefix: after its optimise list the scan calls it optimised, after its
// revert list not optimised (or not applicable where its precondition does
// not hold). An item whose lists or tests read the edition runs on every
// edition of its family, the others on one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "catalogue/actions_support.h"
#include "catalogue/registry_actions.h"
#include "catalogue/scan_state_driver.h"
#include "catalogue/xp_support.h"

namespace {

struct RoundTripCase {
  const char* family;
  const TweakCatalogue& (*catalogue)();
  std::size_t items;
  std::vector<std::string> editions;  // the family's, for an item that reads the edition
  // Items left out, with the reason.
  std::map<std::string, std::string> leftOut;
  // What the family's items act on besides the registry.
  void (*prepare)(RegistrySandbox& box);
};

void NothingMore(RegistrySandbox&) {}

const RoundTripCase kCatalogues[] = {
    {"Vista",
     VistaCatalogue,
     88,
     {"Windows7", "WinVista", "WinServer2008", "WinServer2008R2", "Windows8", "WinServer2012",
      "Windows8Blue", "WinServer8Blue", "Windows8.1", "WinServer8.1"},
     {},
     NothingMore},
    {"Xp",
     XpCatalogue,
     105,
     {"WindowsXP", "WinServer2003", "WinServer2003R2"},
     {{"udc3", "ends and starts the input-language programs and restarts the shell; "
               "its scan reads a running process, which the registry cannot drive"}},
     StartMenuWithShortcuts},
};

bool TestReadsEdition(const TweakTest& t) {
  if (t.op == TweakTest::Op::EditionIn || t.op == TweakTest::Op::FamilyIs) return true;
  return std::any_of(t.children.begin(), t.children.end(), TestReadsEdition);
}

bool ListReadsEdition(const ActionList& list) {
  return std::any_of(list.begin(), list.end(),
                     [](const Action& a) { return TestReadsEdition(a.when); });
}

// Editions worth running an item on: all of the family where the item's lists
// or tests depend on the edition, the first otherwise.
std::vector<std::string> EditionsFor(const TweakItem& item, const RoundTripCase& c) {
  if (TestReadsEdition(item.precondition) || TestReadsEdition(item.optimised) ||
      ListReadsEdition(item.optimise) || ListReadsEdition(item.revert))
    return c.editions;
  return {c.editions.front()};
}

// An edition on the prefix's own bitness.
SystemFacts OnThisBitness(const std::string& edition) { return {edition, Is64BitWindows()}; }

void RunItemRoundTrip(const TweakItem& item, const SystemFacts& facts, const RoundTripCase& c) {
  SCOPED_TRACE(item.tickBoxName + " on " + facts.editionName +
               (facts.is64BitWindows ? " 64-bit" : " 32-bit"));
  RegistrySandbox box;
  ClearTargets(item, box);
  c.prepare(box);
  // Where a precondition reads the registry (WinRAR installed, browser
  // version), make it hold, so that the item's lists are really checked.
  DriveTest(item.precondition, true, facts, box);
  const bool applies = EvaluateTweakTest(item.precondition, facts);

  const ListResult optimise = RunActionList(item.optimise, facts, NeverCancelled());
  if (item.tickBoxName == "c78" && !HashPayloadPresent(facts)) {
    EXPECT_EQ(optimise, ListResult::Stopped);
    EXPECT_NE(EvaluateTweakItem(item, facts), TweakState::Optimised);
  } else {
    EXPECT_EQ(optimise, ListResult::Completed);
    EXPECT_EQ(EvaluateTweakItem(item, facts),
              applies ? TweakState::Optimised : TweakState::NotApplicable);
  }

  EXPECT_EQ(RunActionList(item.revert, facts, NeverCancelled()), ListResult::Completed);
  EXPECT_EQ(EvaluateTweakItem(item, facts),
            applies ? TweakState::NotOptimised : TweakState::NotApplicable);
}

class CatalogueRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CatalogueRoundTrip, EveryItemOptimisesAndRevertsAsTheScanSees) {
  const RoundTripCase& c = GetParam();
  const std::vector<TweakItem>& items = c.catalogue().items;
  ASSERT_EQ(items.size(), c.items);
  std::size_t leftOut = 0;
  for (const TweakItem& item : items) {
    if (c.leftOut.count(item.tickBoxName)) {
      ++leftOut;
      continue;
    }
    EXPECT_FALSE(item.optimise.empty()) << item.tickBoxName;
    EXPECT_FALSE(item.revert.empty()) << item.tickBoxName;
    for (const std::string& edition : EditionsFor(item, c))
      RunItemRoundTrip(item, OnThisBitness(edition), c);
  }
  // Every item left out is one of the catalogue's (the list hides no typo).
  EXPECT_EQ(leftOut, c.leftOut.size());
}

INSTANTIATE_TEST_SUITE_P(Families, CatalogueRoundTrip, ::testing::ValuesIn(kCatalogues),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string(info.param.family);
                         });

}  // namespace
