// The rules by which --all-users names the local accounts and leads per-user
// paths into their keys.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/user_accounts.h"

// Only users' SIDs are accounts: not the service accounts, not names that
// merely start like one, not a path.
TEST(UserAccounts, OnlyUsersSidsAreAccounts) {
  const std::pair<const char*, bool> cases[] = {
      {"S-1-5-21-3623811015-3361044348-30300820-1013", true},
      {"s-1-5-21-1-2-3-500", true},
      {"S-1-5-21-0-0-0-1000", true},
      {"S-1-5-18", false},
      {"S-1-5-19", false},
      {"S-1-5-21-", false},
      {"S-1-5-21-1-2-3-1001-", false},
      {"S-1-5-21-1--2", false},
      {"S-1-5-21-1-2-3-1001_Classes", false},
      {"S-1-5-21-1-2-3-1001\\Software", false},
      {"S-1-5-21-1-2-3-1001.bak", false},
      {"DefaultProfile", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUserAccountSid(c.first), c.second) << c.first;
  EXPECT_FALSE(IsUserAccountSid("S-1-5-21-" + std::string(200, '1')));
  EXPECT_TRUE(IsReachableAccountName("defaultprofile"));
  EXPECT_TRUE(IsReachableAccountName("S-1-5-21-1-2-3-1001"));
  EXPECT_FALSE(IsReachableAccountName(".DEFAULT"));
}

// HKEY_CURRENT_USER in any letter case leads into the account; a path that
// only starts with the same letters, and every other root, stays.
TEST(UserAccounts, PerUserPathsAreLedIntoTheAccount) {
  const std::string sid = "S-1-5-21-1-2-3-1001";
  const std::pair<const char*, std::string> cases[] = {
      {"HKEY_CURRENT_USER\\Software\\Microsoft", "HKEY_USERS\\" + sid + "\\Software\\Microsoft"},
      {"hkey_current_user\\Control Panel\\Desktop", "HKEY_USERS\\" + sid + "\\Control Panel\\Desktop"},
      {"HKEY_CURRENT_USER", "HKEY_USERS\\" + sid},
      {"HKEY_CURRENT_USERS\\X", "HKEY_CURRENT_USERS\\X"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "HKEY_LOCAL_MACHINE\\SOFTWARE\\X"},
      {"HKEY_CLASSES_ROOT\\*\\shellex", "HKEY_CLASSES_ROOT\\*\\shellex"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PathInAccount(c.first, sid), c.second) << c.first;
  EXPECT_EQ(AccountKey(kDefaultProfileAccount), "HKEY_USERS\\DefaultProfile");
  EXPECT_NE(TemporaryHiveName(sid), sid) << "never the name Windows loads the user's keys under";
}

// The default profile: Vista's full path, else XP's one folder name inside
// the profiles folder, never a path the name could lead out by.
TEST(UserAccounts, DefaultProfileFolderComesFromTheProfileList) {
  const struct {
    const char *profiles, *fullPath, *xpName, *expected;
  } cases[] = {
      {"C:\\Users", "C:\\Users\\Default", "", "C:\\Users\\Default"},
      {"C:\\Documents and Settings", "", "Default User", "C:\\Documents and Settings\\Default User"},
      {"C:\\Documents and Settings", "", "..\\Windows", ""},
      {"C:\\Documents and Settings", "", "..", ""},
      {"C:\\Documents and Settings", "", "D:x", ""},
      {"", "", "Default User", ""},
      {"C:\\Users", "", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DefaultProfileFolder(c.profiles, c.fullPath, c.xpName), c.expected) << c.xpName;
}

// A load's failure says which of the cases an administrator meets it is.
TEST(UserAccounts, LoadFailuresAreNamed) {
  const std::pair<unsigned long, const char*> cases[] = {
      {32, "in use by another process"}, {1009, "damaged"}, {1015, "damaged"},
      {1017, "damaged"},                 {2, "missing"},    {3, "missing"},
      {1314, "administrative rights"},   {87, "Windows error 87"},
  };
  for (const auto& c : cases)
    EXPECT_NE(HiveLoadProblem(c.first).find(c.second), std::string::npos) << c.first;
  const UserAccount bob{"S-1-5-21-1-2-3-1001", "C:\\Users\\bob"};
  EXPECT_EQ(AccountLabel(bob), "S-1-5-21-1-2-3-1001 (C:\\Users\\bob)");
  EXPECT_NE(AccountLabel({kDefaultProfileAccount, "C:\\Users\\Default"}).find("default profile"),
            std::string::npos);
}
