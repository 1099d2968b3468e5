// The XP-family registry page through the real window: the page fills when
// the window opens, and one-click optimise runs the ticked rows, shows its
// message and scans again.
#include "app/catalogue_workers.h"
#include "catalogue/scan_sandbox.h"
#include "sysaccess/registry.h"
#include "window_fixture.h"

namespace {

const char kAutoPlay[] = R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";

class XpRegistryWindowTest : public WindowTest {};

TEST_F(XpRegistryWindowTest, PageFillsAtStartAndOneClickOptimisesTheTickedRows) {
  RegistrySandbox box;
  box.Dword(kAutoPlay, "NoDriveTypeAutoRun", 145);  // autoplay on: not optimised
  WireCatalogueWorkers(workers);
  OpenAndShow("WindowsXP");
  ASSERT_TRUE(window);
  // Rows of this family's own items, and the autoplay row to optimise.
  EXPECT_TRUE(Listed(ResultList::Registry, "xpc42"));
  ASSERT_TRUE(Listed(ResultList::Registry, "ypautdk"));
  for (const std::string& name : W().ListControlNames(ResultList::Registry))
    if (W().IsCheckBox(name)) W().SetTicked(name, name == "c1");

  messages.clear();
  W().Click("Button5");  // "一键优化(&Y)"
  EXPECT_EQ(RegReadDword(kAutoPlay, "NoDriveTypeAutoRun"), 221u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "提示:优化完成,部分优化需重启生效！");
  EXPECT_EQ(messages[0].caption, "信息");
  EXPECT_EQ(W().GetCaption("Button5"), "一键优化(&Y)");
  EXPECT_TRUE(W().IsEnabled("Button5"));
  // The rescan shows the item among the optimised ones.
  EXPECT_FALSE(Listed(ResultList::Registry, "ypautdk"));
  EXPECT_TRUE(Listed(ResultList::Registry, "ypautogb"));
}

}  // namespace
