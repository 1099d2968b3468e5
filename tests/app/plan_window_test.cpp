// The service plans through the real window: a plan chosen in the visible plan
// box, "执行(&X)", Yes, the services written, the page scanned again by the
// edition's variant, and the closing message.
#include <algorithm>

#include "app/catalogue_workers.h"
#include "catalogue/scan_sandbox.h"
#include "services/plan_apply.h"
#include "services/plan_tables.h"
#include "sysaccess/registry.h"
#include "window_fixture.h"

namespace {

const char kDoneTail[] = ")方案\n\r\n\r你可以选择恢复系统默认状态进行还原！";

class PlanWindowTest : public WindowTest {
 protected:
  // The real plan command; the scans only note that they ran.
  void SetUp() override {
    WindowTest::SetUp();
    WireCatalogueWorkers(workers);
    LogEveryWorker();
    answer = IDYES;
  }

  // Saves the Start value of every installed service the family's table
  // names; the sandbox puts them back. Returns the services not installed.
  std::vector<std::string> SaveServices(ServicePlanFamily family) {
    std::vector<std::string> absent;
    const ServicePlanTable& table = *ServicePlanTableOf(family);
    for (std::size_t i = 0; i < table.rowCount; ++i) {
      const std::string path = std::string(kServicesRoot) + table.rows[i].serviceKey;
      if (!RegKeyExists(path)) {
        absent.push_back(table.rows[i].serviceKey);
      } else if (RegValueExists(path, "Start")) {
        box.Dword(path, "Start", RegReadDword(path, "Start"));
      } else {
        box.RemoveValue(path, "Start");
      }
    }
    return absent;
  }

  void Choose(const char* comboBox, int index) {
    SendMessageW(W().ControlHandle(comboBox), CB_SETCURSEL, index, 0);
  }

  // The Start of every table service after the plan: the column's value where
  // it is installed and listed; no key where it was not installed.
  void ExpectWritten(ServicePlanFamily family, std::size_t column,
                     const std::vector<std::string>& absent) {
    const ServicePlanTable& table = *ServicePlanTableOf(family);
    for (std::size_t i = 0; i < table.rowCount; ++i) {
      const ServicePlanRow& row = table.rows[i];
      const std::string path = std::string(kServicesRoot) + row.serviceKey;
      if (std::find(absent.begin(), absent.end(), row.serviceKey) != absent.end()) {
        EXPECT_FALSE(RegKeyExists(path)) << row.serviceKey;
      } else if (row.start[column] != kNotInList) {
        EXPECT_EQ(RegReadDword(path, "Start"), row.start[column]) << row.serviceKey;
      }
    }
  }

  static std::string SkippedNote(const std::vector<std::string>& absent) {
    return absent.empty() ? "" : "\r\n" + std::to_string(absent.size()) + " 个服务未安装，已跳过。";
  }

  RegistrySandbox box;
};

TEST_F(PlanWindowTest, DesktopPlanChosenRunsAfterYesThenRescansAndReports) {
  const std::vector<std::string> absent = SaveServices(ServicePlanFamily::Windows7);
  OpenAndShow("Windows7");
  ASSERT_TRUE(window);
  Choose("ComboBox2", 2);
  log.clear();
  W().Click("Button12");

  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "是否立即执行(网吧电脑方案[极限优化]) ？");
  EXPECT_EQ(messages[0].caption, "Sctavik");
  EXPECT_EQ(messages[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
  const std::string done =
      std::string("提示:系统服务已优化成(网吧电脑方案[极限优化]") + kDoneTail + SkippedNote(absent);
  EXPECT_EQ(log, (std::vector<std::string>{"message:" + messages[0].text, "vista.service scan",
                                           "message:" + done}));
  EXPECT_EQ(messages[1].caption, "信息");
  EXPECT_EQ(messages[1].style, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
  ExpectWritten(ServicePlanFamily::Windows7, 2, absent);
}

TEST_F(PlanWindowTest, ServerBoxRestoreOnServer2003RescansWithTheXpVariant) {
  const std::vector<std::string> absent = SaveServices(ServicePlanFamily::Server2003);
  OpenAndShow("WinServer2003");
  ASSERT_TRUE(window);
  Choose("ComboBox3", 1);
  log.clear();
  W().Click("Button12");
  EXPECT_EQ(log, (std::vector<std::string>{
                     "message:是否立即还原WinServer2003系统默认服务状态？", "xp.service scan",
                     "message:提示:系统服务已还原成系统默认状态！" + SkippedNote(absent)}));
  ExpectWritten(ServicePlanFamily::Server2003, 1, absent);
}

// No: nothing is written, no rescan, no second message.
TEST_F(PlanWindowTest, NoLeavesEverything) {
  SaveServices(ServicePlanFamily::Windows7);
  const std::string spooler = std::string(kServicesRoot) + "Spooler";
  box.Dword(spooler, "Start", 3);
  OpenAndShow("Windows7");
  ASSERT_TRUE(window);
  Choose("ComboBox2", 0);  // "jia" sets Spooler to 2
  answer = IDNO;
  log.clear();
  W().Click("Button12");
  EXPECT_EQ(log, (std::vector<std::string>{"message:是否立即执行(家用电脑方案[单机]) ？"}));
  EXPECT_EQ(RegReadDword(spooler, "Start"), 3u);
}

// Editions without plan lists: the page is rescanned by the variant that
// serves the edition, and the message says nothing was changed.
TEST_F(PlanWindowTest, EditionsWithoutListsRescanByVariant) {
  const struct {
    const char* edition;
    const char* rescan;
  } cases[] = {{"WinVista", "vista.service scan"}, {"WinServer2012", "vista.service scan"}};
  for (const auto& c : cases) {
    OpenAndShow(c.edition);
    ASSERT_TRUE(window);
    Choose("ComboBox2", 1);
    log.clear();
    W().Click("Button12");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "message:是否立即执行(企业电脑方案[局域网]) ？", c.rescan,
                       std::string("message:提示:系统服务已优化成(企业电脑方案[局域网]") + kDoneTail +
                           "\r\n当前系统没有对应的服务列表，未更改任何服务。"}))
        << c.edition;
    window.reset();
  }
}

}  // namespace
