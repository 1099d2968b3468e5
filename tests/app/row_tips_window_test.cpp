// Row tooltips: every row button and tick box of a scan has a tip whose text
// comes from the row preview at the time of hovering; a rescan replaces the
// tips with its rows' tips; the real wiring shows the registry change.
#include <string>

#include "app/catalogue_workers.h"
#include "catalogue/catalogue_keys.h"
#include "catalogue/scan_sandbox.h"
#include "app_window_test_util.h"
#include "window_fixture.h"

namespace {

// The mouse comes over a control, as the message loop sees it.
void Hover(MainWindow& window, HWND control) {
  MSG move{};
  move.hwnd = control;
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(5, 5);
  window.TranslateDialogMessage(move);
}

class RowTipsWindowTest : public WindowTest {};

TEST_F(RowTipsWindowTest, EachRowButtonAndTickBoxAsksThePreviewWhenHovered) {
  int rows = 3;
  workers.registryScan = [&rows](RowHost& host, const SystemFacts&) {
    BuildRows(host, ResultList::Registry, "r", rows);
  };
  workers.rowPreview = [](const SystemFacts& facts, const std::string& name) {
    return facts.editionName + " " + name + "\n第二行";
  };
  OpenAndShow("Windows7");
  ASSERT_TRUE(window);
  // The scan itself makes no tip, nor the window for them; the mouse over a
  // row button or tick box does.
  EXPECT_EQ(RowTipWindow(W().Handle()), nullptr);
  Hover(W(), W().ControlHandle("yr1"));  // a grey advice label has none
  EXPECT_EQ(RowTipWindow(W().Handle()), nullptr);
  Hover(W(), W().ControlHandle("br2"));
  const HWND tips = RowTipWindow(W().Handle());
  ASSERT_NE(tips, nullptr);
  Hover(W(), W().ControlHandle("cr3"));
  Hover(W(), W().ControlHandle("cr3"));
  Hover(W(), W().ControlHandle("yr1"));  // a grey advice label has none
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
  EXPECT_EQ(TipText(tips, W().ControlHandle("br2")), "Windows7 br2\r\n第二行");
  EXPECT_EQ(TipText(tips, W().ControlHandle("cr3")), "Windows7 cr3\r\n第二行");

  // The rescan's rows replace the old ones and their tips.
  rows = 2;
  W().Click("Button1");
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
  Hover(W(), W().ControlHandle("br1"));
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(TipText(tips, W().ControlHandle("br1")), "Windows7 br1\r\n第二行");
}

TEST_F(RowTipsWindowTest, RegistryRowTipNamesTheValueWithItsDataNowAndAfter) {
  RegistrySandbox box;
  box.Dword(kPoliciesExplorer, "NoDriveTypeAutoRun", 145);  // autoplay on: not optimised
  WireCatalogueWorkers(workers);
  OpenAndShow("Windows7");
  ASSERT_TRUE(window);
  Hover(W(), W().ControlHandle("ypautdk"));
  const HWND tips = RowTipWindow(W().Handle());
  ASSERT_NE(tips, nullptr);
  const std::string text = TipText(tips, W().ControlHandle("ypautdk"));
  EXPECT_NE(text.find("NoDriveTypeAutoRun：REG_DWORD 145 → REG_DWORD "), std::string::npos)
      << text;
}

}  // namespace
