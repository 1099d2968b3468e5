#include <gtest/gtest.h>

#include <string>

#include "core/startup_rules.h"
#include "core/startup_source_names.h"
#include "core/startup_sections.h"

TEST(StartupRules, OnlyTheBareInputMethodPathsAreLeftOut) {
  const std::string windows = "C:\\WINDOWS";
  struct Case {
    const char* command;
    bool leftOut;
  };
  for (const Case& c : {
           Case{"C:\\WINDOWS\\system32\\ctfmon.exe", true},
           Case{"c:\\windows\\SYSTEM32\\CTFMON.EXE", true},
           Case{"C:\\WINDOWS\\ctfmon.exe", true},
           Case{"C:\\Windows\\internat.exe", true},
           Case{"C:\\WINDOWS\\System32\\internat.exe", true},
           Case{"\"C:\\WINDOWS\\system32\\ctfmon.exe\"", false},
           Case{"C:\\WINDOWS\\system32\\ctfmon.exe /n", false},
           Case{"C:\\WINDOWS\\system32\\ctfmon.exe ", false},
           Case{"D:\\WINDOWS\\system32\\ctfmon.exe", false},
           Case{"C:\\WINDOWS\\system\\ctfmon.exe", false},
           Case{"ctfmon.exe", false},
           Case{"", false},
       }) {
    EXPECT_EQ(IsInputMethodCommand(c.command, windows), c.leftOut) << c.command;
  }
}

TEST(StartupRules, AnUnknownWindowsFolderLeavesEveryCommandListed) {
  EXPECT_FALSE(IsInputMethodCommand("\\ctfmon.exe", ""));
  EXPECT_FALSE(IsInputMethodCommand("\\system32\\internat.exe", ""));
}

TEST(StartupRules, DisplayNameIsFileNameAndMaker) {
  struct Case {
    const char *path, *company, *shown;
  };
  for (const Case& c : {
           Case{"C:\\Program Files\\Tool\\ext.dll", "Tool Maker", "ext.dll[Tool Maker]"},
           Case{"C:\\x\\ext.dll", "", "ext.dll[未知]"},
           Case{"ext.dll", "厂商", "ext.dll[厂商]"},
           Case{"C:/mixed\\dir/ext.dll", "A", "ext.dll[A]"},
       }) {
    EXPECT_EQ(ShellExtensionDisplayName(c.path, c.company), c.shown) << c.path;
  }
}

TEST(StartupRules, OnlyTheExactMicrosoftMakerIsSkipped) {
  EXPECT_FALSE(IsListedMaker("Microsoft Corporation"));
  for (const char* maker : {"microsoft corporation", "Microsoft Corporation ", "Microsoft", "",
                            "Other Maker"})
    EXPECT_TRUE(IsListedMaker(maker)) << maker;
}

TEST(StartupRules, AMicrosoftHandlerIsHiddenOnlyWithAVerifiedMicrosoftSignature) {
  struct Case {
    const char* company;
    bool signedByMicrosoft;
    bool hidden;
    const char* maker;
  };
  for (const Case& c : {
           Case{"Microsoft Corporation", true, true, "Microsoft Corporation"},
           Case{"Microsoft Corporation", false, false, "Microsoft Corporation(未验证签名)"},
           // Another maker's module stays listed as before, whoever signed it.
           Case{"Other Maker", true, false, "Other Maker"},
           Case{"Other Maker", false, false, "Other Maker"},
           Case{"microsoft corporation", false, false, "microsoft corporation"},
           Case{"", false, false, "未知"},
       }) {
    EXPECT_EQ(IsHiddenShellExtension(c.company, c.signedByMicrosoft), c.hidden) << c.company;
    EXPECT_EQ(ShellExtensionMaker(c.company, c.signedByMicrosoft), c.maker) << c.company;
  }
}

TEST(StartupSections, RowsAreNumberedFrom201PerSection) {
  EXPECT_EQ(StartupRowName(kClassicSection.buttonPrefix, 0), "clsr201");
  EXPECT_EQ(StartupRowName(kTaskSection.namePrefix, 1), "ctaskr202");
  EXPECT_EQ(StartupRowName(kShellExtensionSection.pathPrefix, 9), "yrightmenuo210");
}

// Sources compare as Windows compares places; a portable name is found in
// any letter case and nothing else passes for one.
TEST(StartupSourceNames, PlacesCompareAsWindowsComparesThem) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run",
       "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", true},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\",
       "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", true},
      {"hklm\\SOFTWARE\\x", "HKEY_LOCAL_MACHINE\\SOFTWARE\\X", true},
      {"C:\\Users\\A\\Start Menu\\Programs\\Startup\\", "c:\\users\\a\\start menu\\programs\\startup", true},
      {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
       "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
      {"HKCUX\\Run", "HKEY_CURRENT_USER\\Run", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameStartupSource(c.a, c.b), c.same) << c.a << " | " << c.b;
  for (const char* word : {"hklm-run", "HKCU-RUN", "user-startup", "tasks", "context-menu-folders"})
    EXPECT_NE(FindStartupSourceName(word), nullptr) << word;
  for (const char* word : {"hkcu-rum", "run", "", "user-startup\\"})
    EXPECT_EQ(FindStartupSourceName(word), nullptr) << word;
}
