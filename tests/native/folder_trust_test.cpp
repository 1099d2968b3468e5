#include "core/folder_trust.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A folder made by someone else, or opened up to users, is not the journal's.
TEST(FolderTrust, OnlyAnAdministratorsOnlyFolderIsTrusted) {
  const FolderSecurity sound{false, SidKind::Administrators, true, true,
                             {{true, SidKind::Administrators}, {true, SidKind::System}}};
  struct Case {
    const char* name;
    FolderSecurity security;
    bool trusted;
  };
  auto with = [&](auto change) {
    FolderSecurity s = sound;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"as made", sound, true},
      {"owned by the system", with([](FolderSecurity& s) { s.owner = SidKind::System; }), true},
      {"a deny entry for users", with([](FolderSecurity& s) { s.entries.push_back({false, SidKind::Other}); }), true},
      {"owned by a user", with([](FolderSecurity& s) { s.owner = SidKind::Other; }), false},
      {"users allowed", with([](FolderSecurity& s) { s.entries.push_back({true, SidKind::Other}); }), false},
      {"inherits from the folder above", with([](FolderSecurity& s) { s.protectedList = false; }), false},
      {"no access list", with([](FolderSecurity& s) { s.hasList = false; s.entries.clear(); }), false},
      {"a junction", with([](FolderSecurity& s) { s.reparsePoint = true; }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAdminOnly(c.security), c.trusted) << c.name;
}

// Reading refused for want of rights is no verdict; a read that found no
// folder's security to go by is not the journal's folder.
TEST(FolderTrust, ADeniedReadIsNoVerdict) {
  const FolderSecurity sound{false, SidKind::Administrators, true, true,
                             {{true, SidKind::Administrators}, {true, SidKind::System}}};
  FolderSecurity open = sound;
  open.entries.push_back({true, SidKind::Other});
  struct Case {
    const char* name;
    SecurityRead read;
    FolderSecurity security;
    FolderVerdict verdict;
  };
  const Case cases[] = {
      {"read, administrators-only", SecurityRead::Read, sound, FolderVerdict::AdminOnly},
      {"read, users allowed", SecurityRead::Read, open, FolderVerdict::NotAdminOnly},
      {"access denied", SecurityRead::AccessDenied, FolderSecurity(), FolderVerdict::CannotTell},
      {"access denied, whatever was read before", SecurityRead::AccessDenied, open, FolderVerdict::CannotTell},
      {"nothing to go by", SecurityRead::Failed, sound, FolderVerdict::NotAdminOnly},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeFolder(c.read, c.security), c.verdict) << c.name;
}

namespace {

const std::string kPlace = "C:\\ProgramData\\Tavik";

// The data folder as the journal finds it: what stands at each name and
// what moving it comes to. What the choice did is noted.
struct FakeFolders {
  struct Found {
    FolderVerdict verdict = FolderVerdict::AdminOnly;
    FolderMove move = FolderMove::Moved;
  };
  std::map<std::string, Found> there;
  bool securityKept = true;
  std::vector<std::string> made, moved;
  int keptAsked = 0;

  JournalFolders Seam() {
    JournalFolders folders;
    folders.exists = [this](const std::string& path) { return there.count(path) > 0; };
    folders.verdict = [this](const std::string& path) { return there.at(path).verdict; };
    folders.make = [this](const std::string& path) {
      made.push_back(path);
      there[path] = Found();
      return true;
    };
    folders.securityKept = [this] {
      ++keptAsked;
      return securityKept;
    };
    folders.moveAside = [this](const std::string& path, std::string& aside) {
      const FolderMove move = there.at(path).move;
      if (move == FolderMove::Stayed) return move;
      aside = path + "-untrusted-1";
      moved.push_back(path);
      there.erase(path);
      there.erase(path + "\\backup");
      return move;
    };
    return folders;
  }
};

FakeFolders::Found Someone(FolderMove move = FolderMove::Moved) {
  return {FolderVerdict::NotAdminOnly, move};
}

}  // namespace

// Where the journal goes, whatever stands in its place; a folder held open
// by another account stops nothing, and the journal is found again there.
TEST(JournalFolder, TheFirstNameThatIsOrCanBeMadeTheJournalsOwn) {
  const std::string t = kPlace, t1 = kPlace + "-1", t2 = kPlace + "-2";
  const FakeFolders::Found ours;
  const FolderMove held = FolderMove::Stayed;
  struct Case {
    const char* name;
    std::map<std::string, FakeFolders::Found> there;
    std::string folder;
    std::vector<std::string> made, moved;
    std::vector<std::string> notice;  // parts the notice holds; empty: none at all
  };
  const Case cases[] = {
      {"nothing there", {}, t, {t, t + "\\backup"}, {}, {}},
      {"the journal's own", {{t, ours}, {t + "\\backup", ours}}, t, {}, {}, {}},
      {"the journal's own, its backup folder not made yet", {{t, ours}}, t, {t + "\\backup"}, {}, {}},
      {"someone else's", {{t, Someone()}}, t, {t, t + "\\backup"}, {t},
       {"moved aside to " + t + "-untrusted-1"}},
      {"someone else's, taken over to be moved", {{t, Someone(FolderMove::MovedAfterTakingOver)}}, t,
       {t, t + "\\backup"}, {t}, {"taken over and moved aside", "已接管"}},
      {"ours, with someone else's backup folder", {{t, ours}, {t + "\\backup", Someone()}}, t,
       {t, t + "\\backup"}, {t}, {"moved aside"}},
      {"someone else's, held open", {{t, Someone(held)}}, t1, {t1, t1 + "\\backup"}, {},
       {t + " is not administrators-only and cannot be moved aside", "kept in " + t1}},
      {"held open, and the spare made before is found again", {{t, Someone(held)}, {t1, ours}, {t1 + "\\backup", ours}},
       t1, {}, {}, {}},
      {"held open, and the next name someone else's too", {{t, Someone(held)}, {t1, Someone()}}, t1,
       {t1, t1 + "\\backup"}, {t1}, {"cannot be moved aside", "kept in " + t1, "moved aside to " + t1 + "-untrusted-1"}},
      {"two held open", {{t, Someone(held)}, {t1, Someone(held)}}, t2, {t2, t2 + "\\backup"}, {},
       {t + ", " + t1 + " is not", "kept in " + t2}},
  };
  for (const Case& c : cases) {
    FakeFolders fake;
    fake.there = c.there;
    const JournalFolderChoice choice = ChooseJournalFolder(kPlace, fake.Seam());
    EXPECT_EQ(choice.problem, "") << c.name;
    EXPECT_EQ(choice.folder, c.folder) << c.name;
    EXPECT_EQ(fake.made, c.made) << c.name;
    EXPECT_EQ(fake.moved, c.moved) << c.name;
    if (c.notice.empty()) {
      EXPECT_EQ(choice.notice, "") << c.name;
    }
    for (const std::string& part : c.notice)
      EXPECT_NE(choice.notice.find(part), std::string::npos) << c.name << ": " << choice.notice;
  }
}

// Finding the journal to read it changes nothing, and a later run finds the
// spare folder an earlier one made.
TEST(JournalFolder, FindingChangesNothing) {
  FakeFolders fake;
  fake.there = {{kPlace, Someone(FolderMove::Stayed)}};
  EXPECT_EQ(FindJournalFolder(kPlace, fake.Seam()).folder, "");
  const JournalFolderChoice made = ChooseJournalFolder(kPlace, fake.Seam());
  ASSERT_EQ(made.folder, kPlace + "-1");
  fake.made.clear();
  const JournalFolderChoice found = FindJournalFolder(kPlace, fake.Seam());
  EXPECT_EQ(found.folder, kPlace + "-1");
  EXPECT_EQ(found.notice, "");
  EXPECT_TRUE(fake.made.empty());
  EXPECT_TRUE(fake.moved.empty());
  EXPECT_EQ(fake.keptAsked, 1);  // only by the choice that moved nothing and made the spare
}

// When no folder can be used, or none judged, nothing is made or moved.
TEST(JournalFolder, NothingIsMovedWithoutAVerdictOrAPlace) {
  struct Case {
    const char* name;
    std::map<std::string, FakeFolders::Found> there;
    bool securityKept;
    const char* problem;  // part of it; "" for none
    std::string folder;
    int keptAsked;  // a folder without a verdict is not even probed
  };
  std::map<std::string, FakeFolders::Found> allHeld;
  for (const std::string& name : JournalFolderCandidates(kPlace)) allHeld[name] = Someone(FolderMove::Stayed);
  const Case cases[] = {
      {"its security cannot be read", {{kPlace, {FolderVerdict::CannotTell}}}, true,
       "without administrator rights", "", 0},
      {"a spare's security cannot be read", {{kPlace, Someone(FolderMove::Stayed)}, {kPlace + "-1", {FolderVerdict::CannotTell}}},
       true, "without administrator rights", "", 0},
      {"every name held open", allHeld, true, "none of the journal folders", "", 1},
      // Where no folder keeps its security, nothing better can be had.
      {"no security kept on this volume", {{kPlace, Someone(FolderMove::Stayed)}}, false, "", kPlace, 1},
  };
  for (const Case& c : cases) {
    FakeFolders fake;
    fake.there = c.there;
    fake.securityKept = c.securityKept;
    const JournalFolderChoice choice = ChooseJournalFolder(kPlace, fake.Seam());
    EXPECT_EQ(choice.folder, c.folder) << c.name;
    if (*c.problem != '\0') {
      EXPECT_NE(choice.problem.find(c.problem), std::string::npos) << c.name << ": " << choice.problem;
    } else {
      EXPECT_EQ(choice.problem, "") << c.name;
    }
    EXPECT_TRUE(fake.moved.empty()) << c.name;
    for (const std::string& made : fake.made) EXPECT_EQ(made, kPlace + "\\backup") << c.name;
    EXPECT_EQ(fake.keptAsked, c.keptAsked) << c.name;
  }
}
