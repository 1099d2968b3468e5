// Every item of the Vista-and-later catalogue, run for real against the
// registry of the prefix: after its optimise list the scan calls it optimised,
// after its revert list not optimised (or not applicable where its
// precondition does not hold). Plus the checks on the declared lists: button
// names unique and shared items named alike in both catalogues, every button a
// scan creates has its list, and every value an optimise writes is taken back
// by its revert.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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

const std::vector<std::string> kVistaFamily = {
    "WinVista", "WinServer2008", "Windows7",     "WinServer2008R2", "Windows8",
    "WinServer2012", "Windows8Blue", "WinServer8Blue", "Windows8.1",   "WinServer8.1"};

bool TestReadsEdition(const TweakTest& t) {
  if (t.op == TweakTest::Op::EditionIn || t.op == TweakTest::Op::FamilyIs) return true;
  return std::any_of(t.children.begin(), t.children.end(), TestReadsEdition);
}

bool ListReadsEdition(const ActionList& list) {
  return std::any_of(list.begin(), list.end(),
                     [](const Action& a) { return TestReadsEdition(a.when); });
}

// Editions worth running an item on: all of the family where the item's lists
// or tests depend on the edition, one otherwise.
std::vector<std::string> EditionsFor(const TweakItem& tweak) {
  if (TestReadsEdition(tweak.precondition) || TestReadsEdition(tweak.optimised) ||
      ListReadsEdition(tweak.optimise) || ListReadsEdition(tweak.revert))
    return kVistaFamily;
  return {"Windows7"};
}

// The hash page needs its shell-extension payload inside the program; a build
// without it cannot reach the optimised state (the optimise stops, by design).
bool HashPayloadPresent(const SystemFacts& facts) {
  std::string bytes;
  return OwnResourceBytes("MDHA", facts.is64BitWindows ? "XHZX64" : "XHZX", bytes);
}

void RunItemRoundTrip(const TweakItem& tweak, const SystemFacts& facts) {
  SCOPED_TRACE(tweak.tickBoxName + " on " + facts.editionName +
               (facts.is64BitWindows ? " 64-bit" : " 32-bit"));
  RegistrySandbox box;
  ClearTargets(tweak, box);
  // Where a precondition reads the registry (WinRAR installed, browser
  // version), make it hold, so that the item's lists are really checked.
  DriveTest(tweak.precondition, true, facts, box);
  const bool applies = EvaluateTweakTest(tweak.precondition, facts);

  const ListResult optimise = RunActionList(tweak.optimise, facts, NeverCancelled());
  if (tweak.tickBoxName == "c78" && !HashPayloadPresent(facts)) {
    EXPECT_EQ(optimise, ListResult::Stopped);
    EXPECT_NE(EvaluateTweakItem(tweak, facts), TweakState::Optimised);
  } else {
    EXPECT_EQ(optimise, ListResult::Completed);
    EXPECT_EQ(EvaluateTweakItem(tweak, facts),
              applies ? TweakState::Optimised : TweakState::NotApplicable);
  }

  EXPECT_EQ(RunActionList(tweak.revert, facts, NeverCancelled()), ListResult::Completed);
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
    EXPECT_FALSE(tweak.optimise.empty()) << tweak.tickBoxName;
    EXPECT_FALSE(tweak.revert.empty()) << tweak.tickBoxName;
    for (const std::string& edition : EditionsFor(tweak))
      RunItemRoundTrip(tweak, RealBitness(edition));
  }
}

TEST(GenericCatalogue, ButtonNamesAreUniqueAndSharedItemsAreNamedAlike) {
  // A click is recognised by its button's name alone: within a catalogue every
  // name is one item's, and an item both catalogues show has the same names.
  std::map<std::string, std::string> tickBoxOfButton;
  std::set<std::string> tickBoxes;
  for (const TweakCatalogue* catalogue : {&VistaCatalogue(), &XpCatalogue()}) {
    std::set<std::string> names;
    for (const TweakItem& item : catalogue->items) {
      tickBoxes.insert(item.tickBoxName);
      for (const std::string& button : {item.optimiseButton, item.revertButton}) {
        EXPECT_TRUE(names.insert(button).second) << button;
        const auto known = tickBoxOfButton.emplace(button, item.tickBoxName).first;
        EXPECT_EQ(known->second, item.tickBoxName) << button;
      }
    }
  }
  // Two names per item, none shared between two items.
  EXPECT_EQ(tickBoxOfButton.size(), 2 * tickBoxes.size());
}

TEST(GenericCatalogue, EveryButtonAScanCreatesHasItsList) {
  // A Vista-family edition: its buttons act through the Vista declarations.
  SystemFacts facts = DetectSystemFacts();
  facts.editionName = "Windows7";
  RecordingHost host;
  ShowRegistryScan(host, facts, EditionFamily::Vista);
  int buttons = 0;
  for (const RecordedControl& c : host.Rows()) {
    if (c.kind != RecordedControl::Kind::Button) continue;
    ++buttons;
    const ActionList* list = FindButtonList(c.name, facts);
    ASSERT_NE(list, nullptr) << c.name;
    // "立即优化" is always an optimise button, "还原默认" a revert button.
    const TweakItem* item = nullptr;
    for (const TweakItem& i : VistaTweakCatalogue())
      if (i.optimiseButton == c.name || i.revertButton == c.name) item = &i;
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(list, c.caption == rows::kOptimiseCaption ? &item->optimise : &item->revert);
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
    case ActionKind::RemoveValuesPruning:
      return Upper(r.path) == Upper(written.path) &&
             std::any_of(r.valueNames.begin(), r.valueNames.end(), [&](const std::string& n) {
               return Upper(n) == Upper(written.valueName);
             });
    case ActionKind::RemoveFile:
      return !written.fileSuffix.empty() && Upper(written.fileSuffix) == Upper(r.fileSuffix);
    default:
      return !r.path.empty() && Upper(r.path) == Upper(written.path) &&
             Upper(r.valueName) == Upper(written.valueName);
  }
}

// The systems an action's condition is tried on: both bitnesses, an edition
// of each family.
std::vector<SystemFacts> SampleSystems() {
  std::vector<SystemFacts> systems;
  for (const char* edition : {"Windows7", "WindowsXP"})
    for (bool is64 : {false, true}) systems.push_back({edition, is64});
  return systems;
}

// An action's condition on a sample system. Leaves that read the registry or
// files are taken to hold: they say nothing about the system's kind, and an
// optimise and its revert run on the same system.
bool HoldsOn(const TweakTest& t, const SystemFacts& facts) {
  using Op = TweakTest::Op;
  switch (t.op) {
    case Op::Always:
    case Op::Is64Bit:
    case Op::FamilyIs:
    case Op::EditionIn:
      return EvaluateTweakTest(t, facts);
    case Op::OnBitness:
      return HoldsOn(t.children[facts.is64BitWindows ? 0 : 1], facts);
    case Op::All:
      return std::all_of(t.children.begin(), t.children.end(),
                         [&](const TweakTest& c) { return HoldsOn(c, facts); });
    case Op::Any:
      return std::any_of(t.children.begin(), t.children.end(),
                         [&](const TweakTest& c) { return HoldsOn(c, facts); });
    case Op::Not:
      return !HoldsOn(t.children[0], facts);
    default:
      return true;
  }
}

// Whether the revert list writes, removes or removes the key of this value
// (or deletes this file) on every system on which the optimise writes it.
bool RevertCovers(const ActionList& revert, const Action& written) {
  for (const SystemFacts& facts : SampleSystems()) {
    if (!HoldsOn(written.when, facts)) continue;
    const bool covered = std::any_of(revert.begin(), revert.end(), [&](const Action& r) {
      return RevertTouches(r, written) && HoldsOn(r.when, facts);
    });
    if (!covered) return false;
  }
  return true;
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
     "the revert takes back only the machine-wide watermark value"},
    {"c49|HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects\\ListviewWatermark|DefaultValue",
     "the revert takes back only the machine-wide watermark value"},
};

TEST(GenericCatalogue, EveryOptimisedValueIsTakenBackByTheRevert) {
  std::set<std::string> usedExceptions;
  for (const TweakItem& item : VistaTweakCatalogue()) {
    for (const Action& a : item.optimise) {
      const bool writesValue = a.kind == ActionKind::WriteDword || a.kind == ActionKind::WriteString ||
                               a.kind == ActionKind::WriteExpandString ||
                               a.kind == ActionKind::WriteBinaryHex ||
                               a.kind == ActionKind::WriteWindowsPath;
      const bool writesFile =
          a.kind == ActionKind::ExtractPayload || a.kind == ActionKind::ExtractPayloadOrStop;
      if (!writesValue && !writesFile) continue;
      if (RevertCovers(item.revert, a)) continue;
      const std::string key = item.tickBoxName + "|" + a.path + "|" + a.valueName;
      if (kLeftBehind.count(key)) {
        usedExceptions.insert(key);
        continue;
      }
      ADD_FAILURE() << item.tickBoxName << ": " << a.path << " " << a.valueName << a.fileSuffix
                    << " stays after the revert";
    }
  }
  // Every listed exception is real (the list does not hide a mended table).
  EXPECT_EQ(usedExceptions.size(), kLeftBehind.size());
}

}  // namespace
