// Every item of the XP-family catalogue, run for real against the registry of
// the prefix: after its optimise list the scan calls it optimised, after its
// revert list not optimised (or not applicable where its precondition does
// not hold), on each edition of the family.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "catalogue/actions_support.h"
#include "catalogue/registry_actions.h"
#include "catalogue/scan_state_driver.h"
#include "catalogue/xp_items.h"
#include "catalogue/xp_support.h"

namespace {

// Items left out of the round trip, with the reason.
const std::map<std::string, std::string> kNotRoundTripped = {
    {"udc3", "ends and starts the input-language programs and restarts the shell; "
             "its scan reads a running process, which the registry cannot drive"},
};

bool ReadsEdition(const TweakTest& t) {
  if (t.op == TweakTest::Op::EditionIn) return true;
  return std::any_of(t.children.begin(), t.children.end(), ReadsEdition);
}

bool PayloadPresent(const std::string& type, const std::string& name) {
  std::string bytes;
  return OwnResourceBytes(type, name, bytes);
}

void RunXpRoundTrip(const TweakItem& item, const SystemFacts& facts) {
  SCOPED_TRACE(item.tickBoxName + " on " + facts.editionName +
               (facts.is64BitWindows ? " 64-bit" : " 32-bit"));
  RegistrySandbox box;
  ClearTargets(item.optimise, box);
  ClearTargets(item.revert, box);
  StartMenuWithShortcuts(box);
  DriveTest(item.precondition, true, facts, box);
  const bool applies = EvaluateTweakTest(item.precondition, facts);

  const ListResult optimise = RunActionList(item.optimise, facts, NeverCancelled());
  if (item.tickBoxName == "c78" &&
      !PayloadPresent("MDHA", facts.is64BitWindows ? "XHZX64" : "XHZX")) {
    // Without the extension inside the program the optimise stops, by design.
    EXPECT_EQ(optimise, ListResult::Stopped);
  } else {
    EXPECT_EQ(optimise, ListResult::Completed);
    EXPECT_EQ(EvaluateTweakItem(item, facts),
              applies ? TweakState::Optimised : TweakState::NotApplicable);
  }
  EXPECT_EQ(RunActionList(item.revert, facts, NeverCancelled()), ListResult::Completed);
  EXPECT_EQ(EvaluateTweakItem(item, facts),
            applies ? TweakState::NotOptimised : TweakState::NotApplicable);
}

TEST(XpGenericCatalogue, EveryItemOptimisesAndRevertsAsTheScanSees) {
  ASSERT_EQ(XpCatalogue().items.size(), 105u);
  for (const TweakItem& item : XpCatalogue().items) {
    if (kNotRoundTripped.count(item.tickBoxName)) continue;
    if (ReadsEdition(item.precondition) || ReadsEdition(item.optimised)) {
      for (const char* edition : {"WindowsXP", "WinServer2003", "WinServer2003R2"})
        RunXpRoundTrip(item, XpFacts(edition));
    } else {
      RunXpRoundTrip(item, XpFacts());
    }
  }
}

// The browser-version items take part only with Internet Explorer 6, and c68
// and c200 only without it (the round trip above drives each one's side).
TEST(XpGenericCatalogue, BrowserVersionDecidesWhichItemsTakePart) {
  for (const char* version : {"6.0000", "8.0.6001.18702"}) {
    RegistrySandbox box;
    box.Text(kIeVersionKey, "IE", version);
    for (const char* name : {"xpc16", "xpc17", "xpc46", "c68", "c200"}) {
      const TweakItem* item = FindTweakItem(XpCatalogue(), name);
      ASSERT_NE(item, nullptr);
      const bool ie6Item = std::string(name).rfind("xpc", 0) == 0;
      EXPECT_EQ(EvaluateTweakTest(item->precondition, XpFacts()),
                ie6Item == (std::string(version) == "6.0000"))
          << name << " with " << version;
    }
  }
}

// A row button finds the running family's copy of a shared item: on the XP
// family c25 writes the Winlogon key its scan reads, on every bitness.
TEST(XpGenericCatalogue, RowButtonsOfTheXpFamilyActOnWhatItsScanReads) {
  const std::string winlogon = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
  const TweakItem* c25 = FindTweakItem(XpCatalogue(), "c25");
  ASSERT_NE(c25, nullptr);
  RegistrySandbox box;
  box.Dword(winlogon, "AutoRestartShell", 0);
  ASSERT_EQ(RunRegistryButtonActions("zdgxino", XpFacts()), ActionOutcome::Success);
  EXPECT_EQ(RegReadDword(winlogon, "AutoRestartShell"), 1u);
  EXPECT_EQ(EvaluateTweakItem(*c25, XpFacts()), TweakState::Optimised);
  ASSERT_EQ(RunRegistryButtonActions("zdgxinc", XpFacts()), ActionOutcome::Success);
  EXPECT_EQ(EvaluateTweakItem(*c25, XpFacts()), TweakState::NotOptimised);
}

}  // namespace
