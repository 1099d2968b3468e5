// On the server editions the server plan box lies over the desktop one. What
// the screen shows in that place must be the server box, whichever of the two
// boxes paints last; otherwise "执行(&X)" would act on a plan other than the
// one the field shows.
#include <vector>

#include "window_fixture.h"

namespace {

// The pixels of a control's place as the window's surface holds them.
std::vector<COLORREF> DrawnPixels(HWND topLevel, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, topLevel, reinterpret_cast<POINT*>(&rect), 2);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC window = GetDCEx(topLevel, nullptr, DCX_WINDOW | DCX_CACHE);
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  POINT origin{rect.left, rect.top};
  ClientToScreen(topLevel, &origin);
  RECT frame;
  GetWindowRect(topLevel, &frame);
  BitBlt(memory, 0, 0, width, height, window, origin.x - frame.left, origin.y - frame.top, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(topLevel, window);
  return pixels;
}

void Repaint(HWND control) {
  InvalidateRect(control, nullptr, TRUE);
  UpdateWindow(control);
  GdiFlush();
}

class PlanBoxDrawingTest : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlanBoxDrawingTest, TheServerBoxIsWhatIsDrawn) {
  OpenAndShow(GetParam());
  ASSERT_TRUE(window);
  W().SelectPage(1);
  UpdateWindow(W().Handle());
  HWND server = W().ControlHandle("ComboBox3");
  HWND desktop = W().ControlHandle("ComboBox2");
  ASSERT_TRUE(IsWindowVisible(server));

  // The server box painted last: what it draws itself.
  Repaint(desktop);
  Repaint(server);
  const std::vector<COLORREF> serverDrawn = DrawnPixels(W().Handle(), server);
  // The desktop box painted last, as when the page is first shown.
  Repaint(server);
  Repaint(desktop);
  EXPECT_EQ(DrawnPixels(W().Handle(), server), serverDrawn);

  // The desktop box alone shows another text in the same place, so the
  // comparison above tells the two apart.
  ShowWindow(server, SW_HIDE);
  Repaint(desktop);
  EXPECT_NE(DrawnPixels(W().Handle(), server), serverDrawn);
  ShowWindow(server, SW_SHOWNA);
}

INSTANTIATE_TEST_SUITE_P(ServerEditions, PlanBoxDrawingTest,
                         ::testing::Values("WinServer2003", "WinServer2008R2"));

}  // namespace
