// The window at 96, 120, 144 and 192 DPI: the form scaled from its 96-DPI
// table, rows that end left of the list's scroll bar, a window that fits its
// monitor's work area, and every caption whole in its control.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/form_layout.h"
#include "app/program_start.h"
#include "app/rows/window_scale.h"
#include "app/scroll_list.h"
#include "app/ui_text.h"
#include "app_window_test_util.h"
#include "sysaccess/edition.h"
#include "window_fixture.h"

namespace {

constexpr int kDpis[] = {96, 120, 144, 192};

class DpiWindowTest : public WindowTest {
 protected:
  void OpenAt(int dpi, const std::string& edition = "Windows7") {
    display = [dpi] { return DisplaySettings{dpi, false}; };
    Open(edition);
  }
  void ShowEveryPage() {
    for (int page = 3; page >= 0; --page) W().SelectPage(page);
  }
};

ControlGeometry GeometryOf(MainWindow& w, const std::string& name) {
  ControlGeometry g;
  EXPECT_TRUE(w.Geometry(name, g)) << name;
  return g;
}

TEST_F(DpiWindowTest, TheFormIsItsTableScaledByDpiOver96) {
  for (const int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    OpenAt(dpi);
    ShowEveryPage();
    const auto px = [dpi](int length) { return scale::Px(length, dpi); };
    for (const FixedControl& c : FixedControls()) {
      SCOPED_TRACE(c.name);
      const ControlGeometry g = GeometryOf(W(), c.name);
      EXPECT_EQ(g.left, px(c.left));
      EXPECT_EQ(g.top, px(c.top));
      EXPECT_EQ(g.width, px(c.width));
      if (c.kind != FixedKind::ComboBox) EXPECT_EQ(g.height, px(c.height));
    }
    const ControlGeometry tabs = GeometryOf(W(), "PageControl1");
    EXPECT_EQ(std::vector<int>({tabs.left, tabs.top, tabs.width, tabs.height}),
              std::vector<int>({px(8), px(8), px(729), px(497)}));
    RECT item{};
    SendMessageW(W().ControlHandle("PageControl1"), TCM_GETITEMRECT, 0,
                 reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.right - item.left, px(100));
    EXPECT_EQ(item.bottom - item.top, px(26));
    // The font by point size: 9 points, the form's 12 pixels at 96 DPI.
    for (const char* name : {"Label1", "Button1", "ComboBox2", "Label4", "Button7"}) {
      const LOGFONTW font = FontOf(W().ControlHandle(name));
      EXPECT_EQ(font.lfHeight, -scale::FontPixels(9, dpi)) << name;
      EXPECT_EQ(std::wstring(font.lfFaceName), L"宋体") << name;
    }
    window.reset();
  }
}

// The window opens inside the work area of the monitor under the mouse; where
// the scaled form does not fit it, the client area scrolls so that every
// control can still be reached.
TEST_F(DpiWindowTest, TheWindowFitsTheWorkAreaAndScrollsToEveryControl) {
  const RECT work = WorkAreaUnderMouse();
  for (const int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    OpenAt(dpi);
    RECT frame{};
    GetWindowRect(W().Handle(), &frame);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    RECT client{};
    GetClientRect(W().Handle(), &client);
    const LONG style = GetWindowLongW(W().Handle(), GWL_STYLE);
    const bool scrollsX = (style & WS_HSCROLL) != 0, scrollsY = (style & WS_VSCROLL) != 0;
    // Whole when it fits, at 96 DPI the form's own 746 x 513.
    if (!scrollsX) EXPECT_EQ(client.right, scale::Px(746, dpi));
    if (!scrollsY) EXPECT_EQ(client.bottom, scale::Px(513, dpi));
    if (dpi == 96) EXPECT_FALSE(scrollsX || scrollsY);
    // Scrolled to the end, the bottom right button lies inside the client area.
    if (scrollsX) SendMessageW(W().Handle(), WM_HSCROLL, SB_BOTTOM, 0);
    if (scrollsY) SendMessageW(W().Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    RECT button{};
    GetWindowRect(W().ControlHandle("Button5"), &button);
    MapWindowPoints(nullptr, W().Handle(), reinterpret_cast<POINT*>(&button), 2);
    EXPECT_GE(button.left, 0);
    EXPECT_GE(button.top, 0);
    EXPECT_LE(button.right, client.right);
    EXPECT_LE(button.bottom, client.bottom);
    // And back at the start, the tab strip is where the form puts it.
    if (scrollsX) SendMessageW(W().Handle(), WM_HSCROLL, SB_TOP, 0);
    if (scrollsY) SendMessageW(W().Handle(), WM_VSCROLL, SB_TOP, 0);
    RECT tabs{};
    GetWindowRect(W().ControlHandle("PageControl1"), &tabs);
    MapWindowPoints(nullptr, W().Handle(), reinterpret_cast<POINT*>(&tabs), 2);
    EXPECT_EQ(tabs.left, scale::Px(8, dpi));
    EXPECT_EQ(tabs.top, scale::Px(8, dpi));
    window.reset();
  }
}

// Rows are placed at the window's DPI and end left of the list's scroll bar;
// one step of the bar moves the list 8 pixels at 96 DPI, in proportion elsewhere.
TEST_F(DpiWindowTest, RowsScaleAndEndLeftOfTheListsScrollBar) {
  for (const int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    OpenAt(dpi);
    const auto px = [dpi](int length) { return scale::Px(length, dpi); };
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
    HWND list = W().ControlHandle("scrlbx1");
    // 30 rows: the bar shows, and the client area is what is left beside it.
    ASSERT_NE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL, 0);
    RECT client{};
    GetClientRect(list, &client);
    const int room = client.right;
    for (const int row : {1, 10, 30}) {
      const std::string id = std::to_string(row);
      const int k = row - 1;
      EXPECT_EQ(GeometryOf(W(), "tr" + id).top, px(3 + 33 * k));
      EXPECT_EQ(GeometryOf(W(), "cr" + id).top, px(5 + 33 * k));
      EXPECT_EQ(GeometryOf(W(), "br" + id).top, px(5 + 33 * k));
      EXPECT_EQ(GeometryOf(W(), "h" + id).top, px(33 * (k + 1)));
      for (const char* prefix : {"t", "c", "y", "b"}) {
        const ControlGeometry g = GeometryOf(W(), prefix + std::string("r") + id);
        EXPECT_LE(g.left + g.width, room) << prefix << id;
      }
      const ControlGeometry button = GeometryOf(W(), "br" + id);
      EXPECT_EQ(button.width, px(70));
      EXPECT_EQ(button.height, px(22));
      // The advice text ends before the button begins.
      const ControlGeometry advice = GeometryOf(W(), "yr" + id);
      EXPECT_LT(advice.left + advice.width, button.left);
    }
    // With room, at 96 DPI the form's own place; a system scroll bar wider than
    // the form's room (the screen's DPI above the window's) moves the button
    // left until it ends at the bar.
    const ControlGeometry first = GeometryOf(W(), "br1");
    if (room >= px(695)) {
      if (dpi == 96) EXPECT_EQ(first.left, 625);
    } else {
      EXPECT_EQ(first.left + first.width, room);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    // Down to the last separator, or the last advice text, which reaches lower.
    EXPECT_EQ(info.nMax + 1, std::max(px(33 * 30) + px(2), px(10 + 33 * 29) + px(25)));
    SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(W().ScrollOffset(ResultList::Registry), px(kScrollLineStep));
    window.reset();
  }
}

// The row pictures are drawn at the scaled size: nothing of the circle is
// cut, and it fills the scaled field as the 25-pixel one fills the 30-pixel field.
TEST_F(DpiWindowTest, RowPicturesGrowWithTheDpi) {
  for (const int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    OpenAt(dpi);
    ShowWindow(W().Handle(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 2));
    HWND picture = W().ControlHandle("tr1");
    RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT rect{};
    GetWindowRect(picture, &rect);
    const std::vector<std::uint32_t> pixels = CaptureScreen(rect);
    const int width = rect.right - rect.left;
    ASSERT_EQ(width, scale::Px(30, dpi));
    // The red circle's extent: rows and columns holding a non-white pixel.
    int right = -1, bottom = -1;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if ((pixels[i] & 0xFFFFFF) == 0xFFFFFF) continue;
      right = std::max(right, static_cast<int>(i % width));
      bottom = std::max(bottom, static_cast<int>(i / width));
    }
    EXPECT_NEAR(right + 1, scale::Px(25, dpi), 2);
    EXPECT_NEAR(bottom + 1, scale::Px(25, dpi), 2);
    window.reset();
  }
}

// What a control's text needs, in the control's own font.
SIZE TextExtent(HWND control, const std::wstring& text, UINT format = DT_SINGLELINE,
                int wrapWidth = 0) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, wrapWidth, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{rect.right, rect.bottom};
}

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, &text[0], static_cast<int>(text.size()))));
  return text;
}

// Whether the control shows its whole caption; "" when it does, else why not.
std::string CaptionFits(MainWindow& w, const std::string& name) {
  HWND hwnd = w.ControlHandle(name);
  const std::wstring text = TextOf(hwnd);
  if (text.empty()) return "";
  RECT box{};
  GetClientRect(hwnd, &box);
  const int width = box.right, height = box.bottom;
  const int edge = 2 * GetSystemMetrics(SM_CXEDGE);
  int room = width, roomHeight = height;
  UINT format = DT_SINGLELINE;
  switch (w.KindOf(name)) {
    case ControlKind::Button:
    case ControlKind::RowButton:
      format |= 0;  // the underlined letter's "&" takes no room
      room = width - 2 * edge;
      break;
    case ControlKind::RowCheckBox:
      room = width - GetSystemMetrics(SM_CXMENUCHECK) - GetSystemMetrics(SM_CXEDGE);
      break;
    case ControlKind::GroupBox: room = width - 4 * edge; break;
    case ControlKind::RowLabel:
      // Advice texts wrap within their height; information lines are one line.
      format = DT_WORDBREAK | DT_NOPREFIX;
      break;
    case ControlKind::RowEdit: {
      RECT format_rect{};
      SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format_rect));
      room = format_rect.right - format_rect.left;
      format |= DT_NOPREFIX;
      break;
    }
    case ControlKind::Label:
    case ControlKind::Link: format |= DT_NOPREFIX; break;
    default: return "";
  }
  const SIZE need = TextExtent(hwnd, text, format, room);
  // One line is whole when the characters' height (the font's em, without
  // the space a line keeps above and below) fits the control's.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof(font), &font);
  const int needHeight = (format & DT_SINGLELINE) != 0 ? -font.lfHeight : need.cy;
  if (need.cx <= room && needHeight <= roomHeight) return "";
  return name + " \"" + Narrow(text) + "\" needs " + std::to_string(need.cx) + "x" +
         std::to_string(needHeight) + ", has " + std::to_string(room) + "x" +
         std::to_string(roomHeight);
}

// Every caption of the form and of the rows of the real scans of this system
// fits its control at each DPI: single-line captions on their line, advice
// texts wrapped within their height, fields cut with an ellipsis.
TEST_F(DpiWindowTest, EveryCaptionOfTheFormAndTheRowsFitsAtEveryDpi) {
  workers = ProgramWorkers();
  const SystemFacts system = DetectSystemFacts();
  for (const int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    display = [dpi] { return DisplaySettings{dpi, false}; };
    facts = system;
    window = std::make_unique<MainWindow>(workers, [this] { return facts; });
    window->SetDisplaySource(display);
    ASSERT_TRUE(window->Create(GetModuleHandleW(nullptr)));
    W().Show(SW_SHOWNOACTIVATE);
    ShowEveryPage();
    std::vector<std::string> names;
    for (const FixedControl& c : FixedControls()) names.push_back(c.name);
    int rows = 0;
    for (const ResultList list : {ResultList::Registry, ResultList::Services, ResultList::Startup}) {
      for (const std::string& name : W().ListControlNames(list)) {
        names.push_back(name);
        ++rows;
      }
    }
    EXPECT_GT(rows, 400);  // the scans found what they find on any system
    std::vector<std::string> faults;
    for (const std::string& name : names) {
      const std::string fault = CaptionFits(W(), name);
      if (!fault.empty()) faults.push_back(fault);
    }
    // The row buttons' other captions, and the page tabs.
    const std::string button = W().ListControlNames(ResultList::Registry).at(3);
    ASSERT_EQ(W().KindOf(button), ControlKind::RowButton);
    for (const char* caption : {rows::kOptimiseCaption, rows::kRevertCaption,
                                rows::kRunningCaption, rows::kDoneCaption, rows::kFailedCaption}) {
      W().SetCaption(button, caption);
      const std::string fault = CaptionFits(W(), button);
      if (!fault.empty()) faults.push_back(fault);
    }
    HWND tabs = W().ControlHandle("PageControl1");
    for (int i = 0; i < 4; ++i) {
      RECT item{};
      SendMessageW(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
      const SIZE need = TextExtent(tabs, Wide(Pages()[i].caption));
      if (need.cx > item.right - item.left || need.cy > item.bottom - item.top)
        faults.push_back(std::string("tab ") + Pages()[i].caption);
    }
    EXPECT_EQ(faults, std::vector<std::string>());
    window.reset();
  }
}

// A start-up path too long for its field is cut in its middle with an
// ellipsis; the field's tip shows it whole. A name that fits is left alone.
TEST_F(DpiWindowTest, AStartupPathTooLongForItsFieldIsCutAndWholeInItsTip) {
  const std::string longPath =
      "路径:C:\\Program Files\\A Vendor With A Long Name\\Its Product Suite\\Version 12.4\\"
      "Updater\\bin\\product_update_helper.exe /silent /schedule=daily";
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    OpenAt(dpi);
    W().SelectPage(2);
    rows::ListWriter out(W(), ResultList::Startup);
    out.Begin("");
    rows::EntryRowArgs row;
    row.imageName = "tssr201";
    row.nameFieldName = "cssr201";
    row.name = "helper";
    row.pathFieldName = "yssr201";
    row.pathText = longPath;
    row.buttonName = "clsr201";
    row.buttonCaption = rows::kOptimiseCaption;
    ASSERT_TRUE(out.AddEntryRow(row));
    out.Abandon();
    const std::string shown = W().GetCaption("yssr201");
    EXPECT_LT(shown.size(), longPath.size());
    EXPECT_NE(shown.find("…"), std::string::npos) << shown;
    // Its beginning and its end stay: the drive, and the command's last words.
    EXPECT_EQ(shown.rfind("路径:C:\\Program", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 6), "=daily") << shown;
    EXPECT_EQ(CaptionFits(W(), "yssr201"), "");
    EXPECT_EQ(W().GetCaption("cssr201"), "helper");
    // The tip of the field, when the mouse comes over it.
    HWND field = W().ControlHandle("yssr201");
    MSG move{};
    move.hwnd = field;
    move.message = WM_MOUSEMOVE;
    W().TranslateDialogMessage(move);
    HWND tips = RowTipWindow(W().Handle());
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TipText(tips, field), longPath);
    window.reset();
  }
}

// The default display source is the screen's: the program is DPI aware, so
// the window takes the DPI the system draws at (run once with the prefix's
// LogPixels at 144: scripts/screenshot.sh does so at every DPI).
TEST_F(WindowTest, TheWindowTakesTheScreensDpi) {
  Open("Windows7");
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(W().Dpi(), dpi);
  EXPECT_EQ(FontOf(W().ControlHandle("Button1")).lfHeight, -scale::FontPixels(9, dpi));
  ControlGeometry g;
  ASSERT_TRUE(W().Geometry("Button1", g));
  EXPECT_EQ(g.width, scale::Px(83, dpi));
}

}  // namespace

namespace {

// High contrast: the lists, their texts and the link take the system's
// colours (here a white-on-black scheme set for the test); otherwise the
// form's own, whatever the system's colours are. The link is underlined.
TEST_F(WindowTest, HighContrastTakesTheSystemsColoursForListsTextsAndTheLink) {
  const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HOTLIGHT};
  COLORREF saved[3];
  for (int i = 0; i < 3; ++i) saved[i] = GetSysColor(elements[i]);
  const COLORREF scheme[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 0)};
  SetSysColors(3, elements, scheme);
  struct Case {
    bool highContrast;
    COLORREF advice, infoLine, link, background;
  };
  const Case cases[] = {
      {true, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 0, 0)},
      {false, RGB(0xC0, 0xC0, 0xC0), RGB(0, 0, 255), RGB(0, 0, 255), RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highContrast);
    display = [&c] { return DisplaySettings{96, c.highContrast}; };
    Open("Windows7");
    ShowWindow(W().Handle(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 2));
    ASSERT_TRUE(W().AddRowLabel(ResultList::Registry, "info", 80, "信息", 0, 690, 25,
                                kColourBlue, kAlignCentre));
    EXPECT_EQ(TextColourOf(W().ControlHandle("yr1")), c.advice);
    EXPECT_EQ(TextColourOf(W().ControlHandle("info")), c.infoLine);
    W().SelectPage(3);
    HWND link = W().ControlHandle("Label7");
    EXPECT_EQ(TextColourOf(link), c.link);
    EXPECT_TRUE(FontOf(link).lfUnderline);
    // The list's background, as painted, below its rows.
    W().SelectPage(0);
    HWND list = W().ControlHandle("scrlbx1");
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rect{};
    GetWindowRect(list, &rect);
    const RECT below{rect.left + 20, rect.bottom - 20, rect.left + 21, rect.bottom - 19};
    const std::vector<std::uint32_t> pixel = CaptureScreen(below);
    ASSERT_EQ(pixel.size(), 1u);
    const COLORREF painted = RGB((pixel[0] >> 16) & 0xFF, (pixel[0] >> 8) & 0xFF, pixel[0] & 0xFF);
    EXPECT_EQ(painted, c.background);
    window.reset();
  }
  SetSysColors(3, elements, saved);
}

// Switching high contrast on while the window is open recolours it.
TEST_F(WindowTest, HighContrastSwitchedOnLaterRecoloursTheRows) {
  bool on = false;
  display = [&on] { return DisplaySettings{96, on}; };
  Open("Windows7");
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 1));
  EXPECT_EQ(TextColourOf(W().ControlHandle("yr1")), RGB(0xC0, 0xC0, 0xC0));
  on = true;
  SendMessageW(W().Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  EXPECT_EQ(TextColourOf(W().ControlHandle("yr1")), GetSysColor(COLOR_WINDOWTEXT));
  on = false;
  SendMessageW(W().Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  EXPECT_EQ(TextColourOf(W().ControlHandle("yr1")), RGB(0xC0, 0xC0, 0xC0));
}

}  // namespace

namespace {

// The program's own icon, as the title bar, the taskbar and Alt+Tab take it:
// the window's big and small icons and its class's, at the system's sizes,
// none of them the generic application icon; the resource holds every size.
TEST_F(WindowTest, TheWindowShowsTheProgramsOwnIcon) {
  Open("Windows7");
  HWND w = W().Handle();
  const struct {
    const char* what;
    HICON icon;
    int size;
  } icons[] = {
      {"big", reinterpret_cast<HICON>(SendMessageW(w, WM_GETICON, ICON_BIG, 0)),
       GetSystemMetrics(SM_CXICON)},
      {"small", reinterpret_cast<HICON>(SendMessageW(w, WM_GETICON, ICON_SMALL, 0)),
       GetSystemMetrics(SM_CXSMICON)},
      {"class", reinterpret_cast<HICON>(GetClassLongPtrW(w, GCLP_HICON)), GetSystemMetrics(SM_CXICON)},
      {"class small", reinterpret_cast<HICON>(GetClassLongPtrW(w, GCLP_HICONSM)),
       GetSystemMetrics(SM_CXSMICON)},
  };
  HICON generic = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  for (const auto& i : icons) {
    SCOPED_TRACE(i.what);
    ASSERT_NE(i.icon, nullptr);
    EXPECT_NE(i.icon, generic);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(i.icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, i.size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  // The icon group's directory: one image per size.
  HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(1), reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
  ASSERT_NE(group, nullptr);
  const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
  ASSERT_NE(directory, nullptr);
  const int count = directory[4] | (directory[5] << 8);
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const int width = directory[6 + 14 * i];  // 0 stands for 256
    sizes.push_back(width == 0 ? 256 : width);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
}

}  // namespace
