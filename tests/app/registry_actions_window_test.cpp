// A registry row button through the real window: the scan lists the item, a
// click on "立即优化" runs its actions and captions the button, and the next
// scan shows the item among the optimised ones.
#include "app/catalogue_workers.h"
#include "catalogue/catalogue_keys.h"
#include "catalogue/scan_sandbox.h"
#include "sysaccess/registry.h"
#include "window_fixture.h"

namespace {

class RegistryActionsWindowTest : public WindowTest {};

TEST_F(RegistryActionsWindowTest, OptimiseClickCaptionsTheButtonAndTheRescanMovesTheRow) {
  RegistrySandbox box;
  box.Dword(kPoliciesExplorer, "NoDriveTypeAutoRun", 145);  // autoplay on: not optimised
  WireCatalogueWorkers(workers);
  OpenAndShow("Windows7");
  ASSERT_TRUE(window);
  ASSERT_TRUE(Listed(ResultList::Registry, "ypautdk"));
  EXPECT_EQ(W().GetCaption("ypautdk"), "立即优化");

  W().Click("ypautdk");
  EXPECT_EQ(W().GetCaption("ypautdk"), "执行成功");
  EXPECT_FALSE(W().IsEnabled("ypautdk"));
  EXPECT_EQ(RegReadDword(kPoliciesExplorer, "NoDriveTypeAutoRun"), 221u);

  W().Click("Button1");  // "扫描(&U)"
  EXPECT_FALSE(Listed(ResultList::Registry, "ypautdk"));
  ASSERT_TRUE(Listed(ResultList::Registry, "ypautogb"));
  EXPECT_EQ(W().GetCaption("ypautogb"), "还原默认");
  EXPECT_FALSE(W().IsEnabled("c1"));  // second-list tick boxes are greyed out

  W().Click("ypautogb");
  EXPECT_EQ(W().GetCaption("ypautogb"), "执行成功");
  EXPECT_EQ(RegReadDword(kPoliciesExplorer, "NoDriveTypeAutoRun"), 145u);
}

}  // namespace
