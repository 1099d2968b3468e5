#include <gtest/gtest.h>

#include "core/edition_classify.h"

TEST(ClassifyOsEdition, WholeTable) {
  struct Case {
    unsigned major, minor;
    int productType;
    unsigned suite;
    bool r2;
    const char* currentVersion;
    const char* expected;
  } cases[] = {
      {4, 0, 1, 0, false, "", "Windows95"},
      {4, 10, 1, 0, false, "", "Windows98"},
      {4, 90, 1, 0, false, "", "WindowsMe"},
      {5, 0, 1, 0, false, "", "Windows2000"},
      {5, 0, 3, 0, false, "", "WinServer2000"},
      {5, 1, 1, 0, false, "5.1", "WindowsXP"},
      {5, 2, 3, 0, false, "", "WinServer2003"},
      {5, 2, 3, 0, true, "", "WinServer2003R2"},
      {5, 2, 3, 0x8000, true, "", "WinHomeServer"},
      {5, 2, 3, 0x8000, false, "", "WinHomeServer"},
      {5, 2, 3, 0x8010, true, "", "WinServer2003R2"},
      {5, 2, 1, 0, false, "", "WinServer2003"},  // 64-bit XP reports 5.2 desktop
      {5, 2, 1, 0, true, "", "WinServer2003R2"},
      {6, 0, 1, 0, false, "6.0", "WinVista"},
      {6, 0, 3, 0, false, "6.0", "WinServer2008"},
      {6, 1, 1, 0, false, "6.1", "Windows7"},
      {6, 1, 2, 0, false, "6.1", "WinServer2008R2"},
      {6, 2, 1, 0, false, "6.2", "Windows8"},
      {6, 2, 3, 0, false, "6.2", "WinServer2012"},
      {6, 2, 1, 0, false, "", "Windows8"},
      {6, 2, 3, 0, false, "", "WinServer2012"},
      {6, 2, 1, 0, false, "6.3", "Windows8.1"},
      {6, 2, 3, 0, false, "6.3", "Windows8.1"},
      {6, 2, 1, 0, false, "6.3 ", "Windows8"},
      {6, 2, 1, 0, false, "10.0", "Windows8"},
      {6, 3, 1, 0, false, "6.3", "Windows8Blue"},
      {6, 3, 3, 0, false, "6.3", "WinServer8Blue"},
      {6, 4, 1, 0, false, "6.4", ""},
      {10, 0, 1, 0, false, "6.3", ""},
      {5, 3, 1, 0, false, "", ""},
      {0, 0, 0, 0, false, "", ""},
  };
  for (const auto& c : cases) {
    OsVersionFacts f;
    f.major = c.major;
    f.minor = c.minor;
    f.productType = static_cast<std::uint8_t>(c.productType);
    f.suiteMask = static_cast<std::uint16_t>(c.suite);
    f.serverR2Metric = c.r2;
    f.currentVersionText = c.currentVersion;
    EXPECT_EQ(ClassifyOsEdition(f), c.expected)
        << c.major << "." << c.minor << " type " << c.productType << " suite " << c.suite;
  }
}

TEST(EditionFamily, RoutingTable) {
  for (const char* n : {"WindowsXP", "WinServer2003", "WinServer2003R2"})
    EXPECT_EQ(FamilyOfEdition(n), EditionFamily::Xp) << n;
  for (const char* n : {"WinVista", "WinServer2008", "Windows7", "WinServer2008R2", "Windows8",
                        "WinServer2012", "Windows8Blue", "WinServer8Blue", "Windows8.1",
                        "WinServer8.1"})
    EXPECT_EQ(FamilyOfEdition(n), EditionFamily::Vista) << n;
  for (const char* n : {"", "WinHomeServer", "Windows2000", "WinServer2000", "Windows95",
                        "windows7", "Windows7 "})
    EXPECT_EQ(FamilyOfEdition(n), EditionFamily::Unsupported) << n;
}

TEST(EditionFamily, ServerPlanEditions) {
  for (const char* n : {"WinServer2003", "WinServer2003R2", "WinServer2008", "WinServer2008R2"})
    EXPECT_TRUE(IsServerPlanEdition(n)) << n;
  for (const char* n : {"WinServer2012", "Windows7", "WindowsXP", "WinHomeServer", ""})
    EXPECT_FALSE(IsServerPlanEdition(n)) << n;
}
