// The main window's fixed form, control by control.
#include <cwctype>
#include <set>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/form_layout.h"
#include "app/journal_commands.h"
#include "app/ui_text.h"
#include "app_window_test_util.h"
#include "window_fixture.h"
#include "sysaccess/system.h"

namespace {

// The parent a fixed control of the first three pages (or of none) has.
const char* ParentOf(const FixedControl& control) {
  return control.page == kOnMainWindow ? nullptr : Pages()[control.page].name;
}

// Every control of the three working pages and the hidden scratch list is
// where the fixed-control table puts it, with its caption; the About page's
// controls sit in their group boxes (WindowTest.AboutPage...).
TEST_F(WindowTest, EveryFixedControlSitsWhereTheTablePutsItWithItsCaption) {
  Open("Windows7");
  int checked = 0;
  for (const FixedControl& c : FixedControls()) {
    if (c.page == 3) continue;
    SCOPED_TRACE(c.name);
    ControlGeometry g;
    ASSERT_TRUE(W().Geometry(c.name, g));
    EXPECT_EQ(g.left, c.left);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.width, c.width);
    // A drop-down list sets its own height; the table gives its open list's.
    if (c.kind != FixedKind::ComboBox) {
      EXPECT_EQ(g.height, c.height);
    }
    // The plan boxes show their selected plan instead of a caption.
    if (c.kind != FixedKind::ComboBox) {
      EXPECT_EQ(W().GetCaption(c.name), c.caption);
    }
    const char* parent = ParentOf(c);
    EXPECT_EQ(GetParent(W().ControlHandle(c.name)),
              parent ? W().ControlHandle(parent) : W().Handle());
    ++checked;
  }
  EXPECT_EQ(checked, 25);
}

// A few places and texts pinned as the form has always had them, so that a
// change of the table itself does not pass unnoticed.
TEST_F(WindowTest, PinnedPlacesAndCaptionsOfTheForm) {
  Open("Windows7");
  struct Pinned {
    const char* name;
    int left, top, width, height;
    const char* caption;  // nullptr: not compared
  };
  const Pinned pinned[] = {
      {"Button1", 630, 24, 83, 25, "扫描(&U)"},
      {"scrlbx1", 0, 59, 720, 366, nullptr},
      {"Button5", 630, 432, 89, 25, "一键优化(&Y)"},
      {"Button12", 368, 432, 75, 25, "执行(&X)"},
      {"ScrollBox2", 0, 59, 720, 406, nullptr},
      {"Label3", 2, 8, 615, 12, "正在扫描系统的启动项！"},
      {"Label1", 2, 8, 615, 12, "智能扫描系统需要优化的注册表！"},
      {"Label2", 2, 8, 615, 12, "智能扫描系统需要优化的服务！"},
      {"Button4", 0, 432, 89, 25, "一键还原(&K)"},
      {"Button2", 456, 432, 75, 25, "全选(&A)"},
      {"Button3", 544, 432, 75, 25, "反选(&F)"},
      {"Button9", 456, 432, 75, 25, "全选(&A)"},
      {"Button10", 544, 432, 75, 25, "反选(&F)"},
  };
  for (const Pinned& p : pinned) {
    SCOPED_TRACE(p.name);
    ControlGeometry g;
    ASSERT_TRUE(W().Geometry(p.name, g));
    EXPECT_EQ(std::vector<int>({g.left, g.top, g.width, g.height}),
              std::vector<int>({p.left, p.top, p.width, p.height}));
    if (p.caption != nullptr) {
      EXPECT_EQ(W().GetCaption(p.name), p.caption);
    }
  }
  EXPECT_EQ(W().GetCaption("Label8"), "服务优化方案：");
  EXPECT_EQ(W().GetCaption("ComboBox2"), "企业电脑方案[局域网]");
  EXPECT_EQ(W().GetCaption("ComboBox3"), "服务器常规方案");
  ControlGeometry g;
  ASSERT_TRUE(W().Geometry("ComboBox1", g));
  EXPECT_EQ(g.left, 552);
  EXPECT_EQ(g.top, 672);
}

// Each fixed button names one command, and each command has one button.
TEST(FixedControls, EveryButtonNamesItsOwnCommand) {
  std::set<FixedCommand> commands;
  int buttons = 0;
  for (const FixedControl& c : FixedControls()) {
    if (c.kind != FixedKind::Button) {
      EXPECT_EQ(c.command, FixedCommand::None) << c.name;
      continue;
    }
    ++buttons;
    EXPECT_NE(c.command, FixedCommand::None) << c.name;
    EXPECT_TRUE(commands.insert(c.command).second) << c.name;
    EXPECT_EQ(FindFixedControl(c.name), &c);
  }
  EXPECT_EQ(buttons, 12);
  EXPECT_EQ(FindFixedControl("Button13"), nullptr);
  EXPECT_EQ(FindFixedControl("Button1")->command, FixedCommand::ScanRegistry);
  EXPECT_EQ(FindFixedControl("Button12")->command, FixedCommand::ApplyServicePlan);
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
  // Centred on the work area of the monitor under the mouse.
  RECT frame{};
  GetWindowRect(W().Handle(), &frame);
  const RECT work = WorkAreaUnderMouse();
  EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
  EXPECT_EQ(WindowTextOf(W().Handle()), WindowCaption());
  EXPECT_EQ(WindowCaption().rfind("Tavik 系统优化工具 For XP/03/08/2012/7/8/8.1/2016/10 - ", 0), 0u);
}

// The system menu ends with undo, the change history and the two profile
// entries, after a separator; Windows' own entries stay above them.
TEST_F(WindowTest, SystemMenuEndsWithUndoHistoryAndTheProfileEntries) {
  Open("Windows7");
  HMENU menu = GetSystemMenu(W().Handle(), FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 6);
  const auto text = [menu](int position) {
    wchar_t buffer[128] = {};
    GetMenuStringW(menu, position, buffer, 128, MF_BYPOSITION);
    return Narrow(buffer);
  };
  EXPECT_EQ(GetMenuState(menu, count - 5, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
  EXPECT_EQ(text(count - 4), kUndoMenuText);
  EXPECT_EQ(text(count - 3), "更改记录(&H)…");
  EXPECT_EQ(text(count - 2), "保存为配置文件(&E)…");
  EXPECT_EQ(text(count - 1), "应用配置文件(&I)…");
  // Each entry has its own letter, one no other entry of the menu underlines.
  std::set<wchar_t> letters;
  for (int i = 0; i < count; ++i) {
    const std::wstring entry = Wide(text(i));
    const size_t amp = entry.find(L'&');
    if (amp == std::wstring::npos || amp + 1 >= entry.size()) continue;
    EXPECT_TRUE(letters.insert(towupper(entry[amp + 1])).second) << text(i);
  }
  EXPECT_EQ(letters.count(L'U') + letters.count(L'H') + letters.count(L'E') + letters.count(L'I'), 4u);
  EXPECT_GE(GetMenuItemID(menu, count - 6), 0xF000u);  // Windows' own entry (Wine adds its About)
}

// Each profile entry opens the standard dialog, owned by the window and
// titled for its command; cancelling it runs nothing.
TEST_F(WindowTest, ProfileEntriesOpenTheStandardDialogAndCancelRunsNothing) {
  Open("Windows7");
  const struct {
    WPARAM command;
    const char* title;
  } entries[] = {{0x0020, "保存为配置文件"}, {0x0030, "应用配置文件"}};
  for (const auto& entry : entries) {
    // The dialog is modal inside the menu command: a thread finds it and
    // cancels it, as a user would.
    const HWND owner = W().Handle();
    std::string title;
    std::thread canceller([owner, &title] {
      // A dialog of this process that the window does not own is cancelled
      // too (so the test cannot hang), and named as such.
      for (int tries = 0; tries < 200; ++tries) {
        Sleep(50);
        HWND dialog = nullptr;
        while ((dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr)) != nullptr) {
          DWORD process = 0;
          GetWindowThreadProcessId(dialog, &process);
          if (process != GetCurrentProcessId()) continue;
          title = GetWindow(dialog, GW_OWNER) == owner ? WindowTextOf(dialog) : "not owned by the window";
          PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
          return;
        }
      }
    });
    SendMessageW(owner, WM_SYSCOMMAND, entry.command, 0);
    canceller.join();
    EXPECT_EQ(title, entry.title);
    EXPECT_TRUE(messages.empty()) << messages.front().text;
  }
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

// The pages not shown at start get the controls no scan draws on when first
// shown: then every page holds the table's controls in the table's order, the
// server edition's plan box over the desktop one, and the texts set before.
TEST_F(WindowTest, APageNotShownAtStartGetsItsFormInTheTablesOrderWhenShown) {
  OpenAndShow("WinServer2008R2");
  // Before: only the scan's own controls (status, progress, scan button, list).
  EXPECT_EQ(ChildrenInOrder(W().ControlHandle("TabSheet2")).size(), 4u);
  EXPECT_TRUE(ChildrenInOrder(W().ControlHandle("TabSheet4")).empty());
  for (int page = 1; page < 4; ++page) {
    SCOPED_TRACE(page);
    W().SelectPage(page);
    std::vector<HWND> expected;
    for (const FixedControl& c : FixedControls()) {
      if (c.page == page) expected.push_back(W().ControlHandle(c.name));
    }
    EXPECT_EQ(ChildrenInOrder(W().ControlHandle(Pages()[page].name)), expected);
  }
  EXPECT_TRUE(HasVisibleStyle(W().ControlHandle("ComboBox3")));
  EXPECT_FALSE(HasVisibleStyle(W().ControlHandle("ComboBox2")));
  EXPECT_EQ(W().GetCaption("ComboBox3"), "服务器常规方案");
  EXPECT_EQ(W().GetCaption("Label4"),
            "程序名称:ScTavik[Sc子程序]                            程序版本:2016.3.15.0");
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
    return CommandMessage{};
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

TEST_F(WindowTest, ClosingTheWindowRequestsItsClosing) {
  Open("Windows7");
  EXPECT_FALSE(W().Closing().Requested());
  SendMessageW(W().Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(W().Closing().Requested());
  EXPECT_EQ(W().Handle(), nullptr);
  // The quit request of the closed window must not end later tests' loops.
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace
