// The start-menu shortcut items: the optimise moves a shortcut into the backup
// folder, the revert copies it back, and what cannot be done is reported.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/actions_support.h"
#include "catalogue/registry_actions.h"
#include "catalogue/xp_support.h"

namespace {

const char kUpdate[] = "Windows Update.lnk";

std::string InMenu(const std::string& file) { return CommonStartMenuFolder() + "\\" + file; }
std::string InBackup(const std::string& file) {
  return WindowsFolder() + kShortcutBackupSuffix + "\\" + file;
}

TEST(XpStartMenu, OptimiseMovesTheShortcutAndRevertBringsItBack) {
  RegistrySandbox box;
  StartMenuWithShortcuts(box);
  ASSERT_EQ(RunRegistryButtonActions("xpwinupo", XpFacts()), ActionOutcome::Success);
  EXPECT_FALSE(FileExists(InMenu(kUpdate)));
  EXPECT_TRUE(FileExists(InBackup(kUpdate)));
  ASSERT_EQ(RunRegistryButtonActions("xpwinupc", XpFacts()), ActionOutcome::Success);
  EXPECT_TRUE(FileExists(InMenu(kUpdate)));
  EXPECT_FALSE(FileExists(InBackup(kUpdate)));
  // A shortcut already present is left alone and the revert still succeeds.
  EXPECT_EQ(RunRegistryButtonActions("xpwinupc", XpFacts()), ActionOutcome::Success);
}

TEST(XpStartMenu, RevertWithoutBackupFailsAndKeepsTheRegistryStep) {
  RegistrySandbox box;
  StartMenuWithShortcuts(box);
  const std::string advanced = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
  box.Dword(advanced, "Start_ShowSetProgramAccessAndDefaults", 0);
  DeleteFileAt(InMenu("设定程序访问和默认值.lnk"));
  EXPECT_EQ(RunRegistryButtonActions("xpsdcxfwmrzc", XpFacts()), ActionOutcome::Failure);
  EXPECT_FALSE(RegValueExists(advanced, "Start_ShowSetProgramAccessAndDefaults"));
}

TEST(XpStartMenu, AShortcutWhoseBackupCannotBeWrittenStaysInTheMenu) {
  RegistrySandbox box;
  StartMenuWithShortcuts(box);
  CreateFolder(WindowsFolder() + kShortcutBackupSuffix);
  // A folder where the backup file goes: the copy fails.
  const std::string blocked = InBackup(kUpdate);
  ASSERT_TRUE(CreateFolder(blocked));
  EXPECT_EQ(RunRegistryButtonActions("xpwinupo", XpFacts()), ActionOutcome::Failure);
  RemoveNativeFolder(blocked);
  EXPECT_TRUE(FileExists(InMenu(kUpdate)));
}

}  // namespace
