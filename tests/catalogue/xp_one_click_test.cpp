// One-click optimise of the ticked rows: only ticked items run, in row order,
// an item whose payload cannot be written ends the pass, and the completion
// note names what did not reach its end state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/page_scans.h"
#include "app/page_view.h"
#include "catalogue/actions_support.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/registry_scan.h"
#include "catalogue/scan_state_driver.h"
#include "catalogue/xp_support.h"
#include "core/desktop_start.h"
#include "support/recording_host.h"
#include "sysaccess/desktop_rights.h"

namespace {

// The key holding NoDriveTypeAutoRun, which the c1 row reads and writes.
const char kAutoPlay[] = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";

// Chooses the catalogue by the edition's family, so the XP and Windows 7 runs each compare their
// own items.
const TweakCatalogue& CatalogueOf(const SystemFacts& facts) {
  return FamilyOfEdition(facts.editionName) == EditionFamily::Xp ? XpCatalogue() : VistaCatalogue();
}

// States follow catalogue order, so before[i] and after[i] describe the same item.
std::vector<TweakState> States(const SystemFacts& facts) {
  std::vector<TweakState> states;
  for (const TweakItem& item : CatalogueOf(facts).items)
    states.push_back(EvaluateTweakItem(item, facts));
  return states;
}

// With an empty keep, every check box whose name is not empty is unticked.
void UntickAllBut(RecordingHost& host, const std::string& keep) {
  for (const std::string& name : host.ListControlNames(ResultList::Registry))
    if (host.IsCheckBox(name)) host.SetTicked(name, name == keep);
}

TEST(XpOneClick, OnlyTheTickedAutoplayItemChangesOnEitherFamily) {
  for (const char* edition : {"WindowsXP", "Windows7"}) {
    SCOPED_TRACE(edition);
    const SystemFacts facts = XpFacts(edition);
    RegistrySandbox box;
    // The value is seeded with 0x91 and is expected to become 221 after c1 runs.
    box.Dword(kAutoPlay, "NoDriveTypeAutoRun", 0x91);
    RecordingHost host;
    const PageScan shown = ShowRegistryScan(host, facts, FamilyOfEdition(edition));
    // The scan must tick c1 itself; only then is every other box cleared.
    ASSERT_TRUE(host.IsTicked("c1"));
    UntickAllBut(host, "c1");
    const std::vector<TweakState> before = States(facts);

    ASSERT_EQ(TickedIds(host, shown), (std::vector<std::string>{"c1"}));
    const OneClickReport report = OptimiseItems(TickedIds(host, shown), facts, NeverCancelled());
    EXPECT_TRUE(report.failedItems.empty());
    EXPECT_EQ(RegReadDword(kAutoPlay, "NoDriveTypeAutoRun"), 221u);
    const std::vector<TweakState> after = States(facts);
    // Apart from c1, which must now be optimised, each item keeps the state it had before the
    // pass.
    for (std::size_t i = 0; i < after.size(); ++i) {
      const std::string& name = CatalogueOf(facts).items[i].tickBoxName;
      EXPECT_EQ(after[i], name == "c1" ? TweakState::Optimised : before[i]) << name;
    }
  }
}

TEST(XpOneClick, NoTickedBoxChangesNothing) {
  const SystemFacts facts = XpFacts();
  RecordingHost host;
  const PageScan shown = ShowRegistryScan(host, facts, EditionFamily::Xp);
  UntickAllBut(host, "");
  const std::vector<TweakState> before = States(facts);
  EXPECT_TRUE(TickedIds(host, shown).empty());
  const OneClickReport report = OptimiseItems(TickedIds(host, shown), facts, NeverCancelled());
  EXPECT_EQ(States(facts), before);
  // With nothing failed or stopped, the note is the empty string.
  EXPECT_EQ(OneClickNote(report), "");
}

TEST(XpOneClick, DisabledButTickedBoxesCountOncePerBox) {
  const SystemFacts facts = XpFacts();
  RegistrySandbox box;
  box.Dword(kAutoPlay, "NoDriveTypeAutoRun", 0x91);
  RecordingHost host;
  // The row is built by hand rather than by a scan, so TickedIds sees exactly one box for c1 and
  // must report it once.
  ASSERT_TRUE(host.AddRowCheckBox(ResultList::Registry, "c1", 5, "x", 25, 300, 22, true, false));
  PageScan shown;
  ResultRow row;
  // The row's id and caption are both c1, which is the id TickedIds is expected to return.
  row.id = row.controls.caption = "c1";
  shown.rows.push_back(row);
  ASSERT_EQ(TickedIds(host, shown), (std::vector<std::string>{"c1"}));
  OptimiseItems(TickedIds(host, shown), facts, NeverCancelled());
  EXPECT_EQ(RegReadDword(kAutoPlay, "NoDriveTypeAutoRun"), 221u);
}

TEST(XpOneClick, AHashPageThatCannotBeWrittenEndsThePass) {
  const SystemFacts facts = XpFacts();
  RegistrySandbox box;
  box.Dword(kAutoPlay, "NoDriveTypeAutoRun", 0x91);
  // Both the HashTab key and the DLL path are put under the sandbox, so Restore returns them to
  // their earlier state.
  box.RemoveKey(R"(HKEY_CURRENT_USER\Software\HashTab)");
  box.WindirFile("\\system32\\HashTab32.dll", false);
  // A folder where the extension goes: the file cannot be written.
  const std::string blocked = WindowsFolder() + "\\system32\\HashTab32.dll";
  // CreateFolder must succeed, or the test would not be exercising a blocked write.
  ASSERT_TRUE(CreateFolder(blocked));
  // c78 comes before c1, so c1's unchanged value shows that the pass stopped before reaching it.
  const OneClickReport report = OptimiseItems({"c78", "c1"}, facts, NeverCancelled());
  // The folder is removed right after the pass, before any check.
  RemoveNativeFolder(blocked);

  // stoppedAt carries the title of the item whose file could not be written.
  EXPECT_EQ(report.stoppedAt, ItemTitle("c78"));
  EXPECT_EQ(RegReadDword(kAutoPlay, "NoDriveTypeAutoRun"), 0x91u);  // c1 never ran
  const std::string note = OneClickNote(report);
  EXPECT_NE(note.find(ItemTitle("c78")), std::string::npos);
  EXPECT_NE(note.find("优化已中止"), std::string::npos);
}

TEST(XpOneClick, CompletionNotesCountAndNameTheMisses) {
  struct Case {
    OneClickReport report;
    std::string note;
  };
  // Each report lists failed titles, the title the pass stopped at, and, in the last case, a flag
  // for the logon advice. No misses gives an empty note; each miss adds a line and the count; a
  // stop and the flag each append their own paragraph.
  const std::vector<Case> cases = {
      {{{}, ""}, ""},
      {{{"甲"}, ""}, "\n\n以下 1 项未能完成:\n甲"},
      {{{"甲", "乙"}, ""}, "\n\n以下 2 项未能完成:\n甲\n乙"},
      {{{"甲"}, "甲"},
       "\n\n以下 1 项未能完成:\n甲\n\n因\"甲\"所需的文件无法写入,优化已中止,其后的项目未执行。"},
      // The shell or the indicator was left to the user's next logon: say so.
      {{{"甲"}, "", true}, "\n\n以下 1 项未能完成:\n甲\n\n" + std::string(kShellLogOnAdvice)},
  };
  for (const Case& c : cases) EXPECT_EQ(OneClickNote(c.report), c.note);
}

// The program and process actions of udc3 on a harmless program.
bool Reached(const ActionError& error) { return error.cause == ActionError::Cause::None; }

TEST(XpActions, StartAndEndAProgramUnderTheWindowsFolder) {
  using namespace cat;
  const SystemFacts facts = XpFacts();
  Action start = ProgramStarted("\\notepad.exe");
  start.number = 7;  // minimised, not activated
  if (!FileExists(WindowsFolder() + "\\notepad.exe")) GTEST_SKIP() << "no notepad here";
  // The program is started through the action layer; Reached means the error cause is None.
  ASSERT_TRUE(Reached(RunAction(start, facts, NeverCancelled())));
  bool running = false;
  // Polls up to 50 times, sleeping 100 ms after each miss, so about five seconds in all.
  for (int i = 0; i < 50 && !running; ++i, Sleep(100)) running = IsProcessRunning("notepad.exe");
  EXPECT_TRUE(running);
  EXPECT_TRUE(Reached(RunAction(ProcessEnded("notepad.exe"), facts, NeverCancelled())));
  for (int i = 0; i < 50 && running; ++i, Sleep(100)) running = IsProcessRunning("notepad.exe");
  EXPECT_FALSE(running);
  // Starting a missing program must fail, while ending a process that is not running still counts
  // as reached.
  EXPECT_FALSE(
      Reached(RunAction(ProgramStarted("\\no-such-program.exe"), facts, NeverCancelled())));
  EXPECT_TRUE(Reached(
      RunAction(ProcessEnded("no-such-program.exe"), facts, NeverCancelled())));  // nothing to end
}

// Without the desktop shell's own rights (elevated beside it, or Run-as on
// XP; fed in, as Wine gives every process one token), the indicator is not
// started and the shell is not ended where the system would not start it
// again: the action says to log off and on.
bool OtherRights() { return false; }

TEST(XpActions, ProgramsForTheDesktopAreLeftToTheUsersLogOn) {
  using namespace cat;
  const SystemFacts facts = XpFacts();
  if (!FileExists(WindowsFolder() + "\\notepad.exe")) GTEST_SKIP() << "no notepad here";
  RegistrySandbox box;
  // AutoRestartShell is set to 0 under the sandbox, so the system would not start the shell again
  // once ended.
  box.Dword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon",
            "AutoRestartShell", 0);
  // Records whether the shell was running, to show afterwards that the restart left it as it was.
  const bool shellBefore = IsProcessRunning("explorer.exe");
  // The rights query is replaced only for the two actions and reset before any check.
  SetDesktopRightsQuery(OtherRights);
  Action start = ProgramStarted("\\notepad.exe");
  start.number = 7;
  const ActionError started = RunAction(start, facts, NeverCancelled());
  const ActionError restarted = RunAction(ShellRestarted(), facts, NeverCancelled());
  SetDesktopRightsQuery(nullptr);
  EXPECT_EQ(started.cause, ActionError::Cause::LeftToUser);
  EXPECT_EQ(restarted.cause, ActionError::Cause::LeftToUser);
  EXPECT_EQ(DescribeActionError(restarted), kShellLogOnAdvice);
  // After a short wait notepad must not be running; the kill cleans up if it was started anyway.
  Sleep(500);
  EXPECT_FALSE(IsProcessRunning("notepad.exe"));
  KillProcessByName("notepad.exe");
  EXPECT_EQ(IsProcessRunning("explorer.exe"), shellBefore);
}

}  // namespace
