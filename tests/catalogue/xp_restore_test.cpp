// Both one-click restore sequences against a registry in which every item
// has been optimised: afterwards every item is back in the first list, apart
// from what the sequences do differently on purpose, and the edition and
// browser-version conditions decide which items are restored at all.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "catalogue/actions_support.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_restore.h"
#include "catalogue/xp_items.h"
#include "catalogue/xp_support.h"

namespace {

const char kWinlogon[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";

// An item with its lists (items declared without them take the shared table's).
TweakItem WithLists(const TweakItem& item) {
  return item.optimise.empty() ? SharedItem(item.tickBoxName) : item;
}

// Saves everything the catalogue's lists and the sequence touch, then runs
// every item's optimise list.
void OptimiseEverything(const TweakCatalogue& catalogue, const std::vector<RestoreStep>& steps,
                        const SystemFacts& facts, RegistrySandbox& box) {
  for (const TweakItem& item : catalogue.items) {
    ClearTargets(WithLists(item).optimise, box);
    ClearTargets(WithLists(item).revert, box);
  }
  for (const RestoreStep& step : steps) ClearTargets(step.actions, box);
  box.RemoveValue(kWinlogon, "AutoRestartShell");
  StartMenuWithShortcuts(box);
  for (const TweakItem& item : catalogue.items)
    if (item.tickBoxName != "udc3")
      RunActionList(WithLists(item).optimise, facts, NeverCancelled());
}

// Tick boxes whose optimised test still holds after the restore.
std::set<std::string> StillOptimised(const TweakCatalogue& catalogue, const SystemFacts& facts) {
  std::set<std::string> names;
  for (const TweakItem& item : catalogue.items)
    if (EvaluateTweakTest(item.optimised, facts)) names.insert(item.tickBoxName);
  return names;
}

struct RestoreCase {
  const char* edition;
  const char* ieVersion;
  std::set<std::string> expectedLeft;  // optimised tests that still hold, and why
};

// The XP sequence without udc3, whose revert ends and starts the shell of the
// prefix the tests run in.
std::vector<RestoreStep> XpStepsWithoutShellRestart() {
  std::vector<RestoreStep> steps;
  for (const RestoreStep& step : XpRestoreSequence())
    if (step.tickBox != "udc3") steps.push_back(step);
  return steps;
}

// Left on purpose by the XP sequence on every edition: c25 gets the system's
// default 1, which is its optimised value; udc3 reads a running language bar,
// which the prefix has not.
const std::set<std::string> kXpAlwaysLeft = {"c25", "udc3"};

TEST(XpRestore, EveryItemIsBackInTheFirstListExceptWhatTheSequenceSkips) {
  const std::vector<RestoreCase> cases = {
      // c20031 and c20032 are restored only on the server editions.
      {"WindowsXP", "8.0.6001.18702", {"c20031", "c20032"}},
      // c81 only on Windows XP.
      {"WinServer2003", "8.0.6001.18702", {"c81"}},
      {"WinServer2003R2", "8.0.6001.18702", {"c81"}},
      // With Internet Explorer 6, c200 is not restored.
      {"WindowsXP", "6.0000", {"c20031", "c20032", "c200"}},
  };
  for (const RestoreCase& c : cases) {
    const SystemFacts facts = XpFacts(c.edition);
    SCOPED_TRACE(std::string(c.edition) + " with IE " + c.ieVersion);
    RegistrySandbox box;
    OptimiseEverything(XpCatalogue(), XpRestoreSequence(), facts, box);
    box.Text(kIeVersionKey, "IE", c.ieVersion);
    RunRestoreSequence(XpStepsWithoutShellRestart(), facts, NeverCancelled());
    std::set<std::string> expected = kXpAlwaysLeft;
    expected.insert(c.expectedLeft.begin(), c.expectedLeft.end());
    EXPECT_EQ(StillOptimised(XpCatalogue(), facts), expected);
    EXPECT_EQ(RegReadDword(kWinlogon, "AutoRestartShell"), 1u);
  }
}

TEST(Win7Restore, EveryItemIsBackInTheFirstListExceptWhatTheSequenceSkips) {
  const std::vector<RestoreCase> cases = {
      // c20031 and c20032 are restored only on Server 2008 and 2008 R2.
      {"Windows7", "9.0", {"c20031", "c20032"}},
      {"WinServer2012", "9.0", {"c20031", "c20032"}},
      {"WinServer2008R2", "9.0", {}},
  };
  for (const RestoreCase& c : cases) {
    const SystemFacts facts = XpFacts(c.edition);
    SCOPED_TRACE(c.edition);
    RegistrySandbox box;
    OptimiseEverything(VistaCatalogue(), Win7RestoreSequence(), facts, box);
    box.Text(kIeVersionKey, "IE", c.ieVersion);
    RestoreRegistry(EditionFamily::Vista, facts, NeverCancelled());
    std::set<std::string> expected = c.expectedLeft;
    // The hash page cannot be optimised without its extension in the program.
    if (!HashPayloadPresent(facts)) expected.erase("c78");
    EXPECT_EQ(StillOptimised(VistaCatalogue(), facts), expected);
    // The key the 64-bit logon reads keeps automatic shell restart on; the
    // scanned copy (Wow6432Node there) is what the restore turns off.
    if (facts.is64BitWindows) EXPECT_EQ(RegReadDword(kWinlogon, "AutoRestartShell"), 1u);
  }
}

TEST(XpRestore, TheIndicatorStepSendsNoShellNotifications) {
  for (const RestoreStep& step : XpRestoreSequence()) {
    if (step.tickBox != "udc3" && step.tickBox != "xpc11") continue;
    for (const Action& a : step.actions) {
      EXPECT_NE(a.kind, ActionKind::NotifyShellRefresh) << step.tickBox;
      EXPECT_NE(a.kind, ActionKind::NotifyAssociationsChanged) << step.tickBox;
    }
  }
}

TEST(XpRestore, SequencesNameEveryItemOfTheirCatalogue) {
  // c71 is restored by the XP sequence although that catalogue does not show it.
  std::set<std::string> xp, vista;
  for (const RestoreStep& s : XpRestoreSequence()) xp.insert(s.tickBox);
  for (const RestoreStep& s : Win7RestoreSequence()) vista.insert(s.tickBox);
  for (const TweakItem& item : XpCatalogue().items) EXPECT_TRUE(xp.count(item.tickBoxName)) << item.tickBoxName;
  for (const TweakItem& item : VistaCatalogue().items) EXPECT_TRUE(vista.count(item.tickBoxName)) << item.tickBoxName;
  EXPECT_TRUE(xp.count("c71"));
  EXPECT_EQ(xp.size(), 106u);
}

}  // namespace
