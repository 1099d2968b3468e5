#include <gtest/gtest.h>

#include <tuple>

#include "app/rows/result_rows.h"
#include "support/recording_host.h"

namespace {

rows::ItemRowArgs Item(const std::string& id) {
  rows::ItemRowArgs row;
  row.imageName = "t" + id;
  row.icon = 1;
  row.tickBoxName = "c" + id;
  row.caption = "状态" + id;
  row.ticked = true;
  row.adviceName = "y" + id;
  row.advice = "建议" + id;
  row.buttonName = "b" + id;
  row.buttonCaption = rows::kOptimiseCaption;
  return row;
}

}  // namespace

TEST(ResultRows, ScanFrameDrivesThePagesFixedControls) {
  struct Case {
    ResultList list;
    const char *label, *progress, *button;
  };
  for (const Case& c : {Case{ResultList::Registry, "Label1", "ProgressBar1", "Button1"},
                        Case{ResultList::Services, "Label2", "ProgressBar2", "Button6"},
                        Case{ResultList::Startup, "Label3", "ProgressBar3", "Button11"}}) {
    RecordingHost host;
    rows::ListWriter out(host, c.list);
    out.Begin("开始", 40);
    EXPECT_FALSE(host.IsEnabled(c.button));
    EXPECT_EQ(host.GetCaption(c.label), "开始");
    EXPECT_EQ(host.Control(c.progress)->progressMax, 40);
    EXPECT_EQ(host.Control(c.progress)->progressPos, 0);
    out.Progress(12);
    EXPECT_EQ(host.Control(c.progress)->progressPos, 12);
    out.Finish("完毕");
    EXPECT_TRUE(host.IsEnabled(c.button));
    EXPECT_EQ(host.GetCaption(c.label), "完毕");
    EXPECT_EQ(host.Control(c.progress)->progressPos, 40);
  }
}

TEST(ResultRows, RowsOfEveryKindTakeTheStandardGeometry) {
  RecordingHost host;
  rows::ListWriter out(host, ResultList::Startup);
  out.Begin("");
  ASSERT_TRUE(out.AddInfoLine("ftjs", "信息", kColourBlue));
  rows::EntryRowArgs entry;
  entry.imageName = "tssr201";
  entry.nameFieldName = "cssr201";
  entry.name = "a.exe";
  entry.pathFieldName = "yssr201";
  entry.pathText = "路径:C:\\a.exe";
  entry.buttonName = "clsr201";
  entry.buttonCaption = "立即删除";
  ASSERT_TRUE(out.AddEntryRow(entry));

  const RecordedControl* line = host.Control("ftjs");
  EXPECT_EQ(std::make_tuple(line->left, line->top, line->width, line->height, line->alignment),
            std::make_tuple(0, 10, 690, 25, kAlignCentre));
  EXPECT_EQ(host.Control("hsr1")->top, 33);
  EXPECT_EQ(host.Control("tssr201")->top, 36);
  const RecordedControl* name = host.Control("cssr201");
  EXPECT_EQ(std::make_tuple(name->kind, name->left, name->top, name->width, name->colour),
            std::make_tuple(RecordedControl::Kind::Edit, 26, 43, 300, kColourBlack));
  const RecordedControl* path = host.Control("yssr201");
  EXPECT_EQ(std::make_tuple(path->left, path->top, path->colour, path->caption),
            std::make_tuple(320, 43, kColourLightGrey, std::string("路径:C:\\a.exe")));
  const RecordedControl* button = host.Control("clsr201");
  EXPECT_EQ(std::make_tuple(button->left, button->top, button->width, button->height),
            std::make_tuple(625, 38, 70, 22));
  EXPECT_EQ(host.Control("hsr2")->top, 66);
}

TEST(ResultRows, EachScanKeepsItsOwnPositions) {
  RecordingHost host;
  rows::ListWriter registry(host, ResultList::Registry);
  rows::ListWriter services(host, ResultList::Services);
  registry.Begin("");
  ASSERT_TRUE(registry.AddItemRow(Item("1")));
  ASSERT_TRUE(registry.AddItemRow(Item("2")));
  // Another list's scan starting in between leaves the registry rows' positions alone.
  services.Begin("");
  ASSERT_TRUE(services.AddItemRow(Item("s1")));
  ASSERT_TRUE(registry.AddItemRow(Item("3")));
  EXPECT_EQ(host.Control("c3")->top, 5 + 2 * 33);
  EXPECT_EQ(host.Control("h3")->top, 99);
  EXPECT_EQ(host.Control("cs1")->top, 5);
  EXPECT_EQ(host.Control("hs1")->top, 33);
  EXPECT_EQ(host.Control("y3")->left, 310);
  EXPECT_EQ(host.Control("b3")->left, 625);
}

TEST(ResultRows, ATakenNameEndsTheRowAndAbandonReenablesTheScanButton) {
  RecordingHost host;
  rows::ListWriter out(host, ResultList::Registry);
  out.Begin("");
  ASSERT_TRUE(out.AddItemRow(Item("1")));
  EXPECT_FALSE(out.AddItemRow(Item("1")));
  EXPECT_EQ(out.Positions().rowCount, 1);
  EXPECT_FALSE(host.IsEnabled("Button1"));
  out.Abandon();
  EXPECT_TRUE(host.IsEnabled("Button1"));
}

TEST(ResultRows, RowButtonCaptionProtocol) {
  RecordingHost host;
  host.AddRowButton(ResultList::Services, "remoteo", 5, rows::kOptimiseCaption, 625, 70, 22);
  rows::BeginRowAction(host, "remoteo");
  EXPECT_EQ(host.GetCaption("remoteo"), "正在执行");
  EXPECT_FALSE(host.IsEnabled("remoteo"));
  rows::EndRowAction(host, "remoteo", true);
  EXPECT_EQ(host.GetCaption("remoteo"), "执行成功");
  EXPECT_FALSE(host.IsEnabled("remoteo"));  // until the next scan
  rows::BeginRowAction(host, "remoteo");
  rows::EndRowAction(host, "remoteo", false);
  EXPECT_EQ(host.GetCaption("remoteo"), "执行失败");
  EXPECT_TRUE(host.IsEnabled("remoteo"));
}

TEST(ResultRows, EveryScanRebuildsItsListAsOneUpdate) {
  // However a scan ends, its list update ends exactly once, and the list is
  // emptied inside it.
  enum class Ending { Finish, Abandon, ReturnEarly, FinishThenAbandon };
  for (Ending ending : {Ending::Finish, Ending::Abandon, Ending::ReturnEarly,
                        Ending::FinishThenAbandon}) {
    SCOPED_TRACE(static_cast<int>(ending));
    RecordingHost host;
    ASSERT_TRUE(host.AddRowButton(ResultList::Services, "old", 5, "x", 625, 70, 22));
    {
      rows::ListWriter out(host, ResultList::Services);
      out.Begin("开始");
      EXPECT_EQ(host.updates, std::vector<std::string>{"begin 1"});
      EXPECT_TRUE(host.ListControlNames(ResultList::Services).empty());
      ASSERT_TRUE(out.AddItemRow(Item("1")));
      EXPECT_EQ(host.updates.size(), 1u);  // rows go in without ending it
      if (ending == Ending::Finish || ending == Ending::FinishThenAbandon) out.Finish("完毕");
      if (ending == Ending::Abandon || ending == Ending::FinishThenAbandon) out.Abandon();
      if (ending != Ending::ReturnEarly) {
        EXPECT_EQ(host.updates, (std::vector<std::string>{"begin 1", "end 1"}));
      }
    }
    EXPECT_EQ(host.updates, (std::vector<std::string>{"begin 1", "end 1"}));
  }
}

TEST(ResultRows, SecondBeginOfOneWriterStaysInOneUpdate) {
  RecordingHost host;
  rows::ListWriter out(host, ResultList::Registry);
  out.Begin("");
  out.Begin("");
  out.Finish("");
  EXPECT_EQ(host.updates, (std::vector<std::string>{"begin 0", "end 0"}));
}
