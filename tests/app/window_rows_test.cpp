// Result rows built through the real window's factories.
#include <functional>
#include <vector>

#include "app_window_test_util.h"
#include "window_fixture.h"
#include "app/scroll_list.h"
#include "sysaccess/system.h"

namespace {

ControlGeometry GeometryOf(MainWindow& w, const std::string& name) {
  ControlGeometry g;
  EXPECT_TRUE(w.Geometry(name, g)) << name;
  return g;
}

void ExpectAt(MainWindow& w, const std::string& name, int left, int top, int width, int height) {
  const ControlGeometry g = GeometryOf(w, name);
  EXPECT_EQ(g.left, left) << name;
  EXPECT_EQ(g.top, top) << name;
  EXPECT_EQ(g.width, width) << name;
  EXPECT_EQ(g.height, height) << name;
}

TEST_F(WindowTest, RowsFollowTheRunningPositions) {
  Open("Windows7");
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 10));
  EXPECT_EQ(GeometryOf(W(), "h1").top, 33);
  EXPECT_EQ(GeometryOf(W(), "cr10").top, 302);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const std::string id = std::to_string(k + 1);
    ExpectAt(W(), "tr" + id, 3, 3 + 33 * k, 30, 30);
    ExpectAt(W(), "cr" + id, 25, 5 + 33 * k, 300, 22);
    ExpectAt(W(), "yr" + id, 310, 10 + 33 * k, 313, 25);
    ExpectAt(W(), "br" + id, 625, 5 + 33 * k, 70, 22);
    ExpectAt(W(), "h" + id, 0, 33 * (k + 1), 695, 2);
  }
  // Creation order, per list.
  const std::vector<std::string> names = W().ListControlNames(ResultList::Registry);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 5)),
            (std::vector<std::string>{"tr1", "cr1", "yr1", "br1", "h1"}));
  EXPECT_TRUE(W().ListControlNames(ResultList::Services).empty());
  for (const auto& name : names) {
    EXPECT_EQ(GetParent(W().ControlHandle(name)), W().ControlHandle("scrlbx1")) << name;
  }
}

TEST_F(WindowTest, RowControlsCarryTheirStateColourAndAlignment) {
  Open("Windows7");
  ASSERT_TRUE(BuildRows(W(), ResultList::Services, "s", 2));
  EXPECT_TRUE(W().IsCheckBox("cs1"));
  EXPECT_TRUE(W().IsTicked("cs1"));
  EXPECT_TRUE(W().IsEnabled("cs1"));
  EXPECT_FALSE(W().IsTicked("cs2"));
  EXPECT_FALSE(W().IsEnabled("cs2"));
  EXPECT_EQ(W().GetCaption("cs1"), "项目1");
  EXPECT_EQ(W().GetCaption("bs2"), "还原默认");
  EXPECT_FALSE(W().IsCheckBox("bs1"));
  EXPECT_EQ(TextColourOf(W().ControlHandle("ys1")), RGB(0xC0, 0xC0, 0xC0));

  ASSERT_TRUE(W().AddRowLabel(ResultList::Services, "infoBlue", 200, "蓝色", 0, 690, 25,
                              kColourBlue, kAlignCentre));
  ASSERT_TRUE(W().AddRowLabel(ResultList::Services, "infoRed", 230, "红色", 0, 690, 25,
                              kColourRed, kAlignRight));
  ASSERT_TRUE(W().AddRowLabel(ResultList::Services, "plain", 260, "左", 0, 690, 25, kColourBlack,
                              5));
  // Colours are given in blue-green-red order: 0xFF0000 is blue.
  EXPECT_EQ(TextColourOf(W().ControlHandle("infoBlue")), RGB(0, 0, 255));
  EXPECT_EQ(TextColourOf(W().ControlHandle("infoRed")), RGB(255, 0, 0));
  const auto align = [&](const char* name) {
    return GetWindowLongW(W().ControlHandle(name), GWL_STYLE) & SS_TYPEMASK;
  };
  EXPECT_EQ(align("infoBlue"), SS_CENTER);
  EXPECT_EQ(align("infoRed"), SS_RIGHT);
  EXPECT_EQ(align("plain"), SS_LEFT);
  EXPECT_EQ(align("ys1"), SS_RIGHT);
  EXPECT_EQ(align("hs1"), SS_OWNERDRAW);  // drawn as one etched top line

  ASSERT_TRUE(W().AddRowEdit(ResultList::Services, "css101", 290, "第三方服务", 26, 300, 20,
                             kColourBlack));
  ASSERT_TRUE(W().AddRowEdit(ResultList::Services, "yss101", 290, "路径:C:\\x.exe", 320, 300, 20,
                             kColourLightGrey));
  HWND edit = W().ControlHandle("yss101");
  const LONG style = GetWindowLongW(edit, GWL_STYLE);
  EXPECT_NE(style & ES_READONLY, 0);
  EXPECT_EQ(style & WS_BORDER, 0);
  EXPECT_EQ(GetWindowLongW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(W().GetCaption("yss101"), "路径:C:\\x.exe");
  EXPECT_EQ(TextColourOf(edit), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(TextColourOf(W().ControlHandle("css101")), RGB(0, 0, 0));
  // Selectable and copyable: the edit keeps its text selection.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  DWORD from = 0, to = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(to - from, 11u);
}

// The pages not shown while the window opens get their row controls when first
// shown, or when a row is asked for by name: the same controls in the same
// places and states as the scan made them.
TEST_F(WindowTest, AHiddenPageGetsItsRowsAsScannedWhenFirstShown) {
  workers.serviceScan = [](RowHost& host, const SystemFacts&) {
    BuildRows(host, ResultList::Services, "s", 2);
  };
  workers.startupScan = [](RowHost& host, const SystemFacts&) {
    BuildRows(host, ResultList::Startup, "q", 2);
  };
  OpenAndShow("Windows7");
  HWND services = W().ControlHandle("ScrollBox1");
  EXPECT_EQ(GetWindow(services, GW_CHILD), nullptr);
  const std::vector<std::string> names = W().ListControlNames(ResultList::Services);
  ASSERT_EQ(names.size(), 10u);

  W().SelectPage(1);
  int children = 0;
  for (HWND h = GetWindow(services, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    ++children;
  }
  EXPECT_EQ(children, 10);
  for (const auto& name : names) EXPECT_EQ(GetParent(W().ControlHandle(name)), services) << name;
  ExpectAt(W(), "cs1", 25, 5, 300, 22);
  ExpectAt(W(), "bs2", 625, 38, 70, 22);
  EXPECT_TRUE(W().IsTicked("cs1"));
  EXPECT_FALSE(W().IsTicked("cs2"));
  EXPECT_FALSE(W().IsEnabled("cs2"));
  EXPECT_EQ(W().GetCaption("bs2"), "还原默认");
  EXPECT_EQ(TextColourOf(W().ControlHandle("ys1")), RGB(0xC0, 0xC0, 0xC0));

  // The start-up page, never shown: a row asked for by name brings its list.
  HWND startup = W().ControlHandle("ScrollBox2");
  EXPECT_EQ(GetWindow(startup, GW_CHILD), nullptr);
  EXPECT_TRUE(W().IsTicked("cq1"));
  EXPECT_EQ(GetParent(W().ControlHandle("bq2")), startup);
  ExpectAt(W(), "cq2", 25, 38, 300, 22);
}

// Lets the window idle until the list holds `count` rows, or 5 s have passed.
void IdleUntilRowsMade(HWND list, size_t count) {
  const DWORD until = GetTickCount() + 5000;
  while (GetTickCount() < until && ChildrenInOrder(list).size() < count) {
    ProcessPendingMessages();
    Sleep(5);
  }
}

// The list's children are the rows of `list`, made in the scan's order.
void ExpectRowsInScanOrder(MainWindow& w, HWND listWindow, ResultList list) {
  const std::vector<HWND> children = ChildrenInOrder(listWindow);
  const std::vector<std::string> names = w.ListControlNames(list);
  ASSERT_EQ(children.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(children[i], w.ControlHandle(names[i])) << names[i];
}

// A list shows its first rows at once; those below its view are made while
// the window idles, or at once when the user could see or reach them: the
// list scrolls, a key moves the focus, or a row is asked for by name. Made
// late, they are the controls the scan asked for, in its order and places.
TEST_F(WindowTest, RowsBelowTheViewAreMadeBeforeTheyCanBeSeenOrReached) {
  struct Case {
    const char* name;
    std::function<void(MainWindow&, HWND list)> reach;
  };
  const Case cases[] = {
      {"idle", [](MainWindow&, HWND list) { IdleUntilRowsMade(list, 150); }},
      {"scroll", [](MainWindow&, HWND list) { SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0); }},
      {"wheel", [](MainWindow& w, HWND) {
         SendMessageW(w.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
       }},
      {"key", [](MainWindow& w, HWND list) {
         MSG tab{GetWindow(list, GW_CHILD), WM_KEYDOWN, VK_TAB, 0, 0, {}};
         w.TranslateDialogMessage(tab);
       }},
      {"by name", [](MainWindow& w, HWND) { w.IsTicked("cr30"); }},
  };
  OpenAndShow("Windows7");
  HWND list = W().ControlHandle("scrlbx1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
    // Rows 1 to 11 reach into the 362 visible pixels; row 11's line does not.
    ASSERT_EQ(W().ListControlNames(ResultList::Registry).size(), 150u);
    EXPECT_EQ(ChildrenInOrder(list).size(), 54u);
    c.reach(W(), list);
    ASSERT_EQ(ChildrenInOrder(list).size(), 150u);
    ExpectRowsInScanOrder(W(), list, ResultList::Registry);
    ExpectAt(W(), "h11", 0, 363, 695, 2);
    ExpectAt(W(), "cr30", 25, 5 + 33 * 29, 300, 22);
    EXPECT_TRUE(W().IsTicked("cr29"));
    EXPECT_FALSE(W().IsEnabled("cr30"));
    EXPECT_EQ(W().GetCaption("br30"), "还原默认");
  }
}

// A page first shown after the start shows the rows in its list's view at
// once, and gets the rest while the window idles, in the scan's order.
TEST_F(WindowTest, APageFirstShownMakesTheRowsInViewThenTheRest) {
  workers.serviceScan = [](RowHost& host, const SystemFacts&) {
    BuildRows(host, ResultList::Services, "s", 30);
  };
  OpenAndShow("Windows7");
  HWND list = W().ControlHandle("ScrollBox1");
  EXPECT_TRUE(ChildrenInOrder(list).empty());
  W().SelectPage(1);
  EXPECT_EQ(ChildrenInOrder(list).size(), 54u);
  IdleUntilRowsMade(list, 150);
  ExpectRowsInScanOrder(W(), list, ResultList::Services);
  ExpectAt(W(), "bs30", 625, 5 + 33 * 29, 70, 22);
}

TEST_F(WindowTest, RescanFreesEveryEarlierRow) {
  Open("Windows7");
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 4));
  ASSERT_TRUE(BuildRows(W(), ResultList::Startup, "q", 2));
  std::vector<HWND> before;
  for (const auto& name : W().ListControlNames(ResultList::Registry)) {
    before.push_back(W().ControlHandle(name));
  }
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 3));
  for (HWND old : before) EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(W().ListControlNames(ResultList::Registry).size(), 15u);
  EXPECT_FALSE(W().HasControl("cr4"));
  EXPECT_FALSE(W().HasControl("h4"));
  // Only the list's own rows go: the other list and the fixed controls stay.
  EXPECT_EQ(W().ListControlNames(ResultList::Startup).size(), 10u);
  EXPECT_TRUE(W().HasControl("Button1"));
  // Every child window of the list is a current row.
  int children = 0;
  for (HWND h = GetWindow(W().ControlHandle("scrlbx1"), GW_CHILD); h != nullptr;
       h = GetWindow(h, GW_HWNDNEXT)) {
    ++children;
  }
  EXPECT_EQ(children, 15);
}

TEST_F(WindowTest, DuplicateNameIsRefusedWithAMessage) {
  Open("Windows7");
  ASSERT_TRUE(W().AddRowButton(ResultList::Registry, "opencpsuo", 5, "立即优化", 625, 70, 22));
  EXPECT_FALSE(W().AddRowCheckBox(ResultList::Services, "opencpsuo", 5, "x", 25, 300, 22, true,
                                  true));
  EXPECT_FALSE(W().AddRowLabel(ResultList::Registry, "Button1", 5, "x", 0, 10, 10, 0, 0));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].text.find("opencpsuo"), std::string::npos);
  EXPECT_EQ(messages[0].caption, "Sctavik");
  EXPECT_NE(messages[1].text.find("Button1"), std::string::npos);
  EXPECT_EQ(W().ListControlNames(ResultList::Registry), std::vector<std::string>{"opencpsuo"});
  EXPECT_TRUE(W().ListControlNames(ResultList::Services).empty());
  EXPECT_EQ(W().GetCaption("Button1"), "扫描(&U)");
  // A scan that meets the error stops: the separator step reports it too.
  RowCursor first, again;
  ASSERT_TRUE(AdvanceRow(W(), ResultList::Registry, first));
  EXPECT_FALSE(AdvanceRow(W(), ResultList::Registry, again));
}

TEST_F(WindowTest, TickAllAndInvertTouchOnlyEnabledBoxes) {
  Open("Windows7");
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 4));  // 1, 3 enabled and ticked
  W().SetTicked("cr1", false);
  W().Click("Button2");
  EXPECT_TRUE(W().IsTicked("cr1"));
  EXPECT_TRUE(W().IsTicked("cr3"));
  EXPECT_FALSE(W().IsTicked("cr2"));
  EXPECT_FALSE(W().IsTicked("cr4"));
  W().SetTicked("cr3", false);
  W().Click("Button3");
  EXPECT_FALSE(W().IsTicked("cr1"));
  EXPECT_TRUE(W().IsTicked("cr3"));
  EXPECT_FALSE(W().IsTicked("cr2"));
  W().Click("Button3");
  EXPECT_TRUE(W().IsTicked("cr1"));
  EXPECT_FALSE(W().IsTicked("cr3"));
  EXPECT_FALSE(W().IsTicked("cr4"));
}

TEST_F(WindowTest, TickAllOnOnlyDisabledBoxesChangesNothing) {
  Open("Windows7");
  ASSERT_TRUE(BuildRows(W(), ResultList::Services, "s", 0));
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(W().AddRowCheckBox(ResultList::Services, "cs" + std::to_string(i), 5 + 33 * i,
                                   "x", 25, 300, 22, i == 2, false));
  }
  W().Click("Button9");
  W().Click("Button10");
  EXPECT_FALSE(W().IsTicked("cs1"));
  EXPECT_TRUE(W().IsTicked("cs2"));
  EXPECT_FALSE(W().IsTicked("cs3"));
  // The registry buttons leave the service list alone.
  ASSERT_TRUE(W().AddRowCheckBox(ResultList::Services, "cs9", 200, "x", 25, 300, 22, false, true));
  W().Click("Button2");
  EXPECT_FALSE(W().IsTicked("cs9"));
  W().Click("Button9");
  EXPECT_TRUE(W().IsTicked("cs9"));
}

TEST_F(WindowTest, RowButtonsReachTheirListsHandlerWithTheirName) {
  std::vector<std::string> clicks;
  const auto note = [&clicks](const std::string& list) {
    return [&clicks, list](RowHost& host, const SystemFacts& f, const std::string& name) {
      clicks.push_back(list + ":" + name + ":" + f.editionName);
      host.SetCaption(name, "执行成功");
    };
  };
  workers.registryRowClick = note("registry");
  workers.serviceRowClick = note("services");
  workers.startupEntryClick = note("entry");
  workers.scheduledTaskClick = note("task");
  workers.shellExtensionClick = note("shell");
  Open("Windows8.1");
  ASSERT_TRUE(W().AddRowButton(ResultList::Registry, "opencpsuo", 5, "立即优化", 625, 70, 22));
  ASSERT_TRUE(W().AddRowButton(ResultList::Services, "remoteo", 5, "立即优化", 625, 70, 22));
  ASSERT_TRUE(W().AddRowButton(ResultList::Startup, "clsr201", 5, "x", 625, 70, 22));
  ASSERT_TRUE(W().AddRowButton(ResultList::Startup, "cltaskr202", 38, "x", 625, 70, 22));
  ASSERT_TRUE(W().AddRowButton(ResultList::Startup, "clrightmenuo203", 71, "x", 625, 70, 22));
  for (const char* name : {"opencpsuo", "remoteo", "clsr201", "cltaskr202", "clrightmenuo203"}) {
    W().Click(name);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{
                        "registry:opencpsuo:Windows8.1", "services:remoteo:Windows8.1",
                        "entry:clsr201:Windows8.1", "task:cltaskr202:Windows8.1",
                        "shell:clrightmenuo203:Windows8.1"}));
  EXPECT_EQ(W().GetCaption("opencpsuo"), "执行成功");
  // A disabled button does nothing.
  W().SetEnabled("remoteo", false);
  W().Click("remoteo");
  EXPECT_EQ(clicks.size(), 5u);
}

TEST_F(WindowTest, ScrollBarFollowsTheRows) {
  Open("Windows7");
  HWND list = W().ControlHandle("scrlbx1");
  const auto barShown = [](HWND h) { return (GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL) != 0; };
  EXPECT_FALSE(barShown(list));
  EXPECT_FALSE(barShown(W().ControlHandle("ScrollBox2")));
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 10));  // 332 pixels: fits
  EXPECT_FALSE(barShown(list));
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
  EXPECT_TRUE(barShown(list));
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
  EXPECT_EQ(info.nMax + 1, 33 * 30 + 2);  // down to the last separator
  SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_EQ(W().ScrollOffset(ResultList::Registry), 33 * 30 + 2 - client.bottom);
  // Positions are reported relative to the list's first row, wherever it is scrolled.
  EXPECT_EQ(GeometryOf(W(), "h1").top, 33);
  // A row added while scrolled lands at its own top too.
  ASSERT_TRUE(W().AddRowLabel(ResultList::Registry, "late", 400, "x", 0, 690, 25, 0, 3));
  EXPECT_EQ(GeometryOf(W(), "late").top, 400);
  // Emptying the list brings it back to the top with nothing to scroll.
  W().ClearList(ResultList::Registry);
  EXPECT_EQ(W().ScrollOffset(ResultList::Registry), 0);
  info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &info);
  EXPECT_LE(info.nMax, 0);
  EXPECT_FALSE(barShown(list));
}

TEST_F(WindowTest, MessageBoxesAreAnsweredByTheTest) {
  Open("Windows7");
  answer = IDNO;
  EXPECT_EQ(W().ShowMessage("是否立即执行(x) ？", "Sctavik", MB_YESNO | MB_ICONQUESTION), IDNO);
  answer = IDYES;
  EXPECT_EQ(W().ShowMessage("再问", "Sctavik", MB_YESNO | MB_ICONQUESTION), IDYES);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "是否立即执行(x) ？");
  EXPECT_EQ(messages[0].caption, "Sctavik");
  EXPECT_EQ(messages[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(WindowTest, ProgressBarsAreReachedByName) {
  Open("Windows7");
  W().SetProgress("ProgressBar2", 0, 200, 150);
  HWND bar = W().ControlHandle("ProgressBar2");
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 150);
  EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 200);
  W().SetCaption("Label1", "正在检查优化项目：x");
  EXPECT_EQ(W().GetCaption("Label1"), "正在检查优化项目：x");
  W().SetEnabled("Button1", false);
  EXPECT_FALSE(W().IsEnabled("Button1"));
  EXPECT_EQ(W().GetCaption("nothing"), "");
  EXPECT_FALSE(W().IsEnabled("nothing"));
}

}  // namespace

namespace {

TEST_F(WindowTest, ScanSizesTheScrollBarOnceAtItsEnd) {
  OpenAndShow("Windows7");
  HWND list = W().ControlHandle("scrlbx1");
  const auto range = [list] {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    GetScrollInfo(list, SB_VERT, &info);
    return info.nMax;
  };
  rows::ListWriter out(W(), ResultList::Registry);
  out.Begin("开始");
  for (int i = 1; i <= 30; ++i) {
    rows::ItemRowArgs row;
    const std::string id = std::to_string(i);
    row.imageName = "tr" + id, row.tickBoxName = "cr" + id, row.adviceName = "yr" + id;
    row.buttonName = "br" + id, row.buttonCaption = "立即优化";
    ASSERT_TRUE(out.AddItemRow(row));
  }
  // Rows are in, not yet drawn, and the bar has not followed them.
  EXPECT_LE(range(), 0);
  EXPECT_FALSE(IsWindowVisible(W().ControlHandle("br1")));
  out.Finish("完毕");
  EXPECT_EQ(range() + 1, 33 * 30 + 2);
  EXPECT_TRUE(IsWindowVisible(W().ControlHandle("br1")));
  EXPECT_TRUE(IsWindowVisible(list));
}

}  // namespace
