// Every item of the Vista-and-later catalogue, run for real against the
// registry of the prefix: after its optimise list the scan calls it optimised,
// after its revert list not optimised (or not applicable where its
// precondition does not hold). Plus the checks that tie the action table to
// the catalogue: unique button names, the same names on both sides, and every
// value an optimise writes taken back by its revert.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/registry_actions.h"
#include "catalogue/registry_scan.h"
#include "catalogue/scan_state_driver.h"
#include "catalogue/file_and_tool_items.h"
#include "catalogue/actions_support.h"
#include "support/recording_host.h"
#include "sysaccess/edition.h"

namespace {

const std::vector<std::string> kVistaFamily = {
    "WinVista", "WinServer2008", "Windows7",     "WinServer2008R2", "Windows8",
    "WinServer2012", "Windows8Blue", "WinServer8Blue", "Windows8.1",   "WinServer8.1"};

bool TestReadsEdition(const TweakTest& t) {
  if (t.op == TweakTest::Op::EditionIn) return true;
  return std::any_of(t.children.begin(), t.children.end(), TestReadsEdition);
}

bool ListReadsEdition(const ActionList& list) {
  return std::any_of(list.begin(), list.end(), [](const Action& a) {
    return a.when.kind == ConditionKind::VistaFamily || a.when.kind == ConditionKind::OtherEditions;
  });
}

// Editions worth running an item on: all of the family where the item's lists
// or tests depend on the edition, one otherwise.
std::vector<std::string> EditionsFor(const TweakItem& tweak, const ActionItem& actions) {
  if (TestReadsEdition(tweak.precondition) || TestReadsEdition(tweak.optimised) ||
      ListReadsEdition(actions.optimise) || ListReadsEdition(actions.revert))
    return kVistaFamily;
  return {"Windows7"};
}

// The hash page needs its shell-extension payload inside the program; a build
// without it cannot reach the optimised state (the optimise stops, by design).
bool HashPayloadPresent(const SystemFacts& facts) {
  std::string bytes;
  return OwnResourceBytes("MDHA", facts.is64BitWindows ? "XHZX64" : "XHZX", bytes);
}

void RunItemRoundTrip(const TweakItem& tweak, const ActionItem& actions, const SystemFacts& facts) {
  SCOPED_TRACE(tweak.tickBoxName + " on " + facts.editionName +
               (facts.is64BitWindows ? " 64-bit" : " 32-bit"));
  RegistrySandbox box;
  ClearTargets(actions, box);
  // Where a precondition reads the registry (WinRAR installed, browser
  // version), make it hold, so that the item's lists are really checked.
  DriveTest(tweak.precondition, true, facts, box);
  const bool applies = EvaluateTweakTest(tweak.precondition, facts);

  const ListResult optimise = RunActionList(actions.optimise, facts);
  if (tweak.tickBoxName == "c78" && !HashPayloadPresent(facts)) {
    EXPECT_EQ(optimise, ListResult::Stopped);
    EXPECT_NE(EvaluateTweakItem(tweak, facts), TweakState::Optimised);
  } else {
    EXPECT_EQ(optimise, ListResult::Completed);
    EXPECT_EQ(EvaluateTweakItem(tweak, facts),
              applies ? TweakState::Optimised : TweakState::NotApplicable);
  }

  EXPECT_EQ(RunActionList(actions.revert, facts), ListResult::Completed);
  EXPECT_EQ(EvaluateTweakItem(tweak, facts),
            applies ? TweakState::NotOptimised : TweakState::NotApplicable);
}

SystemFacts RealBitness(const std::string& edition) {
  SystemFacts facts;
  facts.editionName = edition;
  facts.is64BitWindows = Is64BitWindows();
  return facts;
}

TEST(GenericCatalogue, EveryItemOptimisesAndRevertsAsTheScanSees) {
  ASSERT_EQ(VistaTweakCatalogue().size(), 88u);
  for (const TweakItem& tweak : VistaTweakCatalogue()) {
    const ActionItem* actions = FindActionItemByTickBox(tweak.tickBoxName);
    ASSERT_NE(actions, nullptr) << tweak.tickBoxName;
    for (const std::string& edition : EditionsFor(tweak, *actions))
      RunItemRoundTrip(tweak, *actions, RealBitness(edition));
  }
}

TEST(GenericCatalogue, ButtonNamesAreUniqueAndMatchTheCatalogue) {
  // Across both tables: a click is recognised by its button's name alone.
  std::set<std::string> names, tickBoxes;
  std::size_t items = 0;
  for (const auto* table : {&SharedActionItems(), &XpActionItems()})
    for (const ActionItem& item : *table) {
      ++items;
      EXPECT_TRUE(tickBoxes.insert(item.tickBox).second) << item.tickBox;
      EXPECT_TRUE(names.insert(item.optimiseButton).second) << item.optimiseButton;
      EXPECT_TRUE(names.insert(item.revertButton).second) << item.revertButton;
    }
  EXPECT_EQ(names.size(), 2 * items);
  const auto& catalogue = VistaTweakCatalogue();
  ASSERT_EQ(SharedActionPairs().size(), catalogue.size());
  // Same items, same order (the scan's first list), same names.
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const ActionPair& p = SharedActionPairs()[i];
    EXPECT_EQ(p.tickBox, catalogue[i].tickBoxName);
    EXPECT_EQ(p.optimiseButton, catalogue[i].optimiseButton) << p.tickBox;
    EXPECT_EQ(p.revertButton, catalogue[i].revertButton) << p.tickBox;
  }
}

TEST(GenericCatalogue, EveryButtonAScanCreatesHasItsList) {
  RecordingHost host;
  ScanRegistryTweaks(host, DetectSystemFacts(), EditionFamily::Vista);
  std::map<std::string, const ActionPair*> byButton;
  for (const ActionPair& p : SharedActionPairs()) {
    byButton[p.optimiseButton] = &p;
    byButton[p.revertButton] = &p;
  }
  int buttons = 0;
  for (const RecordedControl& c : host.Rows()) {
    if (c.kind != RecordedControl::Kind::Button) continue;
    ++buttons;
    ASSERT_TRUE(byButton.count(c.name)) << c.name;
    // "立即优化" is always an optimise button, "还原默认" a revert button.
    const ActionPair& p = *byButton[c.name];
    EXPECT_EQ(c.name, c.caption == rows::kOptimiseCaption ? p.optimiseButton : p.revertButton);
  }
  EXPECT_GT(buttons, 0);
}

// ---- every value an optimise writes, its revert writes or removes -----------

std::string Upper(std::string s) { return AsciiUpper(std::move(s)); }

bool UnderKey(const std::string& path, const std::string& key) {
  const std::string p = Upper(path), k = Upper(key);
  return p == k || (p.size() > k.size() && p.compare(0, k.size(), k) == 0 && p[k.size()] == '\\');
}

bool RevertTouches(const Action& r, const Action& written) {
  switch (r.kind) {
    case ActionKind::RemoveKey:
    case ActionKind::RemoveKeyTree:
      return !written.path.empty() && UnderKey(written.path, r.path);
    case ActionKind::RemoveFile:
      return !written.fileSuffix.empty() && Upper(written.fileSuffix) == Upper(r.fileSuffix);
    default:
      return !r.path.empty() && Upper(r.path) == Upper(written.path) &&
             Upper(r.valueName) == Upper(written.valueName);
  }
}

// Whether the revert list writes, removes or removes the key of this value
// (or deletes this file) on every system on which the optimise writes it.
bool RevertCovers(const ActionList& revert, const Action& written) {
  std::set<ConditionKind> when;
  for (const Action& r : revert)
    if (RevertTouches(r, written)) when.insert(r.when.kind);
  auto has = [&when](ConditionKind k) { return when.count(k) > 0; };
  if (has(ConditionKind::Always) || has(written.when.kind)) return true;
  return written.when.kind == ConditionKind::Always &&
         ((has(ConditionKind::VistaFamily) && has(ConditionKind::OtherEditions)) ||
          (has(ConditionKind::Is64Bit) && has(ConditionKind::Not64Bit)));
}

// Values an optimise leaves behind on purpose, with the reason.
const std::map<std::string, std::string> kLeftBehind = {
    {"c62|HKEY_CURRENT_USER\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Internet Settings|MaxConnectionsPer1_0Server",
     "the 32-bit browser's copies stay after the revert"},
    {"c62|HKEY_CURRENT_USER\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Internet Settings|MaxConnectionsPerServer",
     "the 32-bit browser's copies stay after the revert"},
    {"c62|HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_MAXCONNECTIONSPERSERVER|iexplore.exe",
     "the 32-bit browser's copies stay after the revert"},
    {"c62|HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_MAXCONNECTIONSPER1_0SERVER|iexplore.exe",
     "the 32-bit browser's copies stay after the revert"},
    {"c49|HKEY_CURRENT_USER\\Control Panel\\Desktop|UserPreferencesMask",
     "the visual-effects mask is the user's own; the revert leaves it as the scheme set it"},
    {"c49|HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects\\ListviewWatermark|DefaultApplied",
     "the revert removes only the machine-wide watermark key"},
    {"c49|HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects\\ListviewWatermark|DefaultValue",
     "the revert removes only the machine-wide watermark key"},
};

TEST(GenericCatalogue, EveryOptimisedValueIsTakenBackByTheRevert) {
  std::set<std::string> usedExceptions;
  for (const ActionItem& item : SharedActionItems()) {
    for (const Action& a : item.optimise) {
      const bool writesValue = a.kind == ActionKind::WriteDword || a.kind == ActionKind::WriteString ||
                               a.kind == ActionKind::WriteExpandString ||
                               a.kind == ActionKind::WriteBinaryHex ||
                               a.kind == ActionKind::WriteWindowsPath;
      const bool writesFile =
          a.kind == ActionKind::ExtractPayload || a.kind == ActionKind::ExtractPayloadOrStop;
      if (!writesValue && !writesFile) continue;
      if (RevertCovers(item.revert, a)) continue;
      const std::string key = item.tickBox + "|" + a.path + "|" + a.valueName;
      if (kLeftBehind.count(key)) {
        usedExceptions.insert(key);
        continue;
      }
      ADD_FAILURE() << item.tickBox << ": " << a.path << " " << a.valueName << a.fileSuffix
                    << " stays after the revert";
    }
  }
  // Every listed exception is real (the list does not hide a mended table).
  EXPECT_EQ(usedExceptions.size(), kLeftBehind.size());
}

}  // namespace
