// The start-up page through the real window: filled when the window first
// shows and on "扫描", a row button removes its entry, the rescan shows it.
#include "app/catalogue_workers.h"
#include "app/window_fixture.h"
#include "startup/startup_entries.h"
#include "startup/startup_fixture.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

class StartupWindowTest : public WindowTest {};

TEST_F(StartupWindowTest, ThePageFillsAtStartAndARowButtonRemovesItsEntry) {
  StartupFixture f;
  f.RunValue(false, "TavikWindowEntry", "C:\\tools\\window.exe");
  WireCatalogueWorkers(workers);
  OpenAndShow("Windows7");
  ASSERT_TRUE(window);
  ASSERT_TRUE(Listed(ResultList::Startup, "clsr201"));
  EXPECT_EQ(W().GetCaption("cssr201"), "TavikWindowEntry");
  EXPECT_EQ(W().GetCaption("yssr201"), "路径:C:\\tools\\window.exe");
  EXPECT_EQ(W().GetCaption("Label3"), "扫描完毕,请根据个人需求进行优化!");

  W().Click("clsr201");
  EXPECT_EQ(W().GetCaption("clsr201"), "执行成功");
  EXPECT_FALSE(W().IsEnabled("clsr201"));
  EXPECT_FALSE(RegValueExists(kUserRunKey, "TavikWindowEntry"));

  W().Click("Button11");  // "扫描"
  EXPECT_FALSE(Listed(ResultList::Startup, "clsr201"));
  EXPECT_TRUE(Listed(ResultList::Startup, "mssevc"));
  EXPECT_TRUE(W().IsEnabled("Button11"));
}

// Through the program's own wiring, the tip of an entry the removal refuses
// says why before the press, and after the failed press why it failed.
TEST_F(StartupWindowTest, ARefusedEntrysTipSaysWhy) {
  StartupFixture f;
  const std::string linked = f.HardLinkedEntry("hive.lnk");
  const std::string& target = f.linkTarget;
  ASSERT_NE(linked, "");
  WireCatalogueWorkers(workers);
  OpenAndShow("Windows7");
  ASSERT_TRUE(window);
  ASSERT_EQ(W().GetCaption("cssr201"), "hive.lnk");
  const std::string why = StartupFileShapeText(FileShape::SeveralNames);
  const std::string before = workers.rowPreview(facts, "clsr201");
  EXPECT_NE(before.find(linked + "：" + why), std::string::npos) << before;
  EXPECT_EQ(before.find("上次未能删除"), std::string::npos) << before;

  W().Click("clsr201");
  EXPECT_EQ(W().GetCaption("clsr201"), "执行失败");
  const std::string after = workers.rowPreview(facts, "clsr201");
  EXPECT_NE(after.find("上次未能删除:" + linked + "：" + why), std::string::npos) << after;
  EXPECT_TRUE(FileExists(linked));
  EXPECT_TRUE(FileExists(target));
}

TEST_F(StartupWindowTest, TheXpFamilyPageHasItsTaskSection) {
  StartupFixture f;
  if (f.ForeignTasksPresent()) GTEST_SKIP() << "the prefix holds scheduled tasks of its own";
  f.TaskFile("TavikWindowTask.job");
  WireCatalogueWorkers(workers);
  OpenAndShow("WindowsXP");
  ASSERT_TRUE(window);
  EXPECT_TRUE(Listed(ResultList::Startup, "mssevtask"));
  EXPECT_EQ(W().GetCaption("ctaskr201"), "TavikWindowTask");
  W().Click("cltaskr201");
  EXPECT_EQ(W().GetCaption("cltaskr201"), "执行成功");
}

}  // namespace
