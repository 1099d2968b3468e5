// Every change the commands make is recorded before it is made, and undo puts
// the registry and the files back exactly as they were.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/action_engine.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/start_menu_shortcuts.h"
#include "catalogue/tweak_catalogue.h"
#include "journal/journal_fixture.h"
#include "journal/recorded_command.h"
#include "services/plan_apply.h"
#include "services/plan_tables.h"
#include "startup/scheduled_tasks.h"
#include "startup/startup_entries.h"
#include "support/call_result_print.h"
#include "support/file_tree.h"
#include "support/key_access_list.h"
#include "support/under_wine.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/edition.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_accounts.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"

namespace {

const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikJournalTests)";

// Items whose lists start or end programs are left out: a process is not
// something undo puts back.
bool OnlyLastingChanges(const TweakItem& item) {
  for (const ActionList* list : {&item.optimise, &item.revert})
    for (const Action& a : *list)
      if (a.kind == ActionKind::StartProgram || a.kind == ActionKind::EndProcess ||
          a.kind == ActionKind::RestartShell)
        return false;
  return true;
}

const TweakCatalogue& OwnCatalogue(const SystemFacts& facts) {
  return FamilyOfEdition(facts.editionName) == EditionFamily::Xp ? XpCatalogue() : VistaCatalogue();
}

std::string ParentFolder(const std::string& path) { return path.substr(0, path.rfind('\\')); }

// The folders the items' file actions write into, and the folders above the
// ones they create.
std::vector<std::string> ItemFolders(const std::vector<const TweakItem*>& items) {
  std::set<std::string> folders = {WindowsFolder() + kShortcutBackupSuffix, CommonStartMenuFolder()};
  for (const TweakItem* item : items)
    for (const ActionList* list : {&item->optimise, &item->revert})
      for (const Action& a : *list) {
        if (a.fileSuffix.empty()) continue;
        const std::string path = WindowsFolder() + a.fileSuffix;
        folders.insert(ParentFolder(path));
        if (a.kind == ActionKind::EnsureFolder) folders.insert(path);
      }
  return {folders.begin(), folders.end()};
}

// Wine's display driver registers its device under Control\Video whenever a
// process first draws; that is not a change of the commands.
StateMap WithoutWineDisplayDevice(StateMap state) {
  const std::string video = R"(HKEY_LOCAL_MACHINE\SYSTEM\CURRENTCONTROLSET\CONTROL\VIDEO\)";
  for (auto it = state.begin(); it != state.end();)
    it = it->first.rfind(video, 0) == 0 ? state.erase(it) : std::next(it);
  return state;
}

class Scratch {
 public:
  Scratch() { RegRemoveKey(kScratch); }
  ~Scratch() { RegRemoveKey(kScratch); }
};

}  // namespace

// Optimise and then revert every item that changes only lasting things, a
// service plan and the removal of start-up entries, each as one command; undo
// them all, newest first: the registry trees and the folders involved equal
// what they were before, value by value and file by file.
TEST_F(JournalTest, EveryCommandUndoneLeavesTheSystemAsItWas) {
  const SystemFacts facts = DetectSystemFacts();
  std::vector<const TweakItem*> items;
  for (const TweakItem& item : OwnCatalogue(facts).items)
    if (OnlyLastingChanges(item) && EvaluateTweakItem(item, facts) != TweakState::NotApplicable)
      items.push_back(&item);
  ASSERT_GT(items.size(), 20u);

  Scratch scratch;
  // A scratch services key for the plan, and start-up entries to remove.
  ServicePlanTarget target;
  target.servicesRoot = kScratch + "\\services\\";
  ServiceStartList plan;
  ASSERT_TRUE(ServicePlanList(ServicePlanFamilyOf(facts.editionName), "jia", plan));
  for (const auto& entry : plan) ASSERT_TRUE(RegWriteDword(target.servicesRoot + entry.first, "Start", 2));
  ASSERT_TRUE(RegWriteString(kMachineRunKey, "TavikJournalRun", "C:\\tavik_journal\\run.exe"));
  const std::string startupFolder = StartupFolderPath(kCommonStartupFolder);
  ASSERT_FALSE(startupFolder.empty());
  const std::string startupFile = startupFolder + "\\TavikJournal.lnk";
  const std::string taskFile = WindowsFolder() + "\\Tasks\\TavikJournal.job";
  CreateFolder(WindowsFolder() + "\\Tasks");
  ASSERT_TRUE(AppendToFile(startupFile, "shortcut bytes"));
  ASSERT_TRUE(AppendToFile(taskFile, "task bytes"));

  const std::vector<std::string> keys = {R"(HKEY_LOCAL_MACHINE\SOFTWARE)",
                                         R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet)",
                                         "HKEY_CURRENT_USER"};
  std::vector<std::string> folders = ItemFolders(items);
  folders.push_back(startupFolder);
  folders.push_back(WindowsFolder() + "\\Tasks");
  const StateMap registryBefore = RegistryState(keys);
  const StateMap filesBefore = FolderState(folders);

  {
    RecordedCommand command(store, "test", "一键优化");
    ASSERT_TRUE(command.Ready()) << command.Problem();
    for (const TweakItem* item : items) {
      NoteChangeItem(ItemLabel(item->tickBoxName));
      RunActionList(item->optimise, facts, NeverCancelled());
    }
  }
  {
    RecordedCommand command(store, "test", "一键还原");
    for (const TweakItem* item : items) RunActionList(item->revert, facts, NeverCancelled());
  }
  {
    RecordedCommand command(store, "test", "服务方案 jia");
    EXPECT_TRUE(ApplyServicePlan(facts.editionName, "jia", target).failed.empty());
  }
  {
    RecordedCommand command(store, "test", "启动项");
    EXPECT_TRUE(RemoveStartupEntry("TavikJournalRun"));
    EXPECT_TRUE(RemoveStartupEntry("TavikJournal.lnk"));
    EXPECT_TRUE(RemoveScheduledTask(taskFile));
  }
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 4u);
  EXPECT_TRUE(contents.unreadableLines.empty());
  EXPECT_EQ(contents.records[0].items.size(), items.size());
  for (const JournalRecord& record : contents.records) EXPECT_FALSE(record.changes.empty()) << record.command;
  EXPECT_FALSE(FileExists(startupFile));
  EXPECT_FALSE(FileExists(taskFile));

  UndoEverything();

  EXPECT_EQ(StateDifference(WithoutWineDisplayDevice(registryBefore),
                            WithoutWineDisplayDevice(RegistryState(keys))),
            "");
  EXPECT_EQ(StateDifference(filesBefore, FolderState(folders)), "");
  EXPECT_EQ(NextUndoTarget(Contents()).record, nullptr);

  RegRemoveValue(kMachineRunKey, "TavikJournalRun");
  DeleteFileAt(startupFile);
  DeleteFileAt(taskFile);
}

// A line that cannot be read is kept in the file and reported. Undo takes
// the newer commands back and stops there: the line may be a command whose
// changes the older ones lie under.
TEST_F(JournalTest, AnUnreadableLineIsKeptAndUndoStopsThere) {
  Scratch scratch;
  ASSERT_TRUE(RegWriteDword(kScratch, "First", 1));
  ASSERT_TRUE(RegWriteDword(kScratch, "Second", 1));
  {
    RecordedCommand command(store, "test", "first");
    ASSERT_TRUE(RegWriteDword(kScratch, "First", 2));
  }
  ASSERT_TRUE(AppendToFile(store.JournalFile(), "{\"id\":2,\"time\":\"broken\n"));
  {
    RecordedCommand command(store, "test", "second");
    ASSERT_TRUE(RegWriteDword(kScratch, "Second", 2));
  }
  const JournalContents contents = Contents();
  EXPECT_EQ(contents.unreadableLines, std::vector<int>{2});
  ASSERT_EQ(contents.records.size(), 2u);
  EXPECT_NE(contents.records[0].id, contents.records[1].id);

  const UndoWalk all =
      UndoRecords(store, contents, ForcedUndo(true), [](const UndoCheck&) { return UndoDecision::Apply; });
  EXPECT_EQ(all.undone, 1);
  EXPECT_EQ(all.unreadableLine, 2);
  EXPECT_EQ(RegReadDword(kScratch, "Second"), 1u);
  EXPECT_EQ(RegReadDword(kScratch, "First"), 2u);  // older than the line: left alone
  const UndoWalk next =
      UndoRecords(store, Contents(), ForcedUndo(false), [](const UndoCheck&) { return UndoDecision::Apply; });
  EXPECT_EQ(next.undone, 0);
  EXPECT_EQ(next.unreadableLine, 2);
  EXPECT_EQ(RegReadDword(kScratch, "First"), 2u);
  std::string text;
  ASSERT_EQ(ReadWholeFile(store.JournalFile(), text), FileFound::Found);
  EXPECT_NE(text.find("\"time\":\"broken"), std::string::npos);  // kept as it was
}

// What a command changed and something else changed again afterwards is
// named before undo touches it; undo (asked and confirmed) still puts back
// the state before the command.
TEST_F(JournalTest, AChangeMadeAgainSinceIsFoundBeforeUndo) {
  Scratch scratch;
  ASSERT_TRUE(RegWriteDword(kScratch, "Kept", 1));
  ASSERT_TRUE(RegWriteDword(kScratch, "Changed", 1));
  {
    RecordedCommand command(store, "test", "two values");
    RegWriteDword(kScratch, "Kept", 2);
    RegWriteDword(kScratch, "Changed", 2);
  }
  ASSERT_TRUE(RegWriteDword(kScratch, "Changed", 3));  // by other means
  const JournalContents contents = Contents();
  ASSERT_NE(NextUndoTarget(contents).record, nullptr);
  const UndoCheck check = CheckUndo(*NextUndoTarget(contents).record, store);
  ASSERT_EQ(check.changedSince.size(), 1u);
  EXPECT_EQ(check.changedSince[0]->valueName, "Changed");
  EXPECT_EQ(check.toPutBack.size(), 2u);
  const UndoOutcome outcome = ApplyUndo(check, store);
  EXPECT_TRUE(outcome.failed.empty());
  EXPECT_EQ(RegReadDword(kScratch, "Kept"), 1u);
  EXPECT_EQ(RegReadDword(kScratch, "Changed"), 1u);
  EXPECT_EQ(NextUndoTarget(Contents()).record, nullptr);
}

// Values of every type, a removed tree and keys a write creates come back
// exactly: types and bytes, and the created keys gone again.
TEST_F(JournalTest, KeysAndValuesComeBackWithTheirTypesAndBytes) {
  Scratch scratch;
  const std::string tree = kScratch + "\\Tree";
  const std::string multi("a\0\0\0b\0\0\0\0\0", 10);
  ASSERT_TRUE(RegWriteTypedString(tree, "Multi", 7, multi));
  ASSERT_TRUE(RegWriteTypedString(tree + "\\Sub", "", 1, std::string("d\0\0\0", 4)));
  ASSERT_TRUE(RegWriteTypedString(tree + "\\Sub", "Odd", 4, std::string("\x01\x02", 2)));
  RegKeyContent treeBefore;
  ASSERT_EQ(RegReadKeyContent(tree, treeBefore), RegFound::Found);
  {
    RecordedCommand command(store, "test", "tree");
    ASSERT_TRUE(RegRemoveKey(tree));
    ASSERT_TRUE(RegWriteDword(kScratch + "\\New\\Deeper", "V", 1));
  }
  const JournalContents contents = Contents();
  ASSERT_EQ(contents.records.size(), 1u);
  ASSERT_EQ(contents.records[0].changes.size(), 2u);
  EXPECT_EQ(contents.records[0].changes[1].kind, JournalChange::Kind::Key);
  // The highest key created, named as the key really written: this
  // account's own keys, not whoever's HKEY_CURRENT_USER undo runs under.
  EXPECT_EQ(contents.records[0].changes[1].key, RegKeyWrittenBy(kScratch) + "\\New");
  EXPECT_EQ(contents.records[0].changes[1].key.rfind("HKEY_USERS\\S-", 0), 0u);
  EXPECT_FALSE(contents.records[0].changes[1].existed);

  UndoEverything();
  RegKeyContent treeAfter;
  ASSERT_EQ(RegReadKeyContent(tree, treeAfter), RegFound::Found);
  EXPECT_EQ(KeyFingerprint(treeAfter), KeyFingerprint(treeBefore));
  EXPECT_TRUE(RegKeyAbsent(kScratch + "\\New"));
}

// A put-back the system refuses is named with the system's own code: each
// kind of registry put-back into a key whose access list allows only
// reading. The record stays open, and once the key lets go, undo takes it
// back.
TEST_F(JournalTest, APutBackTheSystemRefusesKeepsItsWindowsError) {
  const std::string locked = kScratch + "\\Locked";
  struct Case {
    const char* what;
    std::function<void()> before;   // the place as the command finds it
    std::function<void()> command;  // the command's one change
    std::string refusing;           // the key that then lets nobody write
    std::function<bool()> asBefore;
  };
  const Case cases[] = {
      {"a value written over", [&] { ASSERT_TRUE(RegWriteDword(locked, "V", 1)); },
       [&] { ASSERT_TRUE(RegWriteDword(locked, "V", 2)); }, locked,
       [&] { return RegReadDword(locked, "V") == 1u; }},
      {"a value the command added", [&] { ASSERT_TRUE(RegCreateKeyPath(locked)); },
       [&] { ASSERT_TRUE(RegWriteDword(locked, "V", 2)); }, locked,
       [&] { return RegValueAbsent(locked, "V"); }},
      {"a key tree the command removed", [&] { ASSERT_TRUE(RegWriteDword(locked + "\\Sub", "V", 1)); },
       [&] { ASSERT_TRUE(RegRemoveKey(locked + "\\Sub")); }, locked,
       [&] { return RegReadDword(locked + "\\Sub", "V") == 1u; }},
      {"a key the command made", [&] { ASSERT_TRUE(RegCreateKeyPath(locked)); },
       [&] { ASSERT_TRUE(RegWriteDword(locked + "\\Made", "V", 2)); }, locked + "\\Made",
       [&] { return RegKeyAbsent(locked + "\\Made"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch scratch;
    DeleteFileAt(store.JournalFile());
    c.before();
    {
      RecordedCommand command(store, "test", c.what);
      c.command();
    }
    const JournalContents contents = Contents();
    ASSERT_EQ(contents.records.size(), 1u);
    ASSERT_EQ(contents.records[0].changes.size(), 1u);
    const JournalChange& change = contents.records[0].changes[0];
    {
      KeyAccessList readOnly(c.refusing, L"D:P(A;OICI;KR;;;WD)");
      ASSERT_TRUE(readOnly.applied());
      const UndoWalk walk =
          UndoRecords(store, contents, ForcedUndo(false), [](const UndoCheck&) { return UndoDecision::Apply; });
      EXPECT_EQ(walk.undone, 0);
      EXPECT_EQ(walk.failed, std::vector<std::string>{DescribePutBack(change) +
                                                      ": 未能写入 (Windows 错误 5) / could not be "
                                                      "written (Windows error 5)"});
      EXPECT_FALSE(c.asBefore());
    }
    EXPECT_NE(NextUndoTarget(Contents()).record, nullptr);  // not marked undone
    UndoEverything();
    EXPECT_TRUE(c.asBefore());
  }
}

// A command that leaves every place as it found it (the same type and
// bytes, a removal of what is absent) files nothing: nothing to undo, no open
// record, no kept copy, and no restore point waited for when it only wrote
// values as they were. One that changed something files only what it
// changed, and what shares a place with that; undo then leaves the state as
// it was before.
TEST_F(JournalTest, ACommandThatChangesNothingFilesNothing) {
  const std::string file = folder + "_same.txt";
  const std::string tree = kScratch + "\\Tree";
  struct Case {
    const char* what;
    std::function<void()> command;
    std::size_t changesFiled;  // 0: no record at all
    bool pointMade;
  };
  const Case cases[] = {
      {"a value written as it is", [] { ASSERT_TRUE(RegWriteDword(kScratch, "A", 1)); }, 0, false},
      {"an absent value removed", [] { EXPECT_TRUE(RegRemoveValue(kScratch, "Absent").NotFound()); }, 0, false},
      {"a value changed and changed back",
       [] {
         ASSERT_TRUE(RegWriteDword(kScratch, "A", 2));
         ASSERT_TRUE(RegWriteDword(kScratch, "A", 1));
       },
       0, true},
      {"a key made and removed again",
       [] {
         ASSERT_TRUE(RegWriteDword(kScratch + "\\New\\Deeper", "V", 1));
         ASSERT_TRUE(RegRemoveKey(kScratch + "\\New"));
       },
       0, true},
      {"a file replaced by its own bytes", [&] { ASSERT_TRUE(WriteFileReplacing(file, "same", 4)); }, 0, true},
      {"a tool that wrote nothing", [] { ASSERT_TRUE(NoteKeyChange(kScratch + "\\Tool")); }, 0, true},
      {"one value changed, one written as it is",
       [] {
         ASSERT_TRUE(RegWriteDword(kScratch, "A", 1));
         ASSERT_TRUE(RegWriteDword(kScratch, "B", 2));
       },
       1, true},
      // The value ends as it began, but the tree holding it does not: undo
      // puts the tree back as the removal found it (the value at 2), then
      // the value.
      {"a value as it was, inside a tree that is not",
       [&] {
         ASSERT_TRUE(RegWriteDword(tree, "V", 2));
         ASSERT_TRUE(RegRemoveKey(tree));
         ASSERT_TRUE(RegWriteDword(tree, "V", 1));
       },
       2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch scratch;
    ASSERT_TRUE(RegWriteDword(kScratch, "A", 1));
    ASSERT_TRUE(RegWriteDword(kScratch, "B", 1));
    ASSERT_TRUE(RegWriteDword(kScratch + "\\Tool", "T", 1));
    ASSERT_TRUE(RegWriteDword(tree, "V", 1));
    ASSERT_TRUE(RegWriteDword(tree, "W", 1));
    DeleteFileAt(file);
    ASSERT_TRUE(AppendToFile(file, "same"));
    DeleteFileAt(store.JournalFile());
    const StateMap before = RegistryState({kScratch});
    bool pointMade = false;
    {
      RecordedCommand command(store, "test", c.what);
      ASSERT_TRUE(command.Ready()) << command.Problem();
      command.BeforeFirstChange([&] {
        pointMade = true;
        return std::string("made");
      });
      c.command();
      EXPECT_EQ(command.Changed(), c.changesFiled > 0);
    }
    EXPECT_EQ(pointMade, c.pointMade);
    EXPECT_FALSE(FileExists(store.OpenCommandFile()));
    const JournalContents contents = Contents();
    if (c.changesFiled == 0) {
      EXPECT_TRUE(contents.records.empty());
      EXPECT_TRUE(ListFolderFiles(store.BackupFolder()).empty());
    } else {
      ASSERT_EQ(contents.records.size(), 1u);
      EXPECT_EQ(contents.records[0].changes.size(), c.changesFiled);
      UndoEverything();
    }
    EXPECT_EQ(StateDifference(before, RegistryState({kScratch})), "");
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(file, bytes), FileFound::Found);
    EXPECT_EQ(bytes, "same");
  }
  DeleteFileAt(file);
}

// One command taken back by its number waits for every newer command not
// undone that changed one of its places: the same value, a key at, above or
// below it, the same file. Another place, even a near name, does not stand in
// the way, nor does a newer command undone already. Refused, nothing of it
// changes; taken back, the newer command's places stay as they are.
TEST_F(JournalTest, OneCommandWaitsForNewerOnesOnItsPlaces) {
  const std::string sub = kScratch + "\\Sub";
  const std::string file = folder + "_place.txt";
  const std::string other = folder + "_other.txt";
  struct Case {
    const char* what;
    std::function<void()> older, newer;
    bool undoNewerFirst;
    bool refused;
  };
  const auto writeV = [&](std::uint32_t n) { return [&, n] { ASSERT_TRUE(RegWriteDword(sub, "V", n)); }; };
  const auto replace = [](const std::string& path, const char* bytes) {
    return [path, bytes] { ASSERT_TRUE(WriteFileReplacing(path, bytes, 3)); };
  };
  const Case cases[] = {
      {"the same value", writeV(2), writeV(3), false, true},
      {"another value of the key", writeV(2), [&] { ASSERT_TRUE(RegWriteDword(sub, "W", 2)); }, false, false},
      {"a key above", writeV(2), [&] { ASSERT_TRUE(RegRemoveKey(sub)); }, false, true},
      {"a key below, made again", [&] { ASSERT_TRUE(RegRemoveKey(sub)); }, writeV(3), false, true},
      {"a key of a near name", writeV(2), [&] { ASSERT_TRUE(RegWriteDword(sub + "Other", "V", 2)); }, false, false},
      {"the same file", replace(file, "two"), [&] { ASSERT_TRUE(DeleteFileAt(file)); }, false, true},
      {"another file", replace(file, "two"), replace(other, "two"), false, false},
      {"the same value, the newer undone first", writeV(2), writeV(3), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch scratch;
    DeleteFileAt(store.JournalFile());
    ASSERT_TRUE(RegWriteDword(sub, "V", 1));
    for (const std::string& path : {file, other}) {
      DeleteFileAt(path);
      ASSERT_TRUE(AppendToFile(path, "one"));
    }
    const StateMap original = RegistryState({kScratch});
    const StateMap files = FolderState({ParentFolder(file)});
    {
      RecordedCommand command(store, "test", "older");
      c.older();
    }
    {
      RecordedCommand command(store, "test", "newer");
      c.newer();
    }
    const JournalContents both = Contents();
    ASSERT_EQ(both.records.size(), 2u);
    const long long older = both.records[0].id, newer = both.records[1].id;
    const auto apply = [](const UndoCheck&) { return UndoDecision::Apply; };
    if (c.undoNewerFirst) {
      ASSERT_EQ(UndoRecords(store, both, ForcedUndo(false), apply).undone, 1);
    }
    const StateMap registryBefore = RegistryState({kScratch});
    const StateMap filesBefore = FolderState({ParentFolder(file)});
    UndoRequest request;
    request.id = older;
    request.force = true;  // it never passes a newer command
    const UndoWalk walk = UndoRecords(store, Contents(), request, apply);
    EXPECT_EQ(walk.undone, c.refused ? 0 : 1);
    EXPECT_EQ(Contents().IsUndone(older), !c.refused);
    EXPECT_EQ(Contents().IsUndone(newer), c.undoNewerFirst);
    if (c.refused) {
      ASSERT_FALSE(walk.refused.empty());
      EXPECT_NE(walk.refused[0].find("a newer change, #" + std::to_string(newer) + ", changed this place too"),
                std::string::npos)
          << walk.refused[0];
      EXPECT_EQ(StateDifference(registryBefore, RegistryState({kScratch})), "");
      EXPECT_EQ(StateDifference(filesBefore, FolderState({ParentFolder(file)})), "");
    } else {
      EXPECT_TRUE(walk.refused.empty()) << walk.refused[0];
      UndoEverything();  // the newer one, where it is still open
      EXPECT_EQ(StateDifference(original, RegistryState({kScratch})), "");
      EXPECT_EQ(StateDifference(files, FolderState({ParentFolder(file)})), "");
    }
  }
  DeleteFileAt(file);
  DeleteFileAt(other);
}

// When the journal cannot be kept, the changes are refused, truthfully.
TEST_F(JournalTest, WithoutAJournalNothingIsChanged) {
  Scratch scratch;
  ASSERT_TRUE(RegWriteDword(kScratch, "Value", 1));
  ASSERT_TRUE(AppendToFile(folder + "_file", "a file where the folder should be"));
  JournalStore blocked(folder + "_file\\journal");
  {
    RecordedCommand command(blocked, "test", "refused");
    EXPECT_FALSE(command.Ready());
    EXPECT_NE(command.Problem(), "");
    // Every kind of change says so itself: not recorded, rather than some
    // Windows error.
    const std::string file = folder + "_file";
    const struct {
      const char* what;
      std::function<CallResult()> change;
    } changes[] = {
        {"value write", [] { return RegWriteDword(kScratch, "Value", 2); }},
        {"write into an existing key",
         [] { return RegWriteDwordInExistingKey(kScratch, "Value", 2); }},
        {"value removal", [] { return RegRemoveValue(kScratch, "Value"); }},
        {"key removal", [] { return RegRemoveKey(kScratch); }},
        {"file replacement", [&] { return WriteFileReplacing(file, "x", 1); }},
        {"file copy", [&] { return CopyFileTo(file, file + "_copy", false); }},
        {"file deletion", [&] { return DeleteFileAt(file); }},
        {"folder creation", [&] { return CreateFolder(folder + "_made"); }},
    };
    for (const auto& c : changes) EXPECT_EQ(c.change(), CallResult::NotRecorded()) << c.what;
    const ActionError error =
        RunAction(cat::Dword(kScratch, "Value", 3), DetectSystemFacts(), NeverCancelled());
    EXPECT_EQ(error.cause, ActionError::Cause::NotRecorded);
    EXPECT_EQ(DescribeActionError(error), "not recorded in the journal, so not made");
  }
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);
  std::string kept;
  EXPECT_EQ(ReadWholeFile(folder + "_file", kept), FileFound::Found);
  EXPECT_EQ(kept, "a file where the folder should be");
  EXPECT_FALSE(FileExists(folder + "_file_copy"));
  EXPECT_FALSE(FolderExists(folder + "_made"));
  DeleteFileAt(folder + "_file");
}

// One program records at a time: a second waits for the first, and when the
// wait ends first it changes nothing.
TEST_F(JournalTest, ASecondProgramWaitsForTheFirst) {
  Scratch scratch;
  ASSERT_TRUE(RegWriteDword(kScratch, "Value", 1));
  JournalStore impatient(folder, 300);
  RecordedCommand first(store, "test", "first");
  ASSERT_TRUE(first.Ready()) << first.Problem();
  {
    RecordedCommand second(impatient, "test", "second");
    EXPECT_FALSE(second.Ready());
    EXPECT_NE(second.Problem().find("another Tavik program is changing the system"), std::string::npos)
        << second.Problem();
    EXPECT_FALSE(RegWriteDword(kScratch, "Value", 2));
  }
  EXPECT_TRUE(first.Close());
  RecordedCommand third(impatient, "test", "third");
  EXPECT_TRUE(third.Ready()) << third.Problem();
  EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);
}

// A command that never ended left its record open; the next command files
// it, marked as interrupted, and it can be undone like any other. One stopped
// after its record was filed and before the open record went is not filed
// twice: the next command only removes the open record.
TEST_F(JournalTest, AnOpenRecordIsFiledByTheNextCommandOnce) {
  for (const bool filedBeforeTheStop : {false, true}) {
    SCOPED_TRACE(filedBeforeTheStop ? "filed, then stopped" : "stopped before filing");
    Scratch scratch;
    ASSERT_TRUE(RegWriteDword(kScratch, "Value", 1));
    DeleteFileAt(store.JournalFile());
    std::string open;
    {
      RecordedCommand command(store, "test", "interrupted");
      ASSERT_TRUE(RegWriteDword(kScratch, "Value", 2));
      ASSERT_EQ(ReadWholeFile(store.OpenCommandFile(), open), FileFound::Found);
    }
    // As if the program had been stopped before the command ended.
    if (!filedBeforeTheStop) {
      ASSERT_TRUE(DeleteFileAt(store.JournalFile()));
    }
    ASSERT_TRUE(AppendToFile(store.OpenCommandFile(), open));
    std::string problem;
    HeldFile lock;
    ASSERT_TRUE(store.Prepare(lock, problem)) << problem;
    lock.Release();
    EXPECT_FALSE(FileExists(store.OpenCommandFile()));
    const JournalContents contents = Contents();
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].interrupted, !filedBeforeTheStop);
    UndoEverything();
    EXPECT_EQ(RegReadDword(kScratch, "Value"), 1u);
  }
}

// Administrators and the system only: owner Administrators, an access list
// of its own with nobody else on it.
// Wine keeps no owner or access list of a file (it maps them to Unix
// modes), so there the test can only show that the folder was prepared.
TEST_F(JournalTest, TheJournalFolderIsForAdministratorsOnly) {
  std::string problem;
  HeldFile lock;
  ASSERT_TRUE(store.Prepare(lock, problem)) << problem;
  if (RunningUnderWine()) GTEST_SKIP() << "Wine keeps no file owners or access lists";
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  std::wstring path(folder.begin(), folder.end());
  ASSERT_EQ(GetNamedSecurityInfoW(&path[0], SE_FILE_OBJECT,
                                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                  nullptr, &dacl, nullptr, &sd),
            static_cast<DWORD>(ERROR_SUCCESS));
  BYTE admins[SECURITY_MAX_SID_SIZE], system[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof admins;
  ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &size));
  size = sizeof system;
  ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &size));
  EXPECT_TRUE(EqualSid(owner, admins));
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(sd, &control, &revision));
  EXPECT_TRUE(control & SE_DACL_PROTECTED);
  ASSERT_NE(dacl, nullptr);
  EXPECT_EQ(dacl->AceCount, 2);
  for (WORD i = 0; i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, i, reinterpret_cast<void**>(&ace)));
    const PSID sid = &ace->SidStart;
    EXPECT_TRUE(EqualSid(sid, admins) || EqualSid(sid, system)) << i;
  }
  LocalFree(sd);
}
