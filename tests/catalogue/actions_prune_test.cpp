// Reverts that take back only what their optimise wrote: the item's values go,
// then each key on the way up to the item's named key that is left empty, and
// nothing else. Another program's value beside the item's survives.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/actions_support.h"
#include "catalogue/catalogue_lookup.h"
#include "catalogue/registry_actions.h"
#include "catalogue/scan_state_driver.h"
#include "sysaccess/edition.h"
#include "sysaccess/registry.h"

namespace {

using namespace cat;

// Three nested keys. kLeaf holds the item's values, and kMiddle is the highest key the prune may
// remove.
const std::string kRoot = R"(HKEY_CURRENT_USER\Software\TavikPruneTest)";
const std::string kMiddle = kRoot + R"(\Middle)";
const std::string kLeaf = kMiddle + R"(\Leaf)";

// Uses a fixed edition name with the machine's real bitness.
SystemFacts Facts() {
  SystemFacts f;
  f.editionName = "Windows7";
  f.is64BitWindows = Is64BitWindows();
  return f;
}

// Wraps RegReadString so a value can be compared within one expression.
std::string Text(const std::string& path, const std::string& name) {
  std::string text;
  RegReadString(path, name, text);
  return text;
}

TEST(PruningReverts, RemovesTheValuesThenOnlyTheKeysLeftEmpty) {
  using Seed = void (*)(RegistrySandbox&);
  // Each case seeds what another program might own, then runs the prune. kLeaf goes only when the
  // item's two values were all it held. kMiddle goes only when kLeaf went and kMiddle holds
  // nothing of its own. For example, a value in kMiddle lets kLeaf go but keeps kMiddle.
  struct Case {
    const char* label;
    Seed seed;  // what another program keeps beside the item's values
    bool leafStays, middleStays;
  } cases[] = {
      {"nothing else", [](RegistrySandbox&) {}, false, false},
      {"a value beside the item's", [](RegistrySandbox& b) { b.Text(kLeaf, "Other", "kept"); },
       true, true},
      {"a subkey under the item's key",
       [](RegistrySandbox& b) { b.Text(kLeaf + R"(\Sub)", "Other", "kept"); }, true, true},
      {"a value in the named key", [](RegistrySandbox& b) { b.Text(kMiddle, "Other", "kept"); },
       false, true},
      {"the named key's default value",
       [](RegistrySandbox& b) { b.Text(kMiddle, "", "kept"); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RegistrySandbox box;
    box.RemoveKey(kRoot);
    // kRoot always holds a value, so its presence afterwards shows the prune stopped at kMiddle.
    box.Text(kRoot, "AboveTheNamedKey", "kept");
    box.Dword(kLeaf, "One", 1);
    box.Dword(kLeaf, "Two", 2);
    // The seed runs after the item's values are written, so both sit side by side when the prune
    // runs.
    c.seed(box);
    const ActionError error =
        RunAction(RemovedPruning(kLeaf, {"One", "Two"}, kMiddle), Facts(), NeverCancelled());
    EXPECT_EQ(error.cause, ActionError::Cause::None) << DescribeActionError(error);
    EXPECT_FALSE(RegValueExists(kLeaf, "One"));
    EXPECT_FALSE(RegValueExists(kLeaf, "Two"));
    EXPECT_EQ(RegKeyExists(kLeaf), c.leafStays);
    EXPECT_EQ(RegKeyExists(kMiddle), c.middleStays);
    // Above the named key nothing is touched, empty or not.
    EXPECT_EQ(Text(kRoot, "AboveTheNamedKey"), "kept");
  }
}

// With the whole tree absent, removal counts as already done and must not create any key along the
// way.
TEST(PruningReverts, NothingToRemoveIsAlreadyDone) {
  RegistrySandbox box;
  box.RemoveKey(kRoot);
  EXPECT_EQ(RunAction(RemovedPruning(kLeaf, {"One"}, kMiddle), Facts(), NeverCancelled()).cause,
            ActionError::Cause::None);
  EXPECT_FALSE(RegKeyExists(kRoot));
}

// The items whose reverts remove whole keys own them: a shell verb, a search
// provider, the desktop icon's class, the hash page's settings, the key that
// is the setting itself. Every other revert takes back values.
TEST(PruningReverts, OnlyItemsThatOwnTheirKeysRemoveWholeKeys) {
  const std::set<std::string> ownKeys = {"c4",  "c39", "c73", "c74", "c75",
                                         "c76", "c77", "c78", "c79"};
  std::set<std::string> removingKeys;
  for (const TweakItem& item : VistaTweakCatalogue())
    for (const Action& a : item.revert)
      if (a.kind == ActionKind::RemoveKey || a.kind == ActionKind::RemoveKeyTree)
        removingKeys.insert(item.tickBoxName);
  EXPECT_EQ(removingKeys, ownKeys);
}

// Returns pointers into item.revert, so they stay usable only while that item lives.
std::vector<const Action*> PruningActions(const TweakItem& item) {
  std::vector<const Action*> found;
  for (const Action& a : item.revert)
    if (a.kind == ActionKind::RemoveValuesPruning) found.push_back(&a);
  return found;
}

// For each item whose revert prunes, foreign values beside and above the item's values must
// survive a full optimise and revert, and the scan must move from Optimised to NotOptimised. The
// final set check also catches an item that gains or loses pruning.
TEST(PruningReverts, AForeignValueBesideTheItemsSurvivesAndTheScanSeesTheRevert) {
  const std::set<std::string> expected = {"c9",  "c28", "c30", "c31", "c34", "c42",
                                          "c45", "c49", "c61", "c68", "c70", "c72"};
  std::set<std::string> pruning;
  const SystemFacts facts = Facts();
  for (const TweakItem& item : VistaTweakCatalogue()) {
    const std::vector<const Action*> actions = PruningActions(item);
    if (actions.empty()) continue;
    pruning.insert(item.tickBoxName);
    SCOPED_TRACE(item.tickBoxName);
    RegistrySandbox box;
    ClearTargets(item, box);
    DriveTest(item.precondition, true, facts, box);
    for (const Action* a : actions) {
      box.Text(a->path, "TavikForeignBeside", "kept");
      box.Text(a->upToKey, "TavikForeignAbove", "kept");
    }
    const ButtonRun optimise = RunRegistryButton(item.optimiseButton, facts);
    // A failed optimise is recorded and the loop moves on, so one item cannot hide the results of
    // the others.
    if (optimise.outcome != ActionOutcome::Success) {
      ADD_FAILURE() << "optimise: " << DescribeActionError(optimise.list.cause);
      continue;
    }
    EXPECT_EQ(EvaluateTweakItem(item, facts), TweakState::Optimised);
    const ButtonRun revert = RunRegistryButton(item.revertButton, facts);
    EXPECT_EQ(revert.outcome, ActionOutcome::Success) << DescribeActionError(revert.list.cause);
    EXPECT_EQ(EvaluateTweakItem(item, facts), TweakState::NotOptimised);
    for (const Action* a : actions) {
      EXPECT_EQ(Text(a->path, "TavikForeignBeside"), "kept") << a->path;
      EXPECT_EQ(Text(a->upToKey, "TavikForeignAbove"), "kept") << a->upToKey;
      for (const std::string& name : a->valueNames)
        EXPECT_FALSE(RegValueExists(a->path, name)) << a->path << " " << name;
    }
  }
  EXPECT_EQ(pruning, expected);
}

// Removes each upToKey first, so the optimise has to create the whole chain, and a revert with
// nothing else in the chain must take all of it back.
TEST(PruningReverts, KeysTheOptimiseCreatedGoWithTheRevert) {
  const SystemFacts facts = Facts();
  for (const TweakItem& item : VistaTweakCatalogue()) {
    const std::vector<const Action*> actions = PruningActions(item);
    if (actions.empty()) continue;
    SCOPED_TRACE(item.tickBoxName);
    RegistrySandbox box;
    ClearTargets(item, box);
    DriveTest(item.precondition, true, facts, box);
    for (const Action* a : actions) box.RemoveKey(a->upToKey);
    ASSERT_EQ(RunActionList(item.optimise, facts, NeverCancelled()), ListResult::Completed);
    ASSERT_EQ(RunActionList(item.revert, facts, NeverCancelled()), ListResult::Completed);
    for (const Action* a : actions) EXPECT_FALSE(RegKeyExists(a->upToKey)) << a->upToKey;
  }
}

}  // namespace
