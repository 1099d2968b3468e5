// The main window's fixed form, control by control.
#include "app/commands.h"
#include "app/form_layout.h"
#include "app/ui_text.h"
#include "app_window_test_util.h"
#include "window_fixture.h"
#include "sysaccess/system.h"

namespace {

struct Expected {
  const char* name;
  const char* parent;
  int left, top, width, height;  // height -1: set by the control itself (drop-down lists)
  const char* caption;           // nullptr: not compared
};

// clang-format off
const Expected kForm[] = {
    {"Label1", "TabSheet1", 2, 8, 615, 12, "智能扫描系统需要优化的注册表！"},
    {"ProgressBar1", "TabSheet1", 0, 30, 617, 17, nullptr},
    {"Button1", "TabSheet1", 630, 24, 83, 25, "扫描(&U)"},
    {"scrlbx1", "TabSheet1", 0, 59, 720, 366, nullptr},
    {"Button4", "TabSheet1", 0, 432, 89, 25, "一键还原(&K)"},
    {"Button2", "TabSheet1", 456, 432, 75, 25, "全选(&A)"},
    {"Button3", "TabSheet1", 544, 432, 75, 25, "反选(&F)"},
    {"Button5", "TabSheet1", 630, 432, 89, 25, "一键优化(&Y)"},
    {"Label2", "TabSheet2", 2, 8, 615, 12, "智能扫描系统需要优化的服务！"},
    {"ProgressBar2", "TabSheet2", 0, 30, 617, 17, nullptr},
    {"Button6", "TabSheet2", 630, 24, 83, 25, "扫描(&U)"},
    {"ScrollBox1", "TabSheet2", 0, 59, 720, 366, nullptr},
    {"Button8", "TabSheet2", 0, 432, 89, 25, "一键还原(&K)"},
    {"Label8", "TabSheet2", 104, 440, -2, -2, "服务优化方案："},
    {"ComboBox2", "TabSheet2", 192, 434, 169, -1, "企业电脑方案[局域网]"},
    {"ComboBox3", "TabSheet2", 192, 433, 169, -1, "服务器常规方案"},
    {"Button12", "TabSheet2", 368, 432, 75, 25, "执行(&X)"},
    {"Button9", "TabSheet2", 456, 432, 75, 25, "全选(&A)"},
    {"Button10", "TabSheet2", 544, 432, 75, 25, "反选(&F)"},
    {"Button7", "TabSheet2", 630, 432, 89, 25, "一键优化(&Y)"},
    {"Label3", "TabSheet3", 2, 8, 615, 12, "正在扫描系统的启动项！"},
    {"ProgressBar3", "TabSheet3", 0, 30, 617, 17, nullptr},
    {"Button11", "TabSheet3", 630, 24, 83, 25, "扫描(&U)"},
    {"ScrollBox2", "TabSheet3", 0, 59, 720, 406, nullptr},
    {"ComboBox1", nullptr, 552, 672, 41, -1, nullptr},
};
// clang-format on

TEST_F(WindowTest, EveryFixedControlSitsAtItsPlaceWithItsCaption) {
  Open("Windows7");
  for (const Expected& e : kForm) {
    SCOPED_TRACE(e.name);
    ControlGeometry g;
    ASSERT_TRUE(W().Geometry(e.name, g));
    EXPECT_EQ(g.left, e.left);
    EXPECT_EQ(g.top, e.top);
    if (e.width >= 0) {
      EXPECT_EQ(g.width, e.width);
    }
    if (e.height >= 0) {
      EXPECT_EQ(g.height, e.height);
    }
    if (e.caption != nullptr) {
      EXPECT_EQ(W().GetCaption(e.name), e.caption);
    }
    HWND parent = GetParent(W().ControlHandle(e.name));
    EXPECT_EQ(parent, e.parent ? W().ControlHandle(e.parent) : W().Handle());
  }
}

TEST_F(WindowTest, WindowIsFixedSizeCentredWithItsClientArea) {
  Open("Windows7");
  RECT client{};
  GetClientRect(W().Handle(), &client);
  EXPECT_EQ(client.right, 746);
  EXPECT_EQ(client.bottom, 513);
  const LONG style = GetWindowLongW(W().Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_NE(style & WS_SYSMENU, 0);
  RECT frame{};
  GetWindowRect(W().Handle(), &frame);
  EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_EQ(WindowTextOf(W().Handle()), WindowCaption());
  EXPECT_EQ(WindowCaption().rfind("Tavik 系统优化工具 For XP/03/08/2012/7/8/8.1/2016/10 - ", 0), 0u);
}

TEST_F(WindowTest, PageControlHasFourPagesOfFixedTabSize) {
  Open("Windows7");
  ControlGeometry g;
  ASSERT_TRUE(W().Geometry("PageControl1", g));
  EXPECT_EQ(g.left, 8);
  EXPECT_EQ(g.top, 8);
  EXPECT_EQ(g.width, 729);
  EXPECT_EQ(g.height, 497);
  HWND tabs = W().ControlHandle("PageControl1");
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  const char* captions[] = {"注册表优化(&R)", "服务项优化(&S)", "启动项优化(&Q)"};
  for (int i = 0; i < 4; ++i) {
    RECT item{};
    SendMessageW(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.right - item.left, 100) << i;
    EXPECT_EQ(item.bottom - item.top, 26) << i;
    if (i < 3) {
      wchar_t text[64] = {};
      TCITEMW tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = text;
      tab.cchTextMax = 64;
      SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&tab));
      EXPECT_EQ(std::wstring(text), Wide(captions[i]));
    }
  }
  // The first page is shown at start; choosing another shows only that one.
  EXPECT_EQ(W().SelectedPage(), 0);
  EXPECT_TRUE(HasVisibleStyle(W().ControlHandle("TabSheet1")));
  EXPECT_FALSE(HasVisibleStyle(W().ControlHandle("TabSheet2")));
  W().SelectPage(1);
  EXPECT_FALSE(HasVisibleStyle(W().ControlHandle("TabSheet1")));
  EXPECT_TRUE(HasVisibleStyle(W().ControlHandle("TabSheet2")));
}

TEST_F(WindowTest, AltWithAPagesLetterShowsThatPage) {
  Open("Windows7");
  const struct {
    wchar_t key;
    int page;
  } keys[] = {{L's', 1}, {L'Q', 2}, {L'g', 3}, {L'R', 0}};
  for (const auto& k : keys) {
    MSG m{W().ControlHandle("Button1"), WM_SYSCHAR, k.key, 0, 0, {0, 0}};
    EXPECT_TRUE(W().TranslateDialogMessage(m)) << static_cast<char>(k.key);
    EXPECT_EQ(W().SelectedPage(), k.page);
    EXPECT_TRUE(HasVisibleStyle(W().ControlHandle("TabSheet" + std::to_string(k.page + 1))));
  }
}

TEST_F(WindowTest, ControlsUseTheTwelvePixelSongFont) {
  Open("Windows7");
  for (const char* name : {"Label1", "Button1", "ComboBox2", "Label4"}) {
    SCOPED_TRACE(name);
    const LOGFONTW font = FontOf(W().ControlHandle(name));
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"宋体");
  }
}

TEST_F(WindowTest, AboutPageCarriesTheVersionLineAndTheLink) {
  Open("Windows7");
  // The test program carries the same version resource as the product.
  EXPECT_EQ(W().GetCaption("Label4"),
            "程序名称:ScTavik[Sc子程序]                            程序版本:2016.3.15.0");
  EXPECT_EQ(W().GetCaption("Label7"), kHomePageAddress);
  for (const char* name : {"GroupBox1", "GroupBox2", "Label5", "Label6", "Label9", "Label11",
                           "Label12"}) {
    EXPECT_TRUE(W().HasControl(name)) << name;
    EXPECT_EQ(GetParent(W().ControlHandle(name)), W().ControlHandle("TabSheet4")) << name;
  }
  HWND link = W().ControlHandle("Label7");
  EXPECT_EQ(TextColourOf(link), RGB(0, 0, 255));
  // The pointer over the link is the hand: the request travels up to the window.
  EXPECT_EQ(SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
}

struct PlanBoxCase {
  const char* edition;
  bool serverBoxShown;
};

class PlanBoxTest : public WindowTest, public ::testing::WithParamInterface<PlanBoxCase> {};

TEST_P(PlanBoxTest, ServerEditionsShowTheServerPlanBoxOverTheDesktopOne) {
  Open(GetParam().edition);
  // One plan box at a time: the server box takes the desktop box's place.
  EXPECT_EQ(HasVisibleStyle(W().ControlHandle("ComboBox3")), GetParam().serverBoxShown);
  EXPECT_EQ(HasVisibleStyle(W().ControlHandle("ComboBox2")), !GetParam().serverBoxShown);
  EXPECT_FALSE(HasVisibleStyle(W().ControlHandle("ComboBox1")));
  EXPECT_EQ(ComboItems(W().ControlHandle("ComboBox2")),
            (std::vector<std::string>{"家用电脑方案[单机]", "企业电脑方案[局域网]",
                                      "网吧电脑方案[极限优化]", "恢复系统默认"}));
  EXPECT_EQ(ComboItems(W().ControlHandle("ComboBox3")),
            (std::vector<std::string>{"服务器常规方案", "恢复系统默认"}));
  if (GetParam().serverBoxShown) {
    // The server box lies above the desktop one.
    HWND above = W().ControlHandle("ComboBox3");
    bool found = false;
    for (HWND h = GetWindow(above, GW_HWNDNEXT); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      if (h == W().ControlHandle("ComboBox2")) found = true;
    }
    EXPECT_TRUE(found);
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, PlanBoxTest,
                         ::testing::Values(PlanBoxCase{"WinServer2003", true},
                                           PlanBoxCase{"WinServer2003R2", true},
                                           PlanBoxCase{"WinServer2008", true},
                                           PlanBoxCase{"WinServer2008R2", true},
                                           PlanBoxCase{"WinServer2012", false},
                                           PlanBoxCase{"Windows7", false},
                                           PlanBoxCase{"WindowsXP", false},
                                           PlanBoxCase{"", false}));

TEST_F(WindowTest, PlanButtonPassesTheShownBoxAndItsSelection) {
  std::vector<PlanChoice> choices;
  workers.applyPlan = [&](RowHost&, const SystemFacts&, const PlanChoice& c) {
    choices.push_back(c);
  };
  Open("WinServer2008R2");
  W().Click("Button12");
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_TRUE(choices[0].serverPlanBox);
  EXPECT_EQ(choices[0].selectedIndex, 0);
  EXPECT_EQ(choices[0].selectedText, "服务器常规方案");
  window.reset();
  Open("Windows8.1");
  W().Click("Button12");
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_FALSE(choices[1].serverPlanBox);
  EXPECT_EQ(choices[1].selectedIndex, 1);
  EXPECT_EQ(choices[1].selectedText, "企业电脑方案[局域网]");
}

TEST_F(WindowTest, ClosingTheWindowSetsAppClosing) {
  Open("Windows7");
  AppClosing = false;
  SendMessageW(W().Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(AppClosing);
  EXPECT_EQ(W().Handle(), nullptr);
  AppClosing = false;
  // The quit request of the closed window must not end later tests' loops.
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace
