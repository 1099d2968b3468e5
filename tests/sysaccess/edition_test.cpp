#include <gtest/gtest.h>

#include <cstdlib>

#include "sysaccess/edition.h"

// The test script states what each Wine prefix must report.
TEST(EditionDetection, MatchesTheRunningPrefix) {
  const char* expectedEdition = std::getenv("TAVIK_EXPECT_EDITION");
  const char* expected64 = std::getenv("TAVIK_EXPECT_64BIT");
  if (!expectedEdition || !expected64) GTEST_SKIP() << "run through scripts/test.sh";
  std::string edition = "junk";
  GetOsEditionName(edition);
  EXPECT_EQ(edition, expectedEdition);
  EXPECT_EQ(Is64BitWindows(), std::string(expected64) == "1");
  const SystemFacts facts = DetectSystemFacts();
  EXPECT_EQ(facts.editionName, edition);
  EXPECT_EQ(facts.is64BitWindows, Is64BitWindows());
}

TEST(EditionDetection, VersionFactsAreConsistent) {
  OsVersionFacts facts;
  ASSERT_TRUE(ReadOsVersionFacts(facts));
  EXPECT_GE(facts.major, 5u);
  std::string edition;
  GetOsEditionName(edition);
  EXPECT_EQ(edition, ClassifyOsEdition(facts));
}
