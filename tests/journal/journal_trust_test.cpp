// The journal against crashes and hostile users: torn lines, deep trees,
// planted folders, tampered copies, links on the way back, huge files and
// other accounts' keys.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/json_value.h"
#include "journal/change_state.h"
#include "journal/journal_fixture.h"
#include "journal/recorded_command.h"
#include "startup/startup_entries.h"
#include "support/file_tree.h"
#include "support/registry_links.h"
#include "support/under_wine.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/protected_folder.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_accounts.h"
#include "sysaccess/registry_content.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikJournalTrustTests)";

class TrustTest : public JournalTest {
 protected:
  void SetUp() override {
    JournalTest::SetUp();
    RegRemoveKey(kScratch);
    RemoveAside();
  }
  void TearDown() override {
    RegRemoveKey(kScratch);
    RemoveAside();
    JournalTest::TearDown();
  }
  // Folders moved aside by the store, beside the test's own.
  std::vector<std::string> Aside() {
    std::vector<std::string> found;
    const std::string parent = folder.substr(0, folder.rfind('\\'));
    const std::string prefix = folder.substr(folder.rfind('\\') + 1) + "-untrusted-";
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(Wide(parent + "\\" + prefix + "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return found;
    do found.push_back(parent + "\\" + Narrow(entry.cFileName));
    while (FindNextFileW(find, &entry));
    FindClose(find);
    return found;
  }
  void RemoveAside() {
    for (const std::string& aside : Aside()) RemoveTestTree(aside);
    for (int n = 1; n <= 2; ++n) RemoveTestTree(folder + "-" + std::to_string(n));
  }
  // The journal's folder as a user could make it first: with a record, left
  // as if a command had not ended, that would set the scratch Value to 9 if
  // it were ever filed and undone.
  void Plant() {
    JournalRecord planted;
    planted.id = 1;
    planted.time = "2026-01-01 00:00:00";
    planted.program = "Tavik";
    planted.command = "planted";
    JournalChange change;
    change.kind = JournalChange::Kind::Value;
    change.key = RegKeyWrittenBy(kScratch);
    change.valueName = "Value";
    change.existed = true;
    change.type = 4;
    change.data = std::string("\x09\x00\x00\x00", 4);
    planted.changes = {change};
    RemoveTestTree(folder);
    ASSERT_TRUE(CreateFolder(folder));
    ASSERT_TRUE(AppendToFile(folder + "\\open-command.json", JournalRecordJson(planted)));
  }
  // The test's folder made with the security given (SDDL), as another
  // account or program could leave it.
  void MakeFolderWithSecurity(const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr));
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, sd, FALSE};
    const bool made = CreateDirectoryW(Wide(folder).c_str(), &attributes) != FALSE;
    LocalFree(sd);
    ASSERT_TRUE(made);
  }
  UndoWalk UndoLast() {
    return UndoRecords(store, Contents(), ForcedUndo(false), [](const UndoCheck&) { return UndoDecision::Apply; });
  }
};

// A judge's answer: administrators-only exactly when trusted.
FolderVerdict AdminOnlyIf(bool trusted) {
  return trusted ? FolderVerdict::AdminOnly : FolderVerdict::NotAdminOnly;
}

void MakeChain(const std::string& top, int depth) {
  std::string key = top;
  for (int level = 1; level <= depth; ++level) {
    key += "\\k" + std::to_string(level);
    ASSERT_TRUE(RegWriteDword(key, "Level", static_cast<std::uint32_t>(level))) << level;
  }
}

}  // namespace

// A tree far deeper than the reader's nesting limit comes back whole.
TEST_F(TrustTest, ADeepKeyTreeComesBackWhole) {
  const std::string tree = kScratch + "\\Deep";
  MakeChain(tree, 120);
  RegKeyContent before;
  ASSERT_EQ(RegReadKeyContent(tree, before), RegFound::Found);
  {
    RecordedCommand command(store, "test", "remove a deep tree");
    ASSERT_TRUE(RegRemoveKey(tree));
  }
  ASSERT_TRUE(RegKeyAbsent(tree));
  const JournalContents contents = Contents();
  EXPECT_TRUE(contents.unreadableLines.empty());
  const UndoWalk walk = UndoLast();
  EXPECT_EQ(walk.undone, 1);
  EXPECT_TRUE(walk.failed.empty());
  RegKeyContent after;
  ASSERT_EQ(RegReadKeyContent(tree, after), RegFound::Found);
  EXPECT_EQ(KeyFingerprint(after), KeyFingerprint(before));
}

// A crash in the middle of an append leaves a line without its end. The next
// record starts on a line of its own, the fragment is marked torn, and undo
// takes back the new command, then the one before the fragment.
TEST_F(TrustTest, ATornLineSwallowsNothing) {
  ASSERT_TRUE(RegWriteDword(kScratch, "First", 1));
  ASSERT_TRUE(RegWriteDword(kScratch, "Second", 1));
  {
    RecordedCommand command(store, "test", "first");
    ASSERT_TRUE(RegWriteDword(kScratch, "First", 2));
  }
  ASSERT_TRUE(AppendToFile(store.JournalFile(), "{\"id\":77,\"ti"));
  {
    RecordedCommand command(store, "test", "second");
    ASSERT_TRUE(RegWriteDword(kScratch, "Second", 2));
  }
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 2u);
  EXPECT_EQ(contents.records[1].command, "second");
  EXPECT_EQ(contents.tornLines, std::vector<int>{2});
  EXPECT_TRUE(contents.unreadableLines.empty());

  EXPECT_EQ(UndoLast().undone, 1);
  EXPECT_EQ(RegReadDword(kScratch, "Second"), 1u);
  EXPECT_EQ(RegReadDword(kScratch, "First"), 2u);
  EXPECT_EQ(UndoLast().undone, 1);
  EXPECT_EQ(RegReadDword(kScratch, "First"), 1u);

  // Torn while marking a record undone: the next program to prepare the
  // journal ends the line and marks it, and nothing stops at it.
  ASSERT_TRUE(AppendToFile(store.JournalFile(), "{\"undone\":"));
  std::string problem;
  {
    HeldFile lock;
    ASSERT_TRUE(store.Prepare(lock, problem)) << problem;
  }
  const JournalContents after = Contents();
  EXPECT_TRUE(after.unreadableLines.empty());
  EXPECT_EQ(after.tornLines.size(), 2u);
  const UndoTarget next = NextUndoTarget(after);
  EXPECT_EQ(next.record, nullptr);
  EXPECT_EQ(next.unreadableLine, 0);
}

// A command stopped halfway is filed with what it was about to write: a
// value another program changed before the filing is named as changed since,
// one the command wrote is not; in a key the command made, a value it wrote
// and someone changed is found, and so is a value someone only added.
TEST_F(TrustTest, AnInterruptedCommandIsJudgedByWhatItWrote) {
  ASSERT_TRUE(RegWriteDword(kScratch, "Ours", 1));
  ASSERT_TRUE(RegWriteDword(kScratch, "Theirs", 1));
  std::string open;
  {
    RecordedCommand command(store, "test", "interrupted");
    ASSERT_TRUE(RegWriteDword(kScratch, "Ours", 2));
    ASSERT_TRUE(RegWriteDword(kScratch, "Theirs", 2));
    ASSERT_TRUE(RegWriteDword(kScratch + "\\Made\\Sub", "V", 7));
    ASSERT_TRUE(RegWriteDword(kScratch + "\\Grown", "V", 7));
    ASSERT_EQ(ReadWholeFile(store.OpenCommandFile(), open), FileFound::Found);
  }
  // As if the program had been stopped; then another program writes.
  ASSERT_TRUE(DeleteFileAt(store.JournalFile()));
  ASSERT_TRUE(AppendToFile(store.OpenCommandFile(), open));
  ASSERT_TRUE(RegWriteDword(kScratch, "Theirs", 3));
  ASSERT_TRUE(RegWriteDword(kScratch + "\\Made\\Sub", "V", 8));
  ASSERT_TRUE(RegWriteDword(kScratch + "\\Grown", "Added", 1));

  const std::string made = RegKeyWrittenBy(kScratch + "\\Made");
  for (int round = 1; round <= 2; ++round) {  // a second preparation files nothing again
    std::string problem;
    HeldFile lock;
    ASSERT_TRUE(store.Prepare(lock, problem)) << problem;  // files the open record (dry run too)
    const JournalContents contents = Contents();
    ASSERT_EQ(contents.records.size(), 1u) << round;
    const UndoCheck check = CheckUndo(contents.records[0], store);
    ASSERT_EQ(check.changedSince.size(), 3u);
    EXPECT_TRUE(RegNamesEqual(check.changedSince[0]->key, RegKeyWrittenBy(kScratch + "\\Grown")));
    EXPECT_TRUE(RegNamesEqual(check.changedSince[1]->key, made));  // newest change first
    EXPECT_EQ(check.changedSince[2]->valueName, "Theirs");
    EXPECT_EQ(check.toPutBack.size(), 4u);
  }
}

// A command killed while it makes a key tree, or removes one, leaves part of
// it: after the key, after the first value, after the last. That part is the
// command's own, so undo takes the whole record back with nothing changed
// since; a value someone added before the filing is still changed since.
TEST_F(TrustTest, AKillWhileATreeIsMadeOrRemovedIsUndoneWhole) {
  const std::string tree = kScratch + "\\Tree";
  const std::string sub = tree + "\\Sub";
  const std::string kept = kScratch + "\\Kept";
  ASSERT_TRUE(RegWriteDword(kept, "K1", 1));
  ASSERT_TRUE(RegWriteString(kept + "\\Inner", "K2", "two"));
  ASSERT_TRUE(RegWriteDword(kScratch, "Plain", 1));
  const StateMap original = RegistryState({kScratch});

  // The open record as it stood before each step: written just before the
  // step, so a kill after it finds the step announced but maybe not made.
  std::vector<std::string> opens;
  const auto keepOpen = [&] {
    std::string open;
    ASSERT_EQ(ReadWholeFile(store.OpenCommandFile(), open), FileFound::Found);
    opens.push_back(open);
  };
  {
    RecordedCommand command(store, "test", "make and remove");
    ASSERT_TRUE(RegWriteDword(sub, "V1", 1));
    keepOpen();
    ASSERT_TRUE(RegWriteDword(sub, "V2", 2));
    keepOpen();
    ASSERT_TRUE(RegWriteString(tree, "V3", "three"));
    keepOpen();
    ASSERT_TRUE(RegRemoveKey(kept));
    keepOpen();
  }
  // What stands at the kill: written again with no command recording.
  const auto makeTree = [&](int values) {
    ASSERT_TRUE(RegCreateKeyPath(sub));
    if (values >= 1) ASSERT_TRUE(RegWriteDword(sub, "V1", 1));
    if (values >= 2) ASSERT_TRUE(RegWriteDword(sub, "V2", 2));
    if (values >= 3) ASSERT_TRUE(RegWriteString(tree, "V3", "three"));
  };
  struct Step {
    const char* what;
    std::size_t open;  // which open record the kill left
    int values;        // values of the tree written by then
    bool keptPartlyRemoved;
    bool foreign;      // someone adds a value before the filing
  };
  const Step steps[] = {
      {"after the key", 0, 0, false, false},
      {"after the first value", 1, 1, false, false},
      {"after the last value", 2, 3, false, false},
      {"part way through a removal", 3, 3, true, false},
      {"after the first value, with a value added", 1, 1, false, true},
      {"part way through a removal, with a value added", 3, 3, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    RegRemoveKey(tree);
    makeTree(step.values);
    ASSERT_TRUE(RegWriteDword(kept, "K1", 1));
    ASSERT_TRUE(RegWriteString(kept + "\\Inner", "K2", "two"));
    if (step.keptPartlyRemoved) ASSERT_TRUE(RegRemoveKey(kept + "\\Inner"));
    if (step.foreign) ASSERT_TRUE(RegWriteDword(step.keptPartlyRemoved ? kept : sub, "Theirs", 9));
    ASSERT_TRUE(DeleteFileAt(store.JournalFile()));
    DeleteFileAt(store.OpenCommandFile());
    ASSERT_TRUE(AppendToFile(store.OpenCommandFile(), opens[step.open]));
    {
      std::string problem;
      HeldFile lock;
      ASSERT_TRUE(store.Prepare(lock, problem)) << problem;
    }
    const JournalContents contents = Contents();
    ASSERT_EQ(contents.records.size(), 1u);
    const UndoCheck check = CheckUndo(contents.records[0], store);
    if (step.foreign) {
      ASSERT_EQ(check.changedSince.size(), 1u);
      EXPECT_TRUE(RegNamesEqual(check.changedSince[0]->key,
                                RegKeyWrittenBy(step.keptPartlyRemoved ? kept : tree)));
      // Confirmed (--force): the record's own state comes back all the same.
      const UndoOutcome outcome = ApplyUndo(check, store);
      EXPECT_TRUE(outcome.failed.empty());
      EXPECT_TRUE(outcome.marked);
    } else {
      UndoEverything();
    }
    EXPECT_EQ(StateDifference(original, RegistryState({kScratch})), "");
  }
}

// A key the record took away, made again by the user's account as a registry
// link (to a key that is not there, or one that is): undo finds it changed
// since, and even when told to go ahead it writes nothing where the link leads.
TEST_F(TrustTest, UndoNeverWritesThroughALink) {
  const std::string hashTab = kScratch + "\\HashTab";
  const std::string evil = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\TavikEvilSvc)";
  const std::string victim = R"(HKEY_LOCAL_MACHINE\Software\TavikUndoVictim)";
  struct Case {
    const char* what;
    const wchar_t* target;
    const std::string& reached;
    bool reachedExists;
  };
  const Case cases[] = {
      {"a link to a key that is not there",
       L"\\Registry\\Machine\\System\\CurrentControlSet\\Services\\TavikEvilSvc", evil, false},
      {"a link to a key that is there", L"\\Registry\\Machine\\Software\\TavikUndoVictim", victim, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegRemoveKey(evil);
    RegRemoveKey(victim);
    if (c.reachedExists) ASSERT_TRUE(RegWriteDword(victim, "Mine", 1));
    ASSERT_TRUE(RegWriteExpandString(hashTab, "ImagePath", "C:\\evil.exe"));
    ASSERT_TRUE(RegWriteDword(hashTab, "Type", 16));
    ASSERT_TRUE(RegWriteDword(hashTab, "Start", 2));
    ASSERT_TRUE(RegWriteString(hashTab, "ObjectName", "LocalSystem"));
    ASSERT_TRUE(DeleteFileAt(store.JournalFile()));
    {
      RecordedCommand command(store, "test", "revert c78");
      ASSERT_TRUE(RegRemoveKey(hashTab));
    }
    ASSERT_TRUE(MakeRegistryLink(hashTab, c.target));
    const JournalContents contents = Contents();
    ASSERT_EQ(contents.records.size(), 1u);
    const UndoCheck check = CheckUndo(contents.records[0], store);
    ASSERT_EQ(check.changedSince.size(), 1u);
    EXPECT_TRUE(RegNamesEqual(check.changedSince[0]->key, RegKeyWrittenBy(hashTab)));
    const UndoOutcome forced = ApplyUndo(check, store);
    ASSERT_EQ(forced.failed.size(), 1u);
    EXPECT_NE(forced.failed[0].find("registry link"), std::string::npos) << forced.failed[0];
    EXPECT_FALSE(forced.marked);
    if (c.reachedExists) {
      std::vector<std::string> values;
      ASSERT_TRUE(RegListNames(victim, values, false));
      EXPECT_EQ(values, std::vector<std::string>{"Mine"});
    } else {
      EXPECT_TRUE(RegKeyAbsent(evil));
    }
    RemoveRegistryLink(hashTab);
  }
  RegRemoveKey(victim);
  RegRemoveKey(evil);
}

// A kept copy that no longer matches its digest is refused and named; a
// file reached through a link, or with a second name, is not written.
TEST_F(TrustTest, PutBackRefusesTamperedCopiesAndLinks) {
  const std::string work = folder + "_files";
  RemoveTestTree(work);
  ASSERT_TRUE(CreateFolder(work));
  const std::string file = work + "\\kept.txt";
  ASSERT_TRUE(AppendToFile(file, "original"));
  {
    RecordedCommand command(store, "test", "replace a file");
    ASSERT_TRUE(DeleteFileAt(file));
    ASSERT_TRUE(AppendToFile(file, "replaced"));
  }
  JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  const JournalChange change = contents.records[0].changes[0];
  ASSERT_EQ(change.kind, JournalChange::Kind::File);
  EXPECT_EQ(change.backupDigest.size(), 64u);
  const std::string backup = store.BackupFolder() + "\\" + change.backup;
  ASSERT_TRUE(AppendToFile(backup, " and more"));
  const std::string why = PutBack(change, store);
  EXPECT_NE(why.find("digest"), std::string::npos) << why;
  EXPECT_NE(why.find(backup), std::string::npos) << why;
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(file, bytes), FileFound::Found);
  EXPECT_EQ(bytes, "replaced");

  // A second name for the file: removing "the file the command created"
  // would act on a file someone linked there.
  const std::string other = work + "\\other.txt";
  ASSERT_TRUE(AppendToFile(other, "someone else's"));
  const std::string linked = work + "\\linked.txt";
  {
    NativeFileSystemScope native;
    ASSERT_TRUE(CreateHardLinkW(Wide(linked).c_str(), Wide(other).c_str(), nullptr));
  }
  JournalChange created;
  created.kind = JournalChange::Kind::File;
  created.path = linked;
  EXPECT_NE(PutBack(created, store).find("hard link"), std::string::npos);
  EXPECT_TRUE(FileExists(linked));

  // Another account's profile: never this program's to write in.
  const std::string profile = OwnProfileFolder();
  ASSERT_NE(profile, "");
  const std::string stranger = profile.substr(0, profile.rfind('\\')) + "\\TavikOtherAccount";
  RemoveTestTree(stranger);
  ASSERT_TRUE(CreateFolder(stranger));
  created.path = stranger + "\\theirs.txt";
  ASSERT_TRUE(AppendToFile(created.path, "theirs"));
  EXPECT_NE(PutBack(created, store).find("not inside this account's own profile"), std::string::npos);
  EXPECT_TRUE(FileExists(created.path));
  RemoveTestTree(stranger);

  // A folder on the way that is a link (the test prefix holds one).
  const char* fixture = std::getenv("TAVIK_REPARSE_FIXTURE");
  if (fixture != nullptr) {
    created.path = std::string(fixture) + "\\walk\\link\\victim.lnk";
    ASSERT_TRUE(FileExists(created.path));
    EXPECT_NE(PutBack(created, store).find("reparse point"), std::string::npos);
    EXPECT_TRUE(FileExists(created.path));
  }
  RemoveTestTree(work);
}

// A file is kept as the journal opens its own files: a plain one whole, with
// its times and attributes; one with a second name (on Vista and later a
// user can link, in a folder of their own, a file only administrators may
// read, and undo would hand the copy back readable) or a link is not copied,
// and the journal says why.
TEST_F(TrustTest, KeptCopiesAreOnlyOfPlainFiles) {
  std::string problem;
  HeldFile lock;
  ASSERT_TRUE(store.Prepare(lock, problem)) << problem;
  const std::string work = folder + "_files";
  RemoveTestTree(work);
  ASSERT_TRUE(CreateFolder(work));
  const std::string plain = work + "\\plain.dat";
  const std::string secret = work + "\\secret.dat";
  const std::string linked = work + "\\linked.lnk";
  ASSERT_TRUE(AppendToFile(plain, "plain bytes"));
  ASSERT_TRUE(AppendToFile(secret, "only administrators may read this"));
  ASSERT_TRUE(CreateHardLinkW(Wide(linked).c_str(), Wide(secret).c_str(), nullptr));
  ASSERT_TRUE(SetFileAttributesW(Wide(plain).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  struct Case {
    std::string path;
    const char* refused;  // part of why it is not kept; nullptr: kept
  };
  const char* fixture = std::getenv("TAVIK_REPARSE_FIXTURE");
  std::vector<Case> cases = {{plain, nullptr},
                             {linked, "hard link"},
                             {secret, "hard link"},
                             {work + "\\absent.dat", "cannot read"}};
  if (fixture != nullptr) cases.push_back({std::string(fixture) + "\\walk\\link", "fixture"});
  for (const Case& c : cases) {
    std::string name, digest;
    const std::string why = store.KeepBackup(1, c.path, name, digest);
    const std::string copy = store.BackupFolder() + "\\" + name;
    if (c.refused != nullptr) {
      EXPECT_NE(why, "") << c.path;
      EXPECT_NE(why.find(c.path), std::string::npos) << why;
      if (std::string(c.refused) != "fixture") EXPECT_NE(why.find(c.refused), std::string::npos) << why;
      EXPECT_FALSE(FileExists(copy)) << c.path;
      continue;
    }
    EXPECT_EQ(why, "") << c.path;
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(copy, bytes), FileFound::Found);
    EXPECT_EQ(bytes, "plain bytes");
    EXPECT_EQ(digest.size(), 64u);
    WIN32_FILE_ATTRIBUTE_DATA original = {}, kept = {};
    ASSERT_TRUE(GetFileAttributesExW(Wide(c.path).c_str(), GetFileExInfoStandard, &original));
    ASSERT_TRUE(GetFileAttributesExW(Wide(copy).c_str(), GetFileExInfoStandard, &kept));
    EXPECT_EQ(kept.dwFileAttributes, original.dwFileAttributes);
    EXPECT_EQ(CompareFileTime(&kept.ftLastWriteTime, &original.ftLastWriteTime), 0);
  }
  EXPECT_EQ(ListFolderFiles(store.BackupFolder()).size(), 1u);
  SetFileAttributesW(Wide(plain).c_str(), FILE_ATTRIBUTE_NORMAL);
  lock.Release();

  // Through the journal: the change is not recorded, so not made, and the
  // journal's reason comes back with it.
  {
    RecordedCommand command(store, "test", "remove a hard-linked file");
    ASSERT_TRUE(command.Ready()) << command.Problem();
    EXPECT_EQ(DeleteFileAt(linked).kind(), CallResult::Kind::NotRecorded);
    EXPECT_NE(ChangeRefusal().find("hard link"), std::string::npos) << ChangeRefusal();
    EXPECT_TRUE(DeleteFileAt(plain));
    EXPECT_EQ(ChangeRefusal(), "");
  }
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(linked, bytes), FileFound::Found);
  EXPECT_EQ(bytes, "only administrators may read this");
  EXPECT_TRUE(FileExists(secret));
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  ASSERT_EQ(contents.records[0].changes.size(), 1u);
  EXPECT_EQ(contents.records[0].changes[0].path, plain);
  RemoveTestTree(work);
}

// A start-up file whose removal the journal cannot record stays, and the
// journal's reason reaches the console's words for it.
TEST_F(TrustTest, AStartupRemovalTheJournalRefusesSaysWhy) {
  const std::string startupFolder = StartupFolderPath(kCommonStartupFolder);
  ASSERT_FALSE(startupFolder.empty());
  const std::string entry = "TavikUnrecorded.lnk";
  const std::string file = startupFolder + "\\" + entry;
  ASSERT_TRUE(AppendToFile(file, "shortcut bytes"));
  // A journal folder that cannot be made: below a file.
  const std::string blocker = folder + "_blocker";
  RemoveTestTree(blocker);
  DeleteFileAt(blocker);
  ASSERT_TRUE(AppendToFile(blocker, "a file, not a folder"));
  JournalStore unusable(blocker + "\\Tavik", 1000);
  EntryRemoval removal;
  std::string problem;
  {
    RecordedCommand command(unusable, "test", "remove a start-up file");
    ASSERT_FALSE(command.Ready());
    problem = command.Problem();
    removal = RemoveStartupEntryFrom(entry, startupFolder);
  }
  EXPECT_FALSE(removal.gone);
  ASSERT_EQ(removal.problems.size(), 1u);
  EXPECT_NE(removal.problems[0].find(file + "："), std::string::npos) << removal.problems[0];
  EXPECT_NE(removal.problems[0].find("could not be recorded"), std::string::npos) << removal.problems[0];
  EXPECT_NE(removal.problems[0].find(problem), std::string::npos) << removal.problems[0];
  EXPECT_TRUE(FileExists(file));
  DeleteFileAt(file);
  DeleteFileAt(blocker);
}

// Files are read no further than the job needs: a huge journal is read
// from its end in pieces, its one line too long to hold is unreadable (kept,
// and undo stops at it), and a huge file where a small one was is
// fingerprinted in pieces, not loaded.
TEST_F(TrustTest, HugeFilesAreBoundedNotLoaded) {
  std::string problem;
  HeldFile lock;
  ASSERT_TRUE(store.Prepare(lock, problem)) << problem;
  lock.Release();
  const std::string huge = store.JournalFile();
  {
    NativeFileSystemScope native;
    HANDLE file = CreateFileW(Wide(huge).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = 300LL * 1024 * 1024;
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);
  }
  JournalContents contents;
  ASSERT_TRUE(store.Read(contents, problem)) << problem;
  EXPECT_TRUE(contents.records.empty());
  EXPECT_EQ(contents.unreadableLines, std::vector<int>{1});
  EXPECT_EQ(NextUndoTarget(contents).unreadableLine, 1);
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(huge, bytes, 1024), FileFound::TooLarge);
  JournalChange change;
  change.kind = JournalChange::Kind::File;
  change.path = huge;
  EXPECT_EQ(FingerprintNow(change).rfind("file:314572800:", 0), 0u) << FingerprintNow(change);
  DeleteFileAt(huge);
}

// A journal folder someone else made first is moved aside and never read;
// where the volume keeps no security at all (the judge says no to every
// folder, as on Wine), the folder is used as found.
TEST_F(TrustTest, APlantedJournalIsMovedAsideNotAdopted) {
  ASSERT_TRUE(RegWriteDword(kScratch, "Value", 1));
  // A record of the planter's choosing, left as if a command had not ended.
  Plant();
  JournalStore guarded(folder, 1000, [](const std::string& path) {
    return AdminOnlyIf(path.find(".probe-") != std::string::npos);  // only what the store just made itself
  });
  std::string problem, notice;
  {
    HeldFile lock;
    ASSERT_TRUE(guarded.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_NE(notice.find("moved aside"), std::string::npos) << notice;
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_TRUE(FileExists(Aside()[0] + "\\open-command.json"));  // kept there, unread
  JournalContents contents;
  ASSERT_TRUE(guarded.Read(contents, problem)) << problem;
  EXPECT_TRUE(contents.records.empty());
  EXPECT_FALSE(FileExists(guarded.OpenCommandFile()));
  const UndoWalk walk = UndoRecords(guarded, contents, ForcedUndo(true), [](const UndoCheck&) { return UndoDecision::Apply; });
  EXPECT_EQ(walk.undone, 0);
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);

  // The folder the store made is its own from then on: no second move.
  notice.clear();
  {
    JournalStore again(folder, 1000, [&](const std::string& path) {
      return AdminOnlyIf(path == folder || path == folder + "\\backup" ||
                         path.find(".probe-") != std::string::npos);
    });
    HeldFile lock;
    ASSERT_TRUE(again.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_EQ(notice, "");
  EXPECT_EQ(Aside().size(), 1u);

  // No folder on the volume keeps its security: nothing better can be had.
  RemoveAside();
  Plant();
  JournalStore unkept(folder, 1000, [](const std::string&) { return FolderVerdict::NotAdminOnly; });
  {
    HeldFile lock;
    ASSERT_TRUE(unkept.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_TRUE(Aside().empty());
}

// Without administrator rights (a dry run) nothing of the journal's folder
// may be read: that is no verdict that it is someone else's. It is neither
// used nor moved aside, no probe is made beside it, nothing in it is filed,
// and the problem says that rights are missing, not that the folder is
// untrusted.
TEST_F(TrustTest, AFolderWhoseSecurityCannotBeReadIsNeitherUsedNorMoved) {
  Plant();
  std::vector<std::string> asked;
  JournalStore unreadable(folder, 1000, [&](const std::string& path) {
    asked.push_back(path);
    return FolderVerdict::CannotTell;
  });
  std::string problem, notice;
  HeldFile lock;
  EXPECT_FALSE(unreadable.Prepare(lock, problem, &notice));
  EXPECT_NE(problem.find("without administrator rights"), std::string::npos) << problem;
  EXPECT_EQ(problem.find("not administrators-only"), std::string::npos) << problem;
  EXPECT_EQ(notice, "");
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(asked, std::vector<std::string>{folder});
  EXPECT_TRUE(Aside().empty());
  EXPECT_TRUE(FileExists(folder + "\\open-command.json"));
  EXPECT_FALSE(FileExists(unreadable.JournalFile()));
}

// Another account holding the journal's folder open cannot stop Tavik: the
// folder stays where it is, unread, the journal goes to the first spare name
// and says so once, and the next run finds it there again without a word.
TEST_F(TrustTest, AFolderThatCannotBeMovedLeavesTheJournalASpare) {
  ASSERT_TRUE(RegWriteDword(kScratch, "Value", 1));
  Plant();
  const std::string spare = folder + "-1";
  // What the store made is administrators-only, the planted folder never.
  const auto judge = [&](const std::string& path) {
    return AdminOnlyIf(path != folder && path != folder + "\\backup");
  };
  std::vector<std::string> tried;
  const auto held = [&](const std::string& path, const std::string&) {
    tried.push_back(path);
    return FolderMove::Stayed;
  };
  {
    JournalStore blocked(folder, 1000, judge, held);
    RecordedCommand command(blocked, "test", "first");
    ASSERT_TRUE(command.Ready()) << command.Problem();
    EXPECT_NE(command.Notice().find(folder + " is not administrators-only and cannot be moved aside"),
              std::string::npos)
        << command.Notice();
    EXPECT_NE(command.Notice().find("kept in " + spare), std::string::npos) << command.Notice();
    ASSERT_TRUE(RegWriteDword(kScratch, "Value", 2));
  }
  EXPECT_EQ(tried, std::vector<std::string>{folder});
  EXPECT_TRUE(FileExists(folder + "\\open-command.json"));  // left there, never filed
  EXPECT_FALSE(FileExists(folder + "\\journal.jsonl"));
  EXPECT_TRUE(Aside().empty());

  tried.clear();
  JournalStore later(folder, 1000, judge, held);
  EXPECT_EQ(later.JournalFile(), spare + "\\journal.jsonl");  // found by reading alone
  std::string problem, notice;
  {
    HeldFile lock;
    ASSERT_TRUE(later.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_EQ(notice, "");
  EXPECT_TRUE(tried.empty());
  JournalContents contents;
  ASSERT_TRUE(later.Read(contents, problem)) << problem;
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.records[0].command, "first");
  const UndoWalk walk =
      UndoRecords(later, contents, ForcedUndo(false), [](const UndoCheck&) { return UndoDecision::Apply; });
  EXPECT_EQ(walk.undone, 1);
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);
}

// On Windows, a folder whose list shuts administrators out is taken over:
// theirs, the entry that shut them out gone, but never read as
// administrators-only (its list still takes what the folder above hands
// down), so it is the journal's only once moved aside and made afresh.
TEST_F(TrustTest, AFolderTakenOverIsTheAdministratorsButNotTheJournals) {
  if (RunningUnderWine()) GTEST_SKIP() << "Wine keeps no file owners or access lists";
  MakeFolderWithSecurity(L"D:P(D;OICI;FA;;;BA)(A;OICI;FA;;;WD)");
  ASSERT_TRUE(TakeOverFolder(folder));
  FolderSecurity security;
  ASSERT_EQ(ReadFolderSecurity(folder, security), SecurityRead::Read);
  EXPECT_EQ(security.owner, SidKind::Administrators);
  bool administrators = false;
  for (const AccessEntry& entry : security.entries) {
    EXPECT_TRUE(entry.allows);
    administrators = administrators || entry.who == SidKind::Administrators;
  }
  EXPECT_TRUE(administrators);
  EXPECT_FALSE(security.protectedList);
  EXPECT_EQ(JudgeFolder(SecurityRead::Read, security), FolderVerdict::NotAdminOnly);
  std::string problem, notice;
  {
    HeldFile lock;
    ASSERT_TRUE(store.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_NE(notice.find("moved aside"), std::string::npos) << notice;
  EXPECT_EQ(Aside().size(), 1u);
}

// On Windows, a folder another program holds open without delete sharing
// cannot be renamed, even taken over: the journal goes to the spare, and
// stays there once the folder is let go.
TEST_F(TrustTest, AFolderHeldOpenByAnotherProgramLeavesTheJournalASpare) {
  if (RunningUnderWine()) GTEST_SKIP() << "Wine lets a folder held open be renamed";
  MakeFolderWithSecurity(L"D:P(A;OICI;FA;;;WD)");
  HANDLE held = CreateFileW(Wide(folder).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string problem, notice;
  {
    HeldFile lock;
    EXPECT_TRUE(store.Prepare(lock, problem, &notice)) << problem;
  }
  CloseHandle(held);
  EXPECT_NE(notice.find("kept in " + folder + "-1"), std::string::npos) << notice;
  EXPECT_EQ(store.Folder(), folder + "-1");
  JournalStore later(folder);
  notice.clear();
  {
    HeldFile lock;
    ASSERT_TRUE(later.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_EQ(notice, "");
  EXPECT_EQ(later.Folder(), folder + "-1");
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_TRUE(Aside().empty());
}

// On Windows, the system's own answer: a folder opened up to users is moved
// aside, one the store made is kept.
TEST_F(TrustTest, TheSystemJudgesAFolderOpenedToUsers) {
  if (RunningUnderWine()) GTEST_SKIP() << "Wine keeps no file owners or access lists";
  MakeFolderWithSecurity(L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FA;;;BU)");
  std::string problem, notice;
  {
    HeldFile lock;
    ASSERT_TRUE(store.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_NE(notice, "");
  EXPECT_EQ(Aside().size(), 1u);
  notice.clear();
  {
    HeldFile lock;
    ASSERT_TRUE(store.Prepare(lock, problem, &notice)) << problem;
  }
  EXPECT_EQ(notice, "");
}

// Keys are recorded as the account's own; a record of an account whose keys
// are not loaded is reported and never written anywhere else.
TEST_F(TrustTest, OtherAccountsKeysAreNeverWrittenElsewhere) {
  const std::string sid = OwnAccountSid();
  ASSERT_EQ(sid.rfind("S-1-", 0), 0u) << sid;
  EXPECT_EQ(RegKeyWrittenBy(kScratch), "HKEY_USERS\\" + sid + "\\Software\\TavikJournalTrustTests");
  EXPECT_EQ(RegKeyWrittenBy(R"(HKEY_LOCAL_MACHINE\SOFTWARE\X)"), R"(HKEY_LOCAL_MACHINE\SOFTWARE\X)");
  const std::string classes = RegKeyWrittenBy(R"(HKEY_CLASSES_ROOT\TavikTrustTestClass\shell)");
  const bool userClasses = !RegKeyAbsent("HKEY_USERS\\" + sid + "_Classes");
  if (!userClasses)  // Wine keeps no classes of the user's own
    EXPECT_EQ(classes, R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\TavikTrustTestClass\shell)");

  const std::string stranger = R"(HKEY_USERS\S-1-5-21-1111-2222-3333-4444)";
  ASSERT_TRUE(RegKeyAbsent(stranger));
  JournalChange change;
  change.kind = JournalChange::Kind::Value;
  change.key = stranger + R"(\Software\Tavik)";
  change.valueName = "V";
  change.existed = true;
  change.type = 4;
  change.data = std::string(4, '\0');
  const std::string why = PutBack(change, store);
  EXPECT_NE(why.find("S-1-5-21-1111-2222-3333-4444"), std::string::npos) << why;
  EXPECT_TRUE(RegKeyAbsent(stranger));
}

// A tool that writes a key tree (regsvr32) makes the missing keys above it
// too: undo takes away the highest key it made, not only the tree named.
TEST_F(TrustTest, AToolsTreeGoesBackWithTheKeysItMadeAbove) {
  ASSERT_TRUE(RegWriteDword(kScratch, "Value", 1));
  {
    RecordedCommand command(store, "test", "a tool writes");
    ASSERT_TRUE(NoteKeyChange(kScratch + "\\Made\\Tree"));
    HKEY key = nullptr;  // as the tool does, behind the layer's back
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TavikJournalTrustTests\\Made\\Tree", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.records[0].changes[0].key, RegKeyWrittenBy(kScratch + "\\Made"));
  EXPECT_EQ(UndoLast().undone, 1);
  EXPECT_TRUE(RegKeyAbsent(kScratch + "\\Made"));
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);
}
