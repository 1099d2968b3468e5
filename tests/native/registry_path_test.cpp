#include <gtest/gtest.h>

#include "core/registry_path.h"

TEST(RegSplitPath, SplitsRootAndSubPath) {
  struct Case {
    const char* path;
    bool ok;
    RootHandleValue root;
    const char* sub;
  } cases[] = {
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft", true, 0x80000002u, "SOFTWARE\\Microsoft"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\", true, 0x80000002u, "SOFTWARE\\Microsoft"},
      {"hkey_current_user\\Software", true, 0x80000001u, "Software"},
      {"HKEY_CLASSES_ROOT", true, 0x80000000u, ""},
      {"HKEY_USERS\\", true, 0x80000003u, ""},
      {"HKEY_DYN_DATA\\x", true, 0x80000006u, "x"},
      {"HKLM\\SOFTWARE", false, 0, ""},
      {"", false, 0, ""},
      {"\\SOFTWARE", false, 0, ""},
      {"HKEY_LOCAL_MACHINEX\\a", false, 0, ""},
  };
  for (const auto& c : cases) {
    RootHandleValue root = 123;
    std::string sub = "junk";
    EXPECT_EQ(RegSplitPath(c.path, root, sub), c.ok) << c.path;
    EXPECT_EQ(root, c.root) << c.path;
    EXPECT_EQ(sub, c.sub) << c.path;
  }
}

TEST(RegRootFromName, TableOfSevenNames) {
  const char* names[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                         "HKEY_USERS", "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                         "HKEY_DYN_DATA"};
  for (unsigned i = 0; i < 7; ++i) EXPECT_EQ(RegRootFromName(names[i]), 0x80000000u + i);
  EXPECT_EQ(RegRootFromName("HKCU"), 0u);
}

TEST(RegCleanText, CutsAtCrLfThenNul) {
  EXPECT_EQ(RegCleanText(std::string("first\r\nsecond")), "first");
  EXPECT_EQ(RegCleanText(std::string("a\0b", 3)), "a");
  EXPECT_EQ(RegCleanText(std::string("lone\rcr\nlf")), "lone\rcr\nlf");
  EXPECT_EQ(RegCleanText(std::string("")), "");
  EXPECT_EQ(RegTerminateText(u"x\r\ny"), std::u16string(u"x\0", 2));
  EXPECT_EQ(RegTerminateText(u""), std::u16string(u"\0", 1));
}

TEST(HexText, RoundTripAndBothCases) {
  EXPECT_EQ(BinToHexText(std::string("\x0A\xFF", 2)), "0AFF");
  EXPECT_EQ(HexTextToBin("0aff"), std::string("\x0A\xFF", 2));
  EXPECT_EQ(HexTextToBin("0AFF"), std::string("\x0A\xFF", 2));
  EXPECT_EQ(HexTextToBin("0AF"), std::string("\x0A", 1));    // odd last digit ignored
  EXPECT_EQ(HexTextToBin("0AZZ01"), std::string("\x0A", 1));  // stops at a bad pair
  EXPECT_EQ(HexTextToBin(""), "");
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(HexTextToBin(BinToHexText(all)), all);
}

TEST(RegPathAsOwnAccountSees, OwnKeysReadAsTheCurrentUsersOthersAsRecorded) {
  const std::string sid = "S-1-5-21-1-2-3-1001";
  const struct {
    const char* recorded;
    const char* shown;
  } cases[] = {
      {"HKEY_USERS\\S-1-5-21-1-2-3-1001\\Software\\A", "HKEY_CURRENT_USER\\Software\\A"},
      {"HKEY_USERS\\S-1-5-21-1-2-3-1001", "HKEY_CURRENT_USER"},
      {"hkey_users\\s-1-5-21-1-2-3-1001\\X", "HKEY_CURRENT_USER\\X"},
      {"HKEY_USERS\\S-1-5-21-1-2-3-1001_Classes\\.txt", "HKEY_CURRENT_USER\\Software\\Classes\\.txt"},
      {"HKEY_USERS\\S-1-5-21-1-2-3-10010\\X", "HKEY_USERS\\S-1-5-21-1-2-3-10010\\X"},
      {"HKEY_USERS\\S-1-5-21-9-9-9-500\\X", "HKEY_USERS\\S-1-5-21-9-9-9-500\\X"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "HKEY_LOCAL_MACHINE\\SOFTWARE\\X"},
      {"C:\\Windows\\x.ico", "C:\\Windows\\x.ico"},
  };
  for (const auto& c : cases) EXPECT_EQ(RegPathAsOwnAccountSees(c.recorded, sid), c.shown) << c.recorded;
  EXPECT_EQ(RegPathAsOwnAccountSees("HKEY_USERS\\S-1-5-21-1-2-3-1001\\X", ""),
            "HKEY_USERS\\S-1-5-21-1-2-3-1001\\X");
}

TEST(RegPathIsAtOrBelow, WholeNamesOnlyLetterCaseIgnored) {
  const struct {
    const char* path;
    const char* top;
    bool below;
  } cases[] = {
      {R"(HKEY_CURRENT_USER\Software\Run)", R"(HKEY_CURRENT_USER\Software\Run)", true},
      {R"(HKEY_CURRENT_USER\Software\Run\Sub)", R"(hkey_current_user\software\run)", true},
      {R"(HKEY_CURRENT_USER\Software\RunOnce)", R"(HKEY_CURRENT_USER\Software\Run)", false},
      {R"(HKEY_CURRENT_USER\Software)", R"(HKEY_CURRENT_USER\Software\Run)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RegPathIsAtOrBelow(c.path, c.top), c.below) << c.path;
  EXPECT_TRUE(RegNamesEqual("AutoRestartShell", "autorestartshell"));
  EXPECT_FALSE(RegNamesEqual("Run", "RunOnce"));
}
