// The start-up page's row buttons: each removes exactly its entry, says
// "执行成功" only when the entry is gone, and never follows a link out of a
// Startup folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/page_scans.h"
#include "app/page_view.h"
#include "startup/shell_extensions.h"
#include "startup/startup_entries.h"
#include "startup/startup_fixture.h"
#include "startup/startup_page.h"
#include "startup/startup_removal_preview.h"
#include "support/recording_host.h"
#include "sysaccess/reparse_points.h"
#include "sysaccess/win_text.h"

namespace {

bool RunValuePresent(const char* runKey, const std::string& name) {
  return RegValueExists(runKey, name);
}

// An open handle without delete sharing: the file cannot be deleted meanwhile.
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path)
      : handle_(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

void ExpectDone(const RecordingHost& host, const std::string& button) {
  EXPECT_EQ(host.GetCaption(button), "执行成功") << button;
  EXPECT_FALSE(host.IsEnabled(button)) << button;
}

void ExpectFailed(const RecordingHost& host, const std::string& button) {
  EXPECT_EQ(host.GetCaption(button), "执行失败") << button;
  EXPECT_TRUE(host.IsEnabled(button)) << button;
}

void ExpectUntouched(const RecordingHost& host, const std::string& button) {
  EXPECT_EQ(host.GetCaption(button), "立即优化") << button;
  EXPECT_TRUE(host.IsEnabled(button)) << button;
}

const char kMakerClass[] = "{7A1B0001-0000-4000-8000-00000000B001}";

}  // namespace

// A profile names an entry by its name and source: only that source's entry
// goes, the same name under the other Run key stays.
TEST(StartupRemoval, AtItsSourceTheSameNameElsewhereStays) {
  StartupFixture f;
  f.RunValue(true, "TavikBoth", "C:\\tools\\both.exe");
  f.RunValue(false, "TavikBoth", "C:\\tools\\both-user.exe");
  StartupPage page;
  NoScanProgress quiet;
  const PageScan scan = page.Scan(EditionFamily::Vista, quiet);
  const ResultRow* userRow = nullptr;
  for (const ResultRow& row : scan.rows)
    if (row.id == "TavikBoth" && row.source == kUserRunKey) userRow = &row;
  ASSERT_NE(userRow, nullptr);

  EXPECT_EQ(RemoveStartupRowAtSource(*userRow), "");
  EXPECT_FALSE(RunValuePresent(kUserRunKey, "TavikBoth"));
  EXPECT_TRUE(RunValuePresent(kMachineRunKey, "TavikBoth"));
  // A source the scan never gives is no source: nothing is removed.
  EXPECT_FALSE(RemoveStartupEntryFrom("TavikBoth", ""));
  EXPECT_TRUE(RunValuePresent(kMachineRunKey, "TavikBoth"));
}

TEST(StartupRemoval, ARunNameIsRemovedFromBothKeysAndNothingElse) {
  StartupFixture f;
  f.RunValue(true, "TavikBoth", "C:\\tools\\both.exe");
  f.RunValue(true, "TavikOther", "C:\\tools\\other.exe");
  f.RunValue(false, "TavikBoth", "C:\\tools\\both-user.exe");
  f.RunValue(false, "tavikother", "C:\\tools\\other-user.exe");
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.StartupNames(),
            (std::vector<std::string>{"TavikBoth", "TavikOther", "TavikBoth", "tavikother"}));

  PressRowButton(host, page.Shown(), "clsr203", RemoveStartupRow);  // the user key's TavikBoth
  ExpectDone(host, "clsr203");
  ExpectUntouched(host, "clsr201");  // same name: removed too, but its row keeps its button
  EXPECT_FALSE(RunValuePresent(kMachineRunKey, "TavikBoth"));
  EXPECT_FALSE(RunValuePresent(kUserRunKey, "TavikBoth"));
  EXPECT_TRUE(RunValuePresent(kMachineRunKey, "TavikOther"));
  EXPECT_TRUE(RunValuePresent(kUserRunKey, "tavikother"));

  // Names compare exactly: the user's tavikother stays.
  PressRowButton(host, page.Shown(), "clsr202", RemoveStartupRow);
  ExpectDone(host, "clsr202");
  EXPECT_FALSE(RunValuePresent(kMachineRunKey, "TavikOther"));
  EXPECT_TRUE(RunValuePresent(kUserRunKey, "tavikother"));

  // Names of no row of this scan do nothing.
  for (const char* stray : {"clsr205", "clsr200", "cltaskr201", "clrightmenuo201"})
    PressRowButton(host, page.Shown(), stray, RemoveStartupRow);
  ExpectUntouched(host, "clsr204");

  ShowStartupScan(host, page, EditionFamily::Vista);
  EXPECT_EQ(page.StartupNames(), (std::vector<std::string>{"tavikother"}));
  ExpectUntouched(host, "clsr201");
  EXPECT_FALSE(host.HasControl("clsr202"));
}

// Windows starts only a Startup folder's own items, and the scan lists only
// those: a file of the same name in a subfolder is neither shown, nor
// previewed, nor removed. Names compare exactly.
TEST(StartupRemoval, OnlyTheListedTopLevelFileGoes) {
  StartupFixture f;
  const std::string top = f.userFolder + "\\victim.dat";
  const std::string below = f.userFolder + "\\Old Projects\\2015\\victim.dat";
  f.File(top);
  f.File(below);
  f.File(f.userFolder + "\\desktop.ini");
  f.File(f.userFolder + "\\sub\\other.lnk");
  f.File(f.commonFolder + "\\VICTIM.dat");
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.StartupNames(), (std::vector<std::string>{"victim.dat", "VICTIM.dat"}));
  const ResultRow* row = RowOfButton(page.Shown(), "clsr201");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->command, top);
  EXPECT_EQ(row->source, f.userFolder);
  // What the tip and the console's preview name is exactly what goes.
  EXPECT_EQ(PreviewStartupRow(*row), "删除文件 " + top + "\n");
  EXPECT_EQ(PreviewTextPlain(PreviewStartupEntryRemoval("victim.dat")), "delete-file " + top + "\n");

  PressRowButton(host, page.Shown(), "clsr201", RemoveStartupRow);
  ExpectDone(host, "clsr201");
  ExpectUntouched(host, "clsr202");
  EXPECT_FALSE(FileExists(top));
  EXPECT_TRUE(FileExists(below));
  EXPECT_TRUE(FileExists(f.userFolder + "\\sub\\other.lnk"));
  EXPECT_TRUE(FileExists(f.userFolder + "\\desktop.ini"));
  EXPECT_TRUE(FileExists(f.commonFolder + "\\VICTIM.dat"));
}

// A Startup file with a second name may be a user's link to a file only
// administrators can read: neither name goes, the tip says why before and
// after the press, and so does the console's removal.
TEST(StartupRemoval, AnEntryWithASecondNameIsRefusedWithItsReason) {
  StartupFixture f;
  const std::string linked = f.HardLinkedEntry("hive.lnk");
  const std::string& target = f.linkTarget;
  ASSERT_NE(linked, "");
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.StartupNames(), std::vector<std::string>{"hive.lnk"});
  const ResultRow* row = RowOfButton(page.Shown(), "clsr201");
  ASSERT_NE(row, nullptr);
  const std::string refusal = "不删除 " + linked + "：" + StartupFileShapeText(FileShape::SeveralNames);
  EXPECT_NE(StartupFileShapeText(FileShape::SeveralNames).find("hard link"), std::string::npos);
  EXPECT_EQ(page.RowTip(*row), refusal + "\n");
  EXPECT_TRUE(PreviewStartupEntryRemoval("hive.lnk").empty());

  PressRowButton(host, page.Shown(), "clsr201", [&page](const ResultRow& r) { return page.RemoveRow(r); });
  ExpectFailed(host, "clsr201");
  EXPECT_TRUE(FileExists(linked));
  EXPECT_TRUE(FileExists(target));
  EXPECT_NE(page.RowTip(*row).find("上次未能删除:" + linked + "：" +
                                   StartupFileShapeText(FileShape::SeveralNames)),
            std::string::npos)
      << page.RowTip(*row);
  EXPECT_EQ(RemoveStartupRowAtSource(*row), linked + "：" + StartupFileShapeText(FileShape::SeveralNames));
  EXPECT_TRUE(FileExists(linked));

  // A scan afresh forgets the failure; once the second name is gone the
  // entry is an ordinary file and goes.
  ASSERT_TRUE(DeleteFileW(Wide(target).c_str()));
  ShowStartupScan(host, page, EditionFamily::Vista);
  EXPECT_EQ(page.RowTip(*RowOfButton(page.Shown(), "clsr201")), "删除文件 " + linked + "\n");
  PressRowButton(host, page.Shown(), "clsr201", [&page](const ResultRow& r) { return page.RemoveRow(r); });
  ExpectDone(host, "clsr201");
  EXPECT_FALSE(FileExists(linked));
}

TEST(StartupRemoval, AnEntryThatSurvivesSaysSoAndOneAlreadyGoneCountsAsRemoved) {
  StartupFixture f;
  f.File(f.userFolder + "\\locked.lnk");
  f.File(f.userFolder + "\\vanished.lnk");
  f.RunValue(false, "TavikVanished", "C:\\tools\\gone.exe");
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.StartupNames(),
            (std::vector<std::string>{"TavikVanished", "locked.lnk", "vanished.lnk"}));

  {
    HeldOpen lock(f.userFolder + "\\locked.lnk");
    ASSERT_TRUE(lock.Holds());
    PressRowButton(host, page.Shown(), "clsr202", RemoveStartupRow);
    ExpectFailed(host, "clsr202");
    EXPECT_TRUE(FileExists(f.userFolder + "\\locked.lnk"));
  }
  // Once the file is free, the same button removes it.
  PressRowButton(host, page.Shown(), "clsr202", RemoveStartupRow);
  ExpectDone(host, "clsr202");
  EXPECT_FALSE(FileExists(f.userFolder + "\\locked.lnk"));

  RegRemoveValue(kUserRunKey, "TavikVanished");
  DeleteFileAt(f.userFolder + "\\vanished.lnk");
  PressRowButton(host, page.Shown(), "clsr201", RemoveStartupRow);
  PressRowButton(host, page.Shown(), "clsr203", RemoveStartupRow);
  ExpectDone(host, "clsr201");
  ExpectDone(host, "clsr203");
}

// Built by the test script: C:\tavik_fixture\walk\link is a link to
// C:\tavik_fixture\outside, which holds victim.lnk.
TEST(StartupRemoval, NoLinkLeadsTheRemovalOutOfAStartupFolder) {
  const char* fixture = std::getenv("TAVIK_REPARSE_FIXTURE");
  if (!fixture) GTEST_SKIP() << "run through scripts/wine-test.sh, which builds the links";
  const std::string root = fixture;
  const std::string victim = root + "\\outside\\victim.lnk";
  ASSERT_TRUE(FileExists(victim));

  struct Case {
    const char* what;
    std::string startupFolder;
  };
  for (const Case& c : {Case{"a subfolder that is a link", root + "\\walk"},
                        Case{"a Startup folder that is a link", root + "\\walk\\link"}}) {
    StartupFixture f;
    f.CommonStartupFolderAt(c.startupFolder);
    // The same name directly in the Startup folder (the walk's own folder).
    const std::string own = c.startupFolder + "\\victim.lnk";
    const bool ownMade = !FileExists(own);
    if (ownMade) f.File(own);
    RecordingHost host;
    StartupPage page;
    ShowStartupScan(host, page, EditionFamily::Vista);
    ASSERT_EQ(page.StartupNames(), std::vector<std::string>{"victim.lnk"}) << c.what;
    PressRowButton(host, page.Shown(), "clsr201", RemoveStartupRow);
    EXPECT_TRUE(FileExists(victim)) << c.what;
    if (ownMade) {
      EXPECT_FALSE(FileExists(own)) << c.what;
      ExpectDone(host, "clsr201");
    } else {
      // The entry lies behind the link: it stays, and the row says so.
      ExpectFailed(host, "clsr201");
    }
  }
  // A top-level link is no entry: a Run value of its name goes, the link and
  // what it leads to stay.
  StartupFixture f;
  f.CommonStartupFolderAt(root + "\\walk");
  f.RunValue(false, "link", "C:\\tools\\link.exe");
  EXPECT_TRUE(RemoveStartupEntry("link"));
  EXPECT_FALSE(RunValuePresent(kUserRunKey, "link"));
  EXPECT_TRUE(FileExists(victim));
  EXPECT_TRUE(IsReparsePoint(root + "\\walk\\link"));
}

// An empty folder value must not turn into the root of the current drive.
TEST(StartupRemoval, AnEmptyStartupFolderValueNamesNoFolder) {
  StartupFixture f;
  const std::string probe = "tavik_root_probe.lnk";
  f.File(f.root + "\\" + probe);
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  // With C: the current drive, a path "\\" + probe would name the drive-root probe.
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(f.root).c_str()));
  const std::string driveRootProbe = f.root.substr(0, 2) + "\\" + probe;
  f.File(driveRootProbe);
  f.UserStartupFolderAt("");
  f.RunValue(false, probe, "C:\\tools\\probe.exe");

  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  EXPECT_EQ(page.StartupNames(), std::vector<std::string>{probe});
  PressRowButton(host, page.Shown(), "clsr201", RemoveStartupRow);
  ExpectDone(host, "clsr201");
  EXPECT_TRUE(FileExists(driveRootProbe));
  EXPECT_TRUE(FileExists(f.root + "\\" + probe));
  DeleteFileAt(driveRootProbe);
  SetCurrentDirectoryW(before);
}

TEST(StartupRemoval, ATaskButtonDeletesItsFileTruthfully) {
  StartupFixture f;
  if (f.ForeignTasksPresent()) GTEST_SKIP() << "the prefix holds scheduled tasks of its own";
  const std::string first = f.TaskFile("TavikFirst.job");
  const std::string second = f.TaskFile("tavik_sub\\TavikSecond.job");
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Xp);
  ASSERT_EQ(page.TaskPaths(), (std::vector<std::string>{first, second}));

  {
    HeldOpen lock(second);
    ASSERT_TRUE(lock.Holds());
    PressRowButton(host, page.Shown(), "cltaskr202", RemoveStartupRow);
    ExpectFailed(host, "cltaskr202");
    EXPECT_TRUE(FileExists(second));
  }
  PressRowButton(host, page.Shown(), "cltaskr202", RemoveStartupRow);
  ExpectDone(host, "cltaskr202");
  EXPECT_FALSE(FileExists(second));
  EXPECT_TRUE(FileExists(first));
  ExpectUntouched(host, "cltaskr201");

  DeleteFileAt(first);
  PressRowButton(host, page.Shown(), "cltaskr201", RemoveStartupRow);
  ExpectDone(host, "cltaskr201");
}

TEST(StartupRemoval, AShellExtensionButtonRemovesOnlyItsHandlerKey) {
  StartupFixture f;
  const std::string module = StartupFixture::ModulePath("maker");
  f.ModuleClass(kMakerClass, module, false);
  f.Handler(HandlerParent::AllFiles, "TavikHandler", kMakerClass);
  f.Handler(HandlerParent::Folder, "TavikHandler", kMakerClass);
  RegWriteString(StartupFixture::HandlerKey(HandlerParent::Folder, "TavikHandler") + "\\Sub", "",
                 "x");
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.HandlerCount(), 2u);

  PressRowButton(host, page.Shown(), "clrightmenuo202", RemoveStartupRow);
  ExpectDone(host, "clrightmenuo202");
  ExpectUntouched(host, "clrightmenuo201");
  EXPECT_FALSE(RegKeyExists(StartupFixture::HandlerKey(HandlerParent::Folder, "TavikHandler")));
  EXPECT_TRUE(RegKeyExists(StartupFixture::HandlerKey(HandlerParent::AllFiles, "TavikHandler")));
  EXPECT_TRUE(RegKeyExists(kClassIdRoot + std::string(kMakerClass)));
  EXPECT_TRUE(FileExists(module));

  // Removed behind the page's back: an entry already gone counts as removed.
  RegRemoveKey(StartupFixture::HandlerKey(HandlerParent::AllFiles, "TavikHandler"));
  PressRowButton(host, page.Shown(), "clrightmenuo201", RemoveStartupRow);
  ExpectDone(host, "clrightmenuo201");

  ShowStartupScan(host, page, EditionFamily::Vista);
  EXPECT_EQ(page.HandlerCount(), 0u);
  EXPECT_TRUE(host.HasControl("mssevctasksbc"));
}

// A handler that only claims to be Microsoft's is listed and removed like any other.
TEST(StartupRemoval, AnUnverifiedMicrosoftHandlerIsRemovable) {
  StartupFixture f;
  const char kClaimsMicrosoft[] = "{7A1B0001-0000-4000-8000-00000000A014}";
  f.ModuleClass(kClaimsMicrosoft, StartupFixture::ModulePath("microsoft"), false);
  f.Handler(HandlerParent::AllFiles, "TavikClaimsMicrosoft", kClaimsMicrosoft);
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.HandlerCount(), 1u);
  ASSERT_TRUE(host.Control("crightmenuo201"));
  EXPECT_EQ(host.Control("crightmenuo201")->caption,
            "tavik_startup_microsoft.dll[Microsoft Corporation(未验证签名)]");
  PressRowButton(host, page.Shown(), "clrightmenuo201", RemoveStartupRow);
  ExpectDone(host, "clrightmenuo201");
  EXPECT_FALSE(RegKeyExists(StartupFixture::HandlerKey(HandlerParent::AllFiles, "TavikClaimsMicrosoft")));
}
