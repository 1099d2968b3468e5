// The XP-family catalogue beyond the round trip of round_trip_test.cpp: which
// items the browser version lets take part, and what the row buttons act on.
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

// The browser-version items take part only with Internet Explorer 6, and c68
// and c200 only without it (the round trip drives each one's side).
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
