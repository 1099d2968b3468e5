// The row buttons' edge cases: bitness and edition branches, the hidden key
// removal on 64-bit Windows, the Wow6432Node copies, and the caption protocol
// with its failure rule.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "catalogue/actions_support.h"
#include "catalogue/catalogue_keys.h"
#include "catalogue/catalogue_lookup.h"
#include "catalogue/registry_actions.h"
#include "support/key_access_list.h"
#include "support/recording_host.h"
#include "support/registry_links.h"
#include "sysaccess/edition.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

using namespace cat;


// Fills in only the edition name and the bitness, the two facts these tests vary, so each case can
// pose as any system whatever the machine it runs on; every other field keeps its default.
SystemFacts Facts(const std::string& edition, bool is64Bit) {
  SystemFacts f;
  f.editionName = edition;
  f.is64BitWindows = is64Bit;
  return f;
}

// Every tick-box name here is looked up through VistaItem, including the passes that pose as an
// XP-family edition.
const TweakItem& Item(const std::string& tickBox) { return VistaItem(tickBox); }

// The buffer is zeroed first, so a failed call or a path that does not fit gives an empty string
// rather than leftover bytes.
std::wstring CurrentFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, buffer);
  return buffer;
}

// RunAndWait leaves the process in the root of the Windows drive, so a
// different current folder before the click tells whether a command ran.
bool CommandRanDuring(const std::function<void()>& work) {
  // The marker is system32 under the Windows folder: a real folder that is not the root of the
  // Windows drive, so a command that moves the process there changes the result.
  const std::wstring marker = Wide(WindowsFolder() + "\\system32");
  // Setting the folder before the work keeps a folder left behind by an earlier command in the
  // same process from counting as a run.
  SetCurrentDirectoryW(marker.c_str());
  work();
  // Any change of folder during the work counts as a run, not only a move to the drive root.
  const bool ran = CurrentFolder() != marker;
  return ran;
}

// A key tree is removed by this program itself on both bitnesses: no command
// runs, whose walk would follow a registry link planted in the tree.
TEST(ActionsEdge, CloseFdllRemovesTheTreeDirectlyOnBothBitnesses) {
  // Both bitnesses run in one process, each with a fresh sandbox, so the facts passed in are the
  // only difference between the passes.
  for (bool is64 : {true, false}) {
    SCOPED_TRACE(is64 ? "64-bit" : "32-bit");
    RegistrySandbox box;
    // The item's targets start absent, so the "1" checked below can only come from openfdll.
    ClearTargets(Item("c4"), box);
    // The open creates the tree the close must remove; without it the close would succeed on an
    // absent key, which is also Success, and prove nothing.
    ASSERT_EQ(RunRegistryButtonActions("openfdll", Facts("Windows7", is64)), ActionOutcome::Success);
    std::string text;
    // The empty value name reads the key's default value.
    RegReadString(kAlwaysUnload, "", text);
    EXPECT_EQ(text, "1");
    // Starts as UnknownButton, so a lambda that never reached the call fails the Success check.
    ActionOutcome outcome = ActionOutcome::UnknownButton;
    const bool ran = CommandRanDuring(
        [&] { outcome = RunRegistryButtonActions("closefdll", Facts("Windows7", is64)); });
    EXPECT_EQ(outcome, ActionOutcome::Success);
    // False means the folder stayed at the marker, so no command went through RunAndWait while the
    // tree was removed.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(RegKeyExists(kAlwaysUnload));
  }
}

TEST(ActionsEdge, TreeRemovalHandlesSpacesStarsAndChineseNames) {
  // One name has a space and a Chinese segment, the other sits under the "*" class key: names a
  // command line would have to quote or could read as a pattern.
  const std::string keys[] = {
      R"(HKEY_CURRENT_USER\Software\TavikActionTest\with space\上帝模式)",
      R"(HKEY_CLASSES_ROOT\*\shell\TavikActionTest)",
  };
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    RegistrySandbox box;
    // Writing under "\sub" creates the key and a child, so the removal must take a whole tree, not
    // one empty key.
    box.Dword(key + "\\sub", "x", 1);
    ASSERT_TRUE(RegKeyExists(key));
    EXPECT_EQ(RunAction(KeyTreeRemoved(key), Facts("Windows7", true), NeverCancelled()).cause,
              ActionError::Cause::None);
    EXPECT_FALSE(RegKeyExists(key));
  }
  // Removes the shared parent of the test keys once every pass is done.
  RegRemoveKey(R"(HKEY_CURRENT_USER\Software\TavikActionTest)");
}

// A registry link that the user's account put inside a tree the item removes
// (its own keys, or its classes merged into HKEY_CLASSES_ROOT) goes as the
// link: what it leads to in HKEY_LOCAL_MACHINE stays whole.
TEST(ActionsEdge, ATreeRemovalNeverFollowsALinkInside) {
  // The link planted below names this same key in the kernel's \Registry\Machine form.
  const std::string victim = R"(HKEY_LOCAL_MACHINE\Software\TavikActionVictim)";
  const std::string trees[] = {
      R"(HKEY_CURRENT_USER\Software\TavikActionTest\HashTab)",
      R"(HKEY_CURRENT_USER\Software\Classes\TavikActionTest\shell\x)",
  };
  for (const std::string& tree : trees) {
    // Each tree is tried with both the single-key removal and the tree removal, four runs in all,
    // each in its own sandbox.
    for (const Action& removal : {KeyRemoved(tree), KeyTreeRemoved(tree)}) {
      SCOPED_TRACE(tree);
      RegistrySandbox box;
      // The victim's value 2 is written first; it is what must survive every removal.
      box.Dword(victim + "\\Sub", "W", 2);
      box.Dword(tree, "x", 1);
      // The "evil" child is a link to the victim; a removal that walked through it would delete
      // victim\Sub.
      ASSERT_TRUE(MakeRegistryLink(tree + "\\evil", L"\\Registry\\Machine\\Software\\TavikActionVictim"));
      // Real bitness is used because the link and the registry views belong to the machine itself.
      EXPECT_EQ(RunAction(removal, Facts("Windows7", Is64BitWindows()), NeverCancelled()).cause,
                ActionError::Cause::None);
      EXPECT_FALSE(RegKeyExists(tree));
      // Reading 2 back proves nothing reached through the link was touched.
      EXPECT_EQ(RegReadDword(victim + "\\Sub", "W"), 2u);
    }
  }
  RegRemoveKey(R"(HKEY_CURRENT_USER\Software\TavikActionTest)");
  RegRemoveKey(R"(HKEY_CURRENT_USER\Software\Classes\TavikActionTest)");
  RegRemoveKey(victim);
}

TEST(ActionsEdge, AutoRestartShellGoesUnderWow6432NodeOnlyOn64Bit) {
  for (bool is64 : {true, false}) {
    SCOPED_TRACE(is64 ? "64-bit" : "32-bit");
    RegistrySandbox box;
    // Both copies are removed first, so whatever exists afterwards was written by the button.
    box.RemoveValue(kWinlogon, "AutoRestartShell");
    box.RemoveValue(kWinlogonWow, "AutoRestartShell");
    ASSERT_EQ(RunRegistryButtonActions("zdgxino", Facts("Windows7", is64)), ActionOutcome::Success);
    // On 64-bit the value lands only under Wow6432Node, on 32-bit only in the plain key; the two
    // checks are exact complements.
    EXPECT_EQ(RegValueExists(kWinlogonWow, "AutoRestartShell"), is64);
    EXPECT_EQ(RegValueExists(kWinlogon, "AutoRestartShell"), !is64);
    ASSERT_EQ(RunRegistryButtonActions("zdgxinc", Facts("Windows7", is64)), ActionOutcome::Success);
    // The close writes 0 into the copy the open created and leaves the other copy absent.
    EXPECT_EQ(RegReadDword(is64 ? kWinlogonWow : kWinlogon, "AutoRestartShell"), 0u);
    EXPECT_EQ(RegValueExists(is64 ? kWinlogon : kWinlogonWow, "AutoRestartShell"), false);
  }
}

TEST(ActionsEdge, CloseKjfsWritesTheFamilysShortcutPrefix) {
  struct Case {
    const char* edition;
    const char* link;
  } cases[] = {{"Windows7", "15000000"}, {"WinVista", "15000000"}, {"Windows8.1", "15000000"},
               {"WindowsXP", "18000000"}, {"WinServer2003", "18000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    RegistrySandbox box;
    ClearTargets(Item("c5"), box);
    // The open must put "00000000" into the default-user Link, so the close has something there to
    // remove.
    ASSERT_EQ(RunRegistryButtonActions("openkjfs", Facts(c.edition, false)), ActionOutcome::Success);
    std::string hex;
    RegReadBinaryHex(kExplorerDefault, "Link", hex);
    EXPECT_EQ(hex, "00000000");
    // The close writes the edition's value into the current user's Link and removes the
    // default-user copy.
    ASSERT_EQ(RunRegistryButtonActions("closekjfs", Facts(c.edition, false)), ActionOutcome::Success);
    RegReadBinaryHex(kExplorerHkcu, "Link", hex);
    EXPECT_EQ(hex, c.link);
    EXPECT_FALSE(RegValueExists(kExplorerDefault, "Link"));
  }
}

TEST(ActionsEdge, ZzkjfsWritesOneValueOnVistaAndThreeElsewhere) {
  const char* names[] = {"NoResolveTrack", "LinkResolveIgnoreLinkInfo", "NoResolveSearch"};
  for (const char* edition : {"Windows7", "WindowsXP"}) {
    SCOPED_TRACE(edition);
    // In this loop only Windows7 takes the one-value branch; WindowsXP gets all three.
    const bool vista = std::string(edition) == "Windows7";
    RegistrySandbox box;
    ClearTargets(Item("c32"), box);
    ASSERT_EQ(RunRegistryButtonActions("zzkjfso", Facts(edition, false)), ActionOutcome::Success);
    // The first name is written on both editions, the other two only off the Vista branch.
    EXPECT_TRUE(RegValueExists(kPoliciesExplorer, names[0]));
    EXPECT_EQ(RegValueExists(kPoliciesExplorer, names[1]), !vista);
    EXPECT_EQ(RegValueExists(kPoliciesExplorer, names[2]), !vista);
    ASSERT_EQ(RunRegistryButtonActions("zzkjfsc", Facts(edition, false)), ActionOutcome::Success);
    // The close removes all three names on both editions, even the two the Vista open never wrote.
    for (const char* n : names) EXPECT_FALSE(RegValueExists(kPoliciesExplorer, n)) << n;
  }
}

TEST(ActionsEdge, IetenoWritesTheWowCopiesOnlyWhereWow6432NodeExists) {
  for (bool withWow : {false, true}) {
    SCOPED_TRACE(withWow ? "with Wow6432Node" : "without Wow6432Node");
    RegistrySandbox box;
    // The key is created or removed inside the sandbox, so one machine can test both branches.
    if (withWow) {
      box.CreateKey(kWow);
    } else {
      // A pass is skipped only when the key exists on 64-bit Windows; on 32-bit an existing key is
      // removed and the pass still runs.
      if (RegKeyExists(kWow) && Is64BitWindows()) {
        // A 64-bit system always has it; the 32-bit prefix covers this case.
        continue;
      }
      box.RemoveKey(kWow);
    }
    ClearTargets(Item("c62"), box);
    // The facts carry the real bitness, so only the key's presence decides whether the Wow copies
    // appear.
    ASSERT_EQ(RunRegistryButtonActions("ieteno", Facts("Windows7", Is64BitWindows())),
              ActionOutcome::Success);
    // The plain values are written with 10 whether or not Wow6432Node exists.
    EXPECT_EQ(RegReadDword(kInternetSettings, "MaxConnectionsPer1_0Server"), 10u);
    EXPECT_EQ(RegReadDword(kPerServer, "iexplore.exe"), 10u);
    // All three Wow copies follow withWow exactly.
    EXPECT_EQ(RegValueExists(kInternetSettingsWow, "MaxConnectionsPerServer"), withWow);
    EXPECT_EQ(RegValueExists(kPerServerWow, "iexplore.exe"), withWow);
    EXPECT_EQ(RegValueExists(kPer10ServerWow, "iexplore.exe"), withWow);
    ASSERT_EQ(RunRegistryButtonActions("ietenc", Facts("Windows7", Is64BitWindows())),
              ActionOutcome::Success);
    // The revert removes the plain values only.
    EXPECT_FALSE(RegValueExists(kInternetSettings, "MaxConnectionsPer1_0Server"));
    EXPECT_FALSE(RegValueExists(kPerServer, "iexplore.exe"));
    // The revert leaves the 32-bit browser's copies as they are.
    EXPECT_EQ(RegValueExists(kInternetSettingsWow, "MaxConnectionsPerServer"), withWow);
  }
}

TEST(ActionsEdge, UsbAutoRunUnderBothControlSets) {
  RegistrySandbox box;
  ClearTargets(Item("c2"), box);
  // One button writes AutoRun 1 under both control sets; its partner removes it from both.
  ASSERT_EQ(RunRegistryButtonActions("usbautdk", Facts("Windows7", false)), ActionOutcome::Success);
  EXPECT_EQ(RegReadDword(kUsbStor, "AutoRun"), 1u);
  EXPECT_EQ(RegReadDword(kUsbStor001, "AutoRun"), 1u);
  ASSERT_EQ(RunRegistryButtonActions("usbautogb", Facts("Windows7", false)), ActionOutcome::Success);
  EXPECT_FALSE(RegValueExists(kUsbStor, "AutoRun"));
  EXPECT_FALSE(RegValueExists(kUsbStor001, "AutoRun"));
}

// ---- row buttons by item id -------------------------------------------------

TEST(ActionsEdge, AnItemsRowButtonRunsItsListByTheItemsId) {
  RegistrySandbox box;
  ClearTargets(Item("c1"), box);
  const SystemFacts facts = Facts("Windows7", Is64BitWindows());
  // False runs the optimising list; the evaluation then reads Optimised, and true runs the revert,
  // after which it reads NotOptimised.
  EXPECT_TRUE(RunRegistryItem("c1", false, facts, NeverCancelled()));
  // The same value the XP window test expects after one-click optimise.
  EXPECT_EQ(RegReadDword(kPoliciesExplorer, "NoDriveTypeAutoRun"), 221u);
  EXPECT_EQ(EvaluateTweakItem(Item("c1"), facts), TweakState::Optimised);
  EXPECT_TRUE(RunRegistryItem("c1", true, facts, NeverCancelled()));
  EXPECT_EQ(EvaluateTweakItem(Item("c1"), facts), TweakState::NotOptimised);
}

TEST(ActionsEdge, RemovingWhatIsAlreadyAbsentIsStillSuccess) {
  RegistrySandbox box;
  // Targets are cleared once, before the loop, so all four runs (two buttons, two bitnesses)
  // remove things already absent.
  ClearTargets(Item("c4"), box);
  ClearTargets(Item("c13"), box);
  for (bool is64 : {true, false}) {
    EXPECT_EQ(RunRegistryButtonActions("closefdll", Facts("Windows7", is64)), ActionOutcome::Success);
    EXPECT_EQ(RunRegistryButtonActions("closecpsu", Facts("Windows7", is64)), ActionOutcome::Success);
  }
}

TEST(ActionsEdge, UnknownNamesDoNothing) {
  // Ids and names are compared with letter case.
  EXPECT_FALSE(RunRegistryItem("C1", false, Facts("Windows7", false), NeverCancelled()));
  // An empty id is refused like a miscased one.
  EXPECT_FALSE(RunRegistryItem("", false, Facts("Windows7", false), NeverCancelled()));
  // A miscased button name yields UnknownButton, neither Success nor a failure.
  EXPECT_EQ(RunRegistryButtonActions("OpenCpsuo", Facts("Windows7", false)),
            ActionOutcome::UnknownButton);
}

TEST(ActionsEdge, AFailedActionMarksTheListFailedButTheRestStillRuns) {
  const std::string key = R"(HKEY_CURRENT_USER\Software\TavikActionTest)";
  RegistrySandbox box;
  box.RemoveKey(key);
  // HKEY_DYN_DATA does not exist on NT systems, so the write is refused.
  const ActionList list = {Dword(R"(HKEY_DYN_DATA\TavikActionTest)", "x", 1),
                           Payload("icos", "nosuchname", "\\tavik_action_test.ico"),
                           Dword(key, "after", 7)};
  // CompletedWithFailure records the failures yet attempts every action; the third write landing
  // proves the list went on.
  EXPECT_EQ(RunActionList(list, Facts("Windows7", false), NeverCancelled()),
            ListResult::CompletedWithFailure);
  EXPECT_EQ(RegReadDword(key, "after"), 7u);
  // The failed payload leaves no file behind.
  EXPECT_FALSE(FileExists(WindowsFolder() + "\\tavik_action_test.ico"));
}

// An extraction that must succeed, or a checked tool (a registration), that
// fails stops the list: the settings after it would make the next scan take
// the item for done.
TEST(ActionsEdge, AStepThatMustSucceedStopsTheList) {
  const std::string key = R"(HKEY_CURRENT_USER\Software\TavikActionTest)";
  // A must-succeed payload with a missing resource, a checked tool that cannot start, and a
  // checked tool that exits 5: each must stop the list.
  const Action stoppers[] = {
      PayloadOrStop("icos", "nosuchname", "\\tavik_action_test.ico"),
      SystemTool("tavik-no-such-tool.exe", "/s", "\\tavik_tool_test.dll", ExitCode::Checked),
      SystemTool("cmd.exe", "/D /c exit 5 &", "\\tavik_tool_test.dll", ExitCode::Checked),
  };
  for (const Action& stopper : stoppers) {
    RegistrySandbox box;
    box.RemoveKey(key);
    EXPECT_EQ(RunActionList({stopper, Dword(key, "after", 7)}, Facts("Windows7", Is64BitWindows()),
                            NeverCancelled()),
              ListResult::Stopped)
        << stopper.toolName << stopper.resourceName;
    // The key still absent proves the write after the stopper never ran.
    EXPECT_FALSE(RegKeyExists(key));
  }
}

TEST(ActionsEdge, AFailedActionKeepsItsCauseUpToTheListResult) {
  const std::string key = R"(HKEY_CURRENT_USER\Software\TavikActionTest)";
  struct Case {
    const char* label;
    ActionList list;
    int failedAction;
    ActionError::Cause cause;
    const char* described;
    ListResult::Status status;
  } cases[] = {
      // A key name longer than the registry allows: the system refuses the write.
      {"refused write", {Dword(key, "before", 1), Dword(key + "\\" + std::string(300, 'x'), "x", 1)},
       1, ActionError::Cause::WindowsError, "Windows error ", ListResult::CompletedWithFailure},
      {"unknown root", {Dword(R"(HKEY_NO_SUCH_ROOT\TavikActionTest)", "x", 1)},
       0, ActionError::Cause::Failed, "failed", ListResult::CompletedWithFailure},
      {"missing resource", {Payload("icos", "nosuchname", "\\tavik_action_test.ico"), Dword(key, "after", 1)},
       0, ActionError::Cause::WindowsError, "Windows error ", ListResult::CompletedWithFailure},
      // What follows a checked tool describes what it set up: the list stops.
      {"tool that fails",
       {SystemTool("regsvr32.exe", "/s", "\\tavik_no_such_library.dll", ExitCode::Checked),
        Dword(key, "after", 1)},
       0, ActionError::Cause::ExitCode, "exit code ", ListResult::Stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RegistrySandbox box;
    box.RemoveKey(key);
    const ListResult result =
        RunActionList(c.list, Facts("Windows7", Is64BitWindows()), NeverCancelled());
    EXPECT_EQ(result, c.status);
    // Indexes count from 0: in "refused write" the first write succeeds, so the failure sits at 1.
    EXPECT_EQ(result.failedAction, c.failedAction);
    EXPECT_EQ(result.cause.cause, c.cause);
    // Every cause except Failed carries a nonzero code; an unknown root has none.
    EXPECT_EQ(result.cause.code != 0, c.cause != ActionError::Cause::Failed);
    // rfind with position 0 is a starts-with test, so the number after the prefix may be anything.
    EXPECT_EQ(DescribeActionError(result.cause).rfind(c.described, 0), 0u)
        << DescribeActionError(result.cause);
  }
}

TEST(ActionsEdge, ConditionsFollowTheFactsNotTheRunningSystem) {
  const std::string nowhere = R"(HKEY_LOCAL_MACHINE\SOFTWARE\TavikNoSuchKey)";
  struct Case {
    Action action;
    SystemFacts facts;
    bool runs;
  } cases[] = {
      {On64Bit(Dword(nowhere, "x", 1)), Facts("Windows7", true), true},
      {On64Bit(Dword(nowhere, "x", 1)), Facts("Windows7", false), false},
      {On32Bit(Dword(nowhere, "x", 1)), Facts("Windows7", false), true},
      {On32Bit(Dword(nowhere, "x", 1)), Facts("Windows7", true), false},
      {OnVistaFamily(Dword(nowhere, "x", 1)), Facts("WinServer8.1", false), true},
      {OnVistaFamily(Dword(nowhere, "x", 1)), Facts("WinServer2003R2", false), false},
      {OnOtherEditions(Dword(nowhere, "x", 1)), Facts("WindowsXP", false), true},
      {OnOtherEditions(Dword(nowhere, "x", 1)), Facts("Windows8.1", false), false},
      {IfKeyExists(R"(HKEY_LOCAL_MACHINE\SOFTWARE)", Dword(nowhere, "x", 1)), Facts("Windows7", false), true},
      {IfKeyExists(nowhere, Dword(nowhere, "x", 1)), Facts("Windows7", false), false},
      // The scan's own words say when an action runs.
      {When(EditionIn({"WinServer2008", "WinServer2008R2"}), Dword(nowhere, "x", 1)),
       Facts("WinServer2008R2", false), true},
      {When(EditionIn({"WinServer2008", "WinServer2008R2"}), Dword(nowhere, "x", 1)),
       Facts("WinServer2012", false), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facts.editionName + (c.facts.is64BitWindows ? " 64-bit" : " 32-bit"));
    // Only the action's condition is evaluated and nothing is written, so the "nowhere" key is
    // never created; IfKeyExists alone consults the real registry.
    EXPECT_EQ(EvaluateTweakTest(c.action.when, c.facts), c.runs);
  }
}

// A tool's verdict counts only when it ran to its end: one that cannot start
// fails the action even where the exit code is not looked at.
TEST(ActionsEdge, SystemToolsFailWhenTheyCannotStartOrReportAFailure) {
  struct Case {
    const char* tool;
    const char* arguments;
    ExitCode exitCode;
    bool reached;
  } cases[] = {
      {"tavik-no-such-tool.exe", "/s", ExitCode::Checked, false},
      {"tavik-no-such-tool.exe", "/U /s", ExitCode::Ignored, false},
      {"cmd.exe", "/D /c exit 3 &", ExitCode::Checked, false},
      {"cmd.exe", "/D /c exit 3 &", ExitCode::Ignored, true},
      {"cmd.exe", "/D /c exit 0 &", ExitCode::Checked, true},
  };
  for (const auto& c : cases) {
    const Action tool = SystemTool(c.tool, c.arguments, "\\tavik_tool_test.dll", c.exitCode);
    const ActionError error =
        RunAction(tool, Facts("Windows7", Is64BitWindows()), NeverCancelled());
    // A missing tool fails even with Ignored, while exit 3 fails only when Checked.
    EXPECT_EQ(error.cause == ActionError::Cause::None, c.reached) << c.tool << " " << c.arguments;
    // A tool that cannot be found always reports CouldNotStart, whichever exit-code mode it has.
    if (std::string(c.tool) == "tavik-no-such-tool.exe")
      EXPECT_EQ(error.cause, ActionError::Cause::CouldNotStart);
  }
}

// A removal the key refuses is a failure, never "already gone", whether the
// key can still be read or not.
TEST(ActionsEdge, RemovalsRefusedByTheKeysAccessListFail) {
  const std::string key = R"(HKEY_CURRENT_USER\Software\TavikActionTest\Protected)";
  RegistrySandbox box;
  box.RemoveKey(R"(HKEY_CURRENT_USER\Software\TavikActionTest)");
  // Two access lists: with the first the key can still be read, with the second it cannot.
  for (const wchar_t* sddl : {L"D:P(A;OICI;KR;;;WD)", L"D:P"}) {
    SCOPED_TRACE(std::string(sddl, sddl + wcslen(sddl)));
    // The value is rewritten each pass, before the refusing list is applied.
    ASSERT_TRUE(RegWriteDword(key, "v", 1));
    {
      // It lives only inside this block, so the read after the block happens once it is gone.
      KeyAccessList refusing(key, sddl);
      ASSERT_TRUE(refusing.applied());
      // Each removal kind, value, key or tree, must report some cause other than None.
      for (const Action& removal : {Removed(key, "v"), KeyRemoved(key), KeyTreeRemoved(key)}) {
        EXPECT_NE(RunAction(removal, Facts("Windows7", Is64BitWindows()), NeverCancelled()).cause,
                  ActionError::Cause::None);
      }
      // Inside a list the same refusal gives CompletedWithFailure, not Success.
      EXPECT_EQ(
          RunActionList({Removed(key, "v")}, Facts("Windows7", Is64BitWindows()), NeverCancelled()),
          ListResult::CompletedWithFailure);
    }
    EXPECT_EQ(RegReadDword(key, "v"), 1u);  // still there
  }
}

// A write or removal the key refuses reports the system's own reason for it,
// whatever fails after it in the list.
TEST(ActionsEdge, ARefusalReportsItsOwnWindowsError) {
  const std::string key = R"(HKEY_CURRENT_USER\Software\TavikActionTest\ReadOnly)";
  RegistrySandbox box;
  box.RemoveKey(R"(HKEY_CURRENT_USER\Software\TavikActionTest)");
  ASSERT_TRUE(RegWriteDword(key, "v", 1));
  KeyAccessList readOnly(key, L"D:P(A;OICI;KR;;;WD)");
  ASSERT_TRUE(readOnly.applied());
  const SystemFacts facts = Facts("Windows7", Is64BitWindows());
  // Each refused action is followed by two more that fail their own ways, yet the result must keep
  // the first one.
  for (const Action& refused : {Dword(key, "v", 2), Removed(key, "v"), KeyRemoved(key)}) {
    // Then a resource that is not there and a root that is none, each failing its own way.
    const ListResult result =
        RunActionList({refused, Payload("icos", "nosuchname", "\\tavik_action_test.ico"),
                       Dword(R"(HKEY_NO_SUCH_ROOT\TavikActionTest)", "x", 1)},
                      facts, NeverCancelled());
    EXPECT_EQ(result, ListResult::CompletedWithFailure);
    // Index 0 and WindowsError show the later failures did not overwrite the first.
    EXPECT_EQ(result.failedAction, 0);
    EXPECT_EQ(result.cause.cause, ActionError::Cause::WindowsError);
    // The full text, code included, must match exactly here, not just its prefix.
    EXPECT_EQ(DescribeActionError(result.cause), "Windows error 5");
  }
  // The value is still 1 after all three refused actions.
  EXPECT_EQ(RegReadDword(key, "v"), 1u);
}

}  // namespace
