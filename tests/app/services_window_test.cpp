// The service page through the real window, wired as in Tavik.exe: the scan
// fills the page at start-up, row buttons, one-click and restore run against
// the registry of the prefix; and on server editions the plan field shows the
// server plan box's own text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app_window_test_util.h"
#include "services/service_test_support.h"
#include "sysaccess/system.h"
#include "window_fixture.h"

namespace {

// Where the window shows item id: above the red line, below it, or not at all.
Listed WhereShown(const MainWindow& window, int id) {
  ControlGeometry row, line;
  if (!window.Geometry("cs" + std::to_string(id), row) || !window.Geometry("ftjs", line))
    return Listed::Nowhere;
  return row.top < line.top ? Listed::First : Listed::Second;
}

class ServicesWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WireCatalogueWorkers(workers);
    // Every catalogue service disabled, then two still to change.
    box.InstallEvery(4u);
    box.Install("RemoteRegistry", 2u);
    box.Install("W32Time", 2u);
  }
  ServiceSandbox box;
};

TEST_F(ServicesWindowTest, ScanFillsThePageAtStartUpAndCommandsChangeServices) {
  OpenAndShow("Windows7");
  ASSERT_TRUE(messages.empty());
  EXPECT_EQ(W().GetCaption("Label2"), "扫描完毕,请根据个人需求进行优化!");
  EXPECT_TRUE(W().IsEnabled("Button6"));
  EXPECT_EQ(WhereShown(W(), 2), Listed::First);
  EXPECT_EQ(WhereShown(W(), 11), Listed::First);
  EXPECT_EQ(WhereShown(W(), 1), Listed::Second);
  EXPECT_TRUE(W().HasControl("ftjs"));
  EXPECT_EQ(W().KindOf("remoteo"), ControlKind::RowButton);

  // A row button through a click on the window.
  W().Click("remoteo");
  EXPECT_EQ(W().GetCaption("remoteo"), "执行成功");
  EXPECT_FALSE(W().IsEnabled("remoteo"));
  EXPECT_EQ(StartOf("RemoteRegistry"), 4u);

  // One-click: the ticked Windows Time row, the message, the rescan.
  W().Click("Button7");
  EXPECT_EQ(StartOf("W32Time"), 4u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "提示:优化完成!               ");
  EXPECT_EQ(messages[0].style, 0x40u);
  EXPECT_EQ(WhereShown(W(), 11), Listed::Second);
  EXPECT_EQ(WhereShown(W(), 2), Listed::Second);

  // Restore: the Vista list, its message and the rescan.
  W().Click("Button8");
  EXPECT_EQ(StartOf("RemoteRegistry"), 3u);
  EXPECT_EQ(StartOf("WSearch"), 2u);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, "提示:所有被优化的系统服务均已还原为系统默认配置！");
  EXPECT_EQ(WhereShown(W(), 1), Listed::First);
  EXPECT_EQ(W().GetCaption("Button8"), "一键还原(&K)");
}

TEST_F(ServicesWindowTest, OneClickThatCannotChangeAServiceSaysWhich) {
  OpenAndShow("Windows7");
  ASSERT_EQ(WhereShown(W(), 11), Listed::First);
  {
    ReadOnlyKey locked(ServiceKeyPath("W32Time"));
    ASSERT_TRUE(locked.Applied());
    W().Click("Button7");
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "提示:优化未全部完成,有1个系统服务未能更改:W32Time");
  EXPECT_EQ(messages[0].caption, "信息");
  EXPECT_EQ(messages[0].style, 0x30u);
  EXPECT_EQ(StartOf("W32Time"), 2u);
  EXPECT_EQ(StartOf("RemoteRegistry"), 4u);
  EXPECT_EQ(W().GetCaption("Button7"), "一键优化(&Y)");
}

// What the screen shows inside a control's rectangle.
std::vector<std::uint32_t> ScreenPixels(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  return CaptureScreen(r);
}

// Shows the service page and lets every control paint.
void PaintServicePage(MainWindow& window) {
  window.SelectPage(1);
  RedrawWindow(window.Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  for (int i = 0; i < 20; ++i) {
    ProcessPendingMessages();
    Sleep(10);
  }
}

TEST_F(WindowTest, ServerEditionsDrawTheServerPlanBoxNotTheDesktopOne) {
  Open("WinServer2008R2");
  ShowWindow(W().Handle(), SW_SHOW);
  SetForegroundWindow(W().Handle());
  HWND server = W().ControlHandle("ComboBox3");
  HWND desktop = W().ControlHandle("ComboBox2");
  PaintServicePage(W());
  const std::vector<std::uint32_t> shown = ScreenPixels(server);

  // Another desktop plan chosen: the field must not change.
  SendMessageW(desktop, CB_SETCURSEL, 0, 0);
  PaintServicePage(W());
  EXPECT_EQ(ScreenPixels(server), shown) << "the desktop plan box paints over the field";

  // Another server plan chosen: the field shows it (the capture is real).
  SendMessageW(server, CB_SETCURSEL, 1, 0);
  PaintServicePage(W());
  EXPECT_NE(ScreenPixels(server), shown);
  EXPECT_EQ(W().GetCaption("ComboBox3"), "恢复系统默认");
}

}  // namespace
