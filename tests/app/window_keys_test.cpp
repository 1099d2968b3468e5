// The window from the keyboard: keys go through the window's own message
// handling (TranslateDialogMessage, then dispatch), as the program's loop
// sends them, with Shift and Ctrl held in the thread's key state.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app_window_test_util.h"
#include "window_fixture.h"
#include "app/scroll_list.h"
#include "sysaccess/system.h"

namespace {

enum Modifier { kNone = 0, kShift = 1, kCtrl = 2 };

class KeysTest : public WindowTest {
 protected:
  // Opens the window shown and active, as the user sees it.
  void OpenActive(const std::string& edition = "Windows7") {
    OpenAndShow(edition);
    SetForegroundWindow(W().Handle());
    SetActiveWindow(W().Handle());
    ProcessPendingMessages();
  }
  // One key down and up, each sent to the control that has the focus then.
  void Press(UINT key, int modifiers = kNone) {
    BYTE saved[256] = {}, held[256] = {};
    GetKeyboardState(saved);
    std::memcpy(held, saved, sizeof(held));
    held[VK_SHIFT] = (modifiers & kShift) ? 0x80 : 0;
    held[VK_CONTROL] = (modifiers & kCtrl) ? 0x80 : 0;
    SetKeyboardState(held);
    for (const UINT kind : {WM_KEYDOWN, WM_KEYUP}) {
      HWND target = GetFocus() != nullptr ? GetFocus() : W().Handle();
      MSG m{target, kind, key, kind == WM_KEYUP ? static_cast<LPARAM>(0xC0000001) : 1, 0, {}};
      if (!W().TranslateDialogMessage(m)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
      ProcessPendingMessages();
    }
    SetKeyboardState(saved);
  }
  // Alt plus a letter, as the message loop receives it.
  void AltLetter(wchar_t letter) {
    HWND target = GetFocus() != nullptr ? GetFocus() : W().Handle();
    MSG m{target, WM_SYSCHAR, letter, 0x20000000, 0, {}};
    if (!W().TranslateDialogMessage(m)) DispatchMessageW(&m);
    ProcessPendingMessages();
  }
  // The name of the control with the focus; "" for none of the window's.
  std::string Focused() {
    HWND focus = GetFocus();
    if (focus == nullptr) return "(none)";
    for (const std::string& name : Names())
      if (W().ControlHandle(name) == focus) return name;
    return focus == W().Handle() ? "(window)" : "(other)";
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names = {"PageControl1", "Label7"};
    for (const FixedControl& fixed : FixedControls()) names.push_back(fixed.name);
    for (const ResultList list : {ResultList::Registry, ResultList::Services, ResultList::Startup})
      for (const std::string& name : W().ListControlNames(list)) names.push_back(name);
    return names;
  }
  // True when the control lies wholly inside its list's visible part.
  bool ShownInList(const std::string& name) {
    HWND control = W().ControlHandle(name);
    RECT rect{}, view{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    GetClientRect(GetParent(control), &view);
    return rect.top >= 0 && rect.bottom <= view.bottom;
  }
};

// Tab and Shift+Tab walk the tab strip and the shown page's controls and
// rows in order, round to the strip; the first Tab lands on the page.
TEST_F(KeysTest, TabWalksTheTabStripAndTheShownPageInOrderAndBack) {
  struct Case {
    int page;
    std::vector<std::string> forward;  // from the start, one name per Tab
  };
  // Rows: odd rows have an enabled tick box, even rows a disabled one.
  const Case cases[] = {
      {0, {"Button1", "cr1", "br1", "br2", "cr3", "br3", "Button4", "Button2", "Button3", "Button5",
           "PageControl1", "Button1"}},
      {1, {"Button6", "cs1", "bs1", "bs2", "Button8", "ComboBox2", "Button12", "Button9", "Button10",
           "Button7", "PageControl1", "Button6"}},
      {2, {"Button11", "cu1", "bu1", "PageControl1", "Button11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    OpenActive();
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 3));
    ASSERT_TRUE(BuildRows(W(), ResultList::Services, "s", 2));
    ASSERT_TRUE(BuildRows(W(), ResultList::Startup, "u", 1));
    W().SelectPage(c.page);
    std::vector<std::string> walked;
    for (size_t i = 0; i < c.forward.size(); ++i) {
      Press(VK_TAB);
      walked.push_back(Focused());
    }
    EXPECT_EQ(walked, c.forward);
    // Back the same way, from where the walk ended.
    std::vector<std::string> back, expected;
    for (size_t i = c.forward.size() - 1; i-- > 0;) expected.push_back(c.forward[i]);
    for (size_t i = 0; i < expected.size(); ++i) {
      Press(VK_TAB, kShift);
      back.push_back(Focused());
    }
    EXPECT_EQ(back, expected);
  }
}

// The arrows, PgUp/PgDn and Home/End move the focus among a list's rows;
// the focused row is always scrolled into view.
TEST_F(KeysTest, RowKeysMoveAmongTheRowsAndTheFocusedRowShows) {
  struct Step {
    UINT key;
    const char* focused;
    int offset;  // the list's scroll offset afterwards; -1: any that shows the row
  };
  // 30 rows; the view shows 362 pixels, so rows 12 onwards start below it.
  const int bottom = 33 * 30 + 2 - 362;
  const Step steps[] = {
      {VK_DOWN, "br2", 0},    {VK_DOWN, "br3", 0},   {VK_UP, "br2", 0},
      {VK_END, "br30", bottom}, {VK_HOME, "br1", 0}, {VK_NEXT, "br12", -1},
      {VK_NEXT, "br23", -1},  {VK_PRIOR, "br12", -1}, {VK_UP, "br11", -1},
      {VK_END, "br30", bottom}, {VK_DOWN, "br30", bottom},
  };
  OpenActive();
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
  SetFocus(W().ControlHandle("br1"));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.focused);
    Press(step.key);
    EXPECT_EQ(Focused(), step.focused);
    if (step.offset >= 0) {
      EXPECT_EQ(W().ScrollOffset(ResultList::Registry), step.offset);
    }
    EXPECT_TRUE(ShownInList(step.focused));
  }
  // Tab into the rows from the button below the list shows the last row.
  SetFocus(W().ControlHandle("Button4"));
  Press(VK_HOME);  // not a row: nothing moves
  EXPECT_EQ(Focused(), "Button4");
  SendMessageW(W().ControlHandle("scrlbx1"), WM_VSCROLL, SB_TOP, 0);
  ASSERT_FALSE(ShownInList("br30"));
  Press(VK_TAB, kShift);
  EXPECT_EQ(Focused(), "br30");
  EXPECT_TRUE(ShownInList("br30"));
  // From a tick box, a row whose tick box is disabled offers its button.
  SetFocus(W().ControlHandle("cr1"));
  EXPECT_EQ(W().ScrollOffset(ResultList::Registry), 0);
  Press(VK_DOWN);
  EXPECT_EQ(Focused(), "br2");  // row 2's tick box is disabled
  SetFocus(W().ControlHandle("cr3"));
  Press(VK_UP);
  EXPECT_EQ(Focused(), "br2");
}

// At every DPI the rows are scaled, and so is the band the focus scrolls
// into view: walking down and back up the rows with the keys, and Shift+Tab
// into the list from the button below it, always show the focused row.
TEST_F(KeysTest, TheFocusedRowShowsAtEveryDpi) {
  for (const int dpi : {120, 144, 192}) {
    SCOPED_TRACE(dpi);
    display = [dpi] { return DisplaySettings{dpi, false}; };
    OpenActive();
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
    SetFocus(W().ControlHandle("br1"));
    for (int row = 2; row <= 30; ++row) {
      Press(VK_DOWN);
      const std::string name = "br" + std::to_string(row);
      ASSERT_EQ(Focused(), name);
      EXPECT_TRUE(ShownInList(name)) << name;
    }
    Press(VK_PRIOR);
    EXPECT_TRUE(ShownInList(Focused())) << Focused();
    Press(VK_HOME);
    EXPECT_EQ(Focused(), "br1");
    EXPECT_EQ(W().ScrollOffset(ResultList::Registry), 0);
    Press(VK_END);
    EXPECT_EQ(Focused(), "br30");
    EXPECT_TRUE(ShownInList("br30"));
    SetFocus(W().ControlHandle("Button4"));
    SendMessageW(W().ControlHandle("scrlbx1"), WM_VSCROLL, SB_TOP, 0);
    ASSERT_FALSE(ShownInList("br30"));
    Press(VK_TAB, kShift);
    EXPECT_EQ(Focused(), "br30");
    EXPECT_TRUE(ShownInList("br30"));
  }
}

// Space toggles the focused tick box; Enter presses the focused button, a
// row's or the page's.
TEST_F(KeysTest, SpaceTicksAndEnterPresses) {
  std::vector<std::string> clicks;
  workers.registryRowClick = [&clicks](RowHost&, const SystemFacts&, const std::string& name) {
    clicks.push_back(name);
  };
  workers.registryScan = [&clicks](RowHost&, const SystemFacts&) { clicks.push_back("scan"); };
  OpenActive();
  clicks.clear();
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 3));
  SetFocus(W().ControlHandle("cr1"));
  Press(VK_SPACE);
  EXPECT_FALSE(W().IsTicked("cr1"));
  Press(VK_SPACE);
  EXPECT_TRUE(W().IsTicked("cr1"));
  SetFocus(W().ControlHandle("br3"));
  Press(VK_RETURN);
  SetFocus(W().ControlHandle("Button1"));
  Press(VK_RETURN);
  SetFocus(W().ControlHandle("cr3"));
  Press(VK_RETURN);  // a tick box is no button
  EXPECT_TRUE(W().IsTicked("cr3"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"br3", "scan"}));
}

// A key action that disables or removes the focused control leaves the focus
// on the next sensible one, and brings it back when the control is enabled
// again; minimising and activating the window keep it.
TEST_F(KeysTest, TheFocusIsNeverLostAfterAKeyAction) {
  struct Case {
    const char* pressed;  // a row button pressed with Enter, disabling itself
    const char* then;
  };
  const Case cases[] = {
      {"br1", "cr1"},  // the same row's tick box
      {"br2", "br3"},  // none there: the next row
      {"br4", "br3"},  // the last row: the one before
  };
  workers.registryRowClick = [](RowHost& host, const SystemFacts&, const std::string& name) {
    host.SetEnabled(name, false);
  };
  OpenActive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 4));
    SetFocus(W().ControlHandle(c.pressed));
    Press(VK_RETURN);
    EXPECT_FALSE(W().IsEnabled(c.pressed));
    EXPECT_EQ(Focused(), c.then);
  }
  // Alt+U: the scan button is disabled and the rows rebuilt while it runs;
  // the focus waits on the page and comes back to the button.
  std::string during;
  workers.registryScan = [&](RowHost& host, const SystemFacts&) {
    rows::ListWriter out(host, ResultList::Registry);
    out.Begin("正在扫描");
    during = Focused();
    ASSERT_TRUE(BuildRows(host, ResultList::Registry, "r", 4));
    out.Finish("完成");
  };
  SetFocus(W().ControlHandle("cr3"));
  AltLetter(L'u');
  EXPECT_EQ(during, "Button4");
  EXPECT_EQ(Focused(), "Button1");
  // Minimised and restored, and another window activated meanwhile.
  SetFocus(W().ControlHandle("br3"));
  ShowWindow(W().Handle(), SW_MINIMIZE);
  ProcessPendingMessages();
  ShowWindow(W().Handle(), SW_RESTORE);
  SetForegroundWindow(W().Handle());
  ProcessPendingMessages();
  EXPECT_EQ(Focused(), "br3");
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  SetActiveWindow(other);
  ProcessPendingMessages();
  EXPECT_NE(Focused(), "br3");
  SetForegroundWindow(W().Handle());
  SetActiveWindow(W().Handle());
  ProcessPendingMessages();
  EXPECT_EQ(Focused(), "br3");
  DestroyWindow(other);
}

// Switching pages takes the focus into the shown page, unless the user is
// on the tab strip; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp switch
// pages round.
TEST_F(KeysTest, SwitchingPagesMovesTheFocusIntoTheShownPage) {
  OpenActive();
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 3));
  SetFocus(W().ControlHandle("Button3"));
  AltLetter(L's');
  EXPECT_EQ(W().SelectedPage(), 1);
  EXPECT_EQ(Focused(), "Button6");
  struct Step {
    const char* from;  // focused first; nullptr: where the last step left it
    UINT key;
    int modifiers;
    int page;
    const char* focused;
  };
  const Step steps[] = {
      {nullptr, VK_TAB, kCtrl, 2, "Button11"},
      {nullptr, VK_TAB, kCtrl, 3, "Label7"},
      {nullptr, VK_TAB, kCtrl, 0, "Button1"},
      {nullptr, VK_TAB, kCtrl | kShift, 3, "Label7"},
      {nullptr, VK_NEXT, kCtrl, 0, "Button1"},
      {nullptr, VK_PRIOR, kCtrl, 3, "Label7"},
      {"PageControl1", VK_PRIOR, kCtrl, 2, "PageControl1"},  // the tab strip keeps the focus
      {"PageControl1", VK_TAB, kCtrl, 3, "PageControl1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.page) + step.focused);
    if (step.from != nullptr) SetFocus(W().ControlHandle(step.from));
    Press(step.key, step.modifiers);
    EXPECT_EQ(W().SelectedPage(), step.page);
    EXPECT_EQ(Focused(), step.focused);
  }
}

// The wheel scrolls the shown list under the mouse, or the shown page's
// list, by the system's lines per notch, a line being a row; turns short of
// a notch add up.
TEST_F(KeysTest, TheWheelScrollsTheShownPagesListByRows) {
  struct Case {
    const char* name;
    int page;
    UINT lines;                // the system's lines per notch
    bool overList;             // the mouse over the list, else over the window's title
    std::vector<int> deltas;
    int registryOffset, servicesOffset, startupOffset;
    int dpi = 96;  // a row is 33 pixels at 96 DPI, scaled as the rows are
  };
  const Case cases[] = {
      {"registry, 3 lines", 0, 3, true, {-120}, 99, 0, 0},
      {"services shown", 1, 3, false, {-120, -120}, 0, 198, 0},
      {"start-up shown", 2, 1, true, {-120, -120, 120}, 0, 0, 33},
      {"fine wheel adds up", 0, 3, true, {-40, -40, -39}, 0, 0, 0},
      {"fine wheel reaches a notch", 0, 3, true, {-40, -40, -40, -60}, 99, 0, 0},
      {"a turn back starts afresh", 0, 2, true, {-60, 60, -120}, 66, 0, 0},
      {"about page: nothing", 3, 3, false, {-120}, 0, 0, 0},
      {"120 DPI: a row is 41 px", 1, 2, false, {-120, -120}, 0, 164, 0, 120},
      {"144 DPI: a row is 50 px", 0, 3, true, {-120}, 150, 0, 0, 144},
      {"192 DPI: a row is 66 px", 2, 1, true, {-120, -120, 120}, 0, 0, 66, 192},
  };
  UINT saved = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
  int openedAt = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dpi != openedAt) {
      const int dpi = c.dpi;
      display = [dpi] { return DisplaySettings{dpi, false}; };
      OpenActive();
      openedAt = dpi;
    }
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
    ASSERT_TRUE(BuildRows(W(), ResultList::Services, "s", 30));
    ASSERT_TRUE(BuildRows(W(), ResultList::Startup, "u", 30));
    W().SelectPage(c.page);
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, c.lines, nullptr, 0);
    const char* lists[] = {"scrlbx1", "ScrollBox1", "ScrollBox2"};
    RECT rect{};
    GetWindowRect(c.overList ? W().ControlHandle(lists[c.page]) : W().Handle(), &rect);
    const POINT at = c.overList ? POINT{rect.left + 100, rect.top + 100} : POINT{rect.left + 5, rect.top + 5};
    for (const int delta : c.deltas)
      SendMessageW(W().Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                   MAKELPARAM(at.x, at.y));
    EXPECT_EQ(W().ScrollOffset(ResultList::Registry), c.registryOffset);
    EXPECT_EQ(W().ScrollOffset(ResultList::Services), c.servicesOffset);
    EXPECT_EQ(W().ScrollOffset(ResultList::Startup), c.startupOffset);
    // The next case starts with a fresh turn.
    SendMessageW(W().Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 1), MAKELPARAM(at.x, at.y));
  }
  SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0);
}

}  // namespace
