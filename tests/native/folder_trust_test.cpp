#include "core/folder_trust.h"

#include <gtest/gtest.h>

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
