// Scrolling a result list repaints its rows: compared by the pixels the
// window really shows, not by the controls' positions.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scroll_list.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"
#include "window_fixture.h"

namespace {

struct Capture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Where the two differ: the count and the bounding box, "" when equal.
std::string Differences(const Capture& a, const Capture& b) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  size_t count = 0;
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      if (a.pixels[i] == b.pixels[i]) continue;
      ++count;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels in x " + std::to_string(left) + ".." +
         std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
}

// Lets every pending paint of the list and its rows happen, without asking
// for any repaint of its own (that would hide a missing one).
void FinishPainting(HWND list) {
  RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ProcessPendingMessages();
  RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A window's client area as it is on screen, from top down to bottom.
Capture CaptureList(HWND list, int top, int bottom) {
  const int height = bottom - top;
  FinishPainting(list);
  RECT client{};
  GetClientRect(list, &client);
  Capture c;
  c.width = client.right;
  c.height = height;
  c.pixels.assign(static_cast<size_t>(c.width) * c.height, 0);
  HDC source = GetDC(list);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = c.width;
  info.bmiHeader.biHeight = -c.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, c.width, c.height, source, 0, top, SRCCOPY);
  GdiFlush();
  const auto* from = static_cast<const std::uint32_t*>(bits);
  for (size_t i = 0; i < c.pixels.size(); ++i) c.pixels[i] = from[i] & 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(list, source);
  return c;
}

int ClientHeight(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  return client.bottom;
}

// The ways a user scrolls: the arrows, a click in the track, the wheel, the thumb.
void ScrollToEndAndBack(MainWindow& w, HWND list) {
  for (int i = 0; i < 20; ++i) SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  FinishPainting(list);
  SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  FinishPainting(list);
  for (int i = 0; i < 5; ++i) {
    SendMessageW(w.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  }
  SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
  FinishPainting(list);
  SendMessageW(list, WM_VSCROLL, SB_PAGEUP, 0);
  FinishPainting(list);
  for (int i = 0; i < 5; ++i) SendMessageW(w.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  FinishPainting(list);
  for (int i = 0; i < 200 && w.ScrollOffset(ResultList::Registry) > 0; ++i) {
    SendMessageW(list, WM_VSCROLL, SB_LINEUP, 0);
  }
}

class ScrollPaintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenAndShow("Windows7");
    list = W().ControlHandle("scrlbx1");
  }
  HWND list = nullptr;
};

TEST_F(ScrollPaintTest, ScrollingAwayAndBackShowsTheSameRows) {
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
  const Capture before = CaptureList(list, 0, ClientHeight(list));
  ScrollToEndAndBack(W(), list);
  ASSERT_EQ(W().ScrollOffset(ResultList::Registry), 0);
  const Capture after = CaptureList(list, 0, ClientHeight(list));
  // Not a blank list compared with a blank list.
  int white = 0;
  for (std::uint32_t p : before.pixels) white += p == 0xFFFFFF;
  EXPECT_LT(white, static_cast<int>(before.pixels.size()) * 95 / 100);
  EXPECT_EQ(Differences(before, after), "");
}

TEST_F(ScrollPaintTest, RowScrolledIntoViewLooksAsWhenDrawnAtTheTop) {
  // Row 9's top (264) is a whole number of arrow steps; rows 11 and 12 start
  // below the visible part.
  constexpr int kFirstShown = 9;
  constexpr int kRowsCompared = 4;
  // The scrolled view shows the separator of the row above at its top edge.
  constexpr int kBelowSeparator = 2;
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30));
  FinishPainting(list);
  for (int i = 0; i < (kFirstShown - 1) * 33 / kScrollLineStep; ++i) {
    SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
    FinishPainting(list);
  }
  ASSERT_EQ(W().ScrollOffset(ResultList::Registry), (kFirstShown - 1) * 33);
  const Capture scrolled = CaptureList(list, kBelowSeparator, 33 * kRowsCompared);

  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 30 - kFirstShown + 1, kFirstShown));
  ASSERT_EQ(W().ScrollOffset(ResultList::Registry), 0);
  const Capture unscrolled = CaptureList(list, kBelowSeparator, 33 * kRowsCompared);
  EXPECT_EQ(Differences(scrolled, unscrolled), "");
}

// Status lines and progress bars change once per scanned item; drawn at a
// pace, they still end showing the latest state.
TEST_F(ScrollPaintTest, QuickStatusChangesEndShowingTheLatest) {
  for (const char* name : {"Label1", "ProgressBar1"}) {
    SCOPED_TRACE(name);
    HWND control = W().ControlHandle(name);
    FinishPainting(control);
    for (int i = 1; i <= 50; ++i) {
      if (std::string(name) == "Label1") {
        W().SetCaption(name, "正在检查优化项目：第" + std::to_string(i) + "项");
      } else {
        W().SetProgress(name, 0, 50, i);
      }
    }
    // The last changes come too soon to be drawn at once: the timer shows
    // them, with nobody asking for the control.
    const DWORD until = GetTickCount() + 300;
    while (GetTickCount() < until) {
      ProcessPendingMessages();
      Sleep(5);
    }
    EXPECT_TRUE(IsWindowVisible(control));
    const Capture shown = CaptureList(control, 0, ClientHeight(control));
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const Capture redrawn = CaptureList(control, 0, ClientHeight(control));
    EXPECT_EQ(Differences(shown, redrawn), "");
    if (std::string(name) == "Label1") {
      wchar_t text[64] = {};
      GetWindowTextW(control, text, 64);
      EXPECT_EQ(Narrow(text), "正在检查优化项目：第50项");
    } else {
      EXPECT_EQ(SendMessageW(control, PBM_GETPOS, 0, 0), 50);
    }
  }
}

// A command turns its button off while it runs; the button's look is drawn
// with the command's other kept changes. Whether the command ends within the
// pacing interval or after it, changes the button's caption meanwhile or
// leaves it off, the button ends off or on as set and looks it.
TEST_F(WindowTest, AButtonTurnedOffAndOnByACommandEndsLookingAsItIs) {
  struct Case {
    const char* name;
    bool captioned;  // the command shows its own caption on the button meanwhile
    DWORD pauseMs;   // past the pacing interval when not 0
    bool endsOn;
  };
  const Case cases[] = {
      {"quick", false, 0, true},
      {"quick, captioned", true, 0, true},
      {"past the interval", false, 60, true},
      {"past the interval, captioned", true, 60, true},
      {"ends off", false, 0, false},
      {"ends off, captioned", true, 0, false},
      {"ends off past the interval", false, 60, false},
  };
  OpenAndShow("Windows7");
  HWND button = W().ControlHandle("Button1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    W().SetEnabled("Button1", true);  // outside a command: drawn at once
    ASSERT_TRUE(IsWindowEnabled(button));
    bool onWhileRunning = true;
    workers.registryScan = [&](RowHost& host, const SystemFacts&) {
      host.SetEnabled("Button1", false);
      onWhileRunning = host.IsEnabled("Button1");
      if (c.captioned) host.SetCaption("Button1", "正在扫描");
      if (c.pauseMs != 0) Sleep(c.pauseMs);
      host.SetCaption("Label1", "完成");
      if (c.captioned) host.SetCaption("Button1", "扫描(&U)");
      if (c.endsOn) host.SetEnabled("Button1", true);
    };
    W().Click("Button1");
    EXPECT_FALSE(onWhileRunning);
    EXPECT_EQ(IsWindowEnabled(button) != FALSE, c.endsOn);
    const Capture shown = CaptureList(button, 0, ClientHeight(button));
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    const Capture redrawn = CaptureList(button, 0, ClientHeight(button));
    EXPECT_EQ(Differences(shown, redrawn), "");
  }
  // A hidden button stays hidden: its look is not kept, it has none to draw.
  W().SetEnabled("Button1", true);
  ShowWindow(button, SW_HIDE);
  bool ran = false;
  workers.registryScan = [&ran](RowHost& host, const SystemFacts&) {
    host.SetEnabled("Button1", false);
    host.SetEnabled("Button1", true);
    ran = true;
  };
  W().Click("Button1");
  EXPECT_TRUE(ran);
  EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_TRUE(IsWindowEnabled(button));
}

// A scan's many status changes end, with its command, showing its last one on
// the screen; and one read back by name is the last one set.
TEST_F(WindowTest, AScansLastStatusShowsWhenItsCommandEnds) {
  workers.serviceScan = [](RowHost& host, const SystemFacts&) {
    for (int i = 1; i <= 30; ++i) host.SetCaption("Label2", "第" + std::to_string(i) + "项");
    host.SetProgress("ProgressBar2", 0, 30, 30);
  };
  OpenAndShow("Windows7");
  // The handles as the page holds them: reading them by name would show
  // what was kept.
  HWND page = W().ControlHandle("TabSheet2");
  HWND label = FindWindowExW(page, nullptr, L"Static", nullptr);
  HWND bar = FindWindowExW(page, nullptr, PROGRESS_CLASSW, nullptr);
  wchar_t text[32] = {};
  GetWindowTextW(label, text, 32);
  EXPECT_EQ(Narrow(text), "第30项");
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 30);
  W().SetCaption("Label2", "甲");
  W().SetCaption("Label2", "乙");
  EXPECT_EQ(W().GetCaption("Label2"), "乙");
}

}  // namespace
