/*
 * Runs RunServicePlanCommand against the scratch services tree from ScratchServices, with a
 * RecordingHost standing in for the window. Run feeds in an edition, a box, an item index and its
 * text, then shows the returned closing message on the host. After a run, host.messages holds the
 * yes/no question first and the completion text second. The rescan hook only records the edition
 * it was given, so a test can check that a page rescan happens exactly once after a yes and never
 * otherwise. ServicePlanMessages checks the two message builders directly, without touching the
 * registry.
 */
#include <gtest/gtest.h>

#include "services/plan_command.h"
#include "services/plan_scratch_services.h"
#include "support/recording_host.h"

namespace {

// Every plan's completion text puts this after the plan name, so the expected texts are built as
// the prefix, then this tail, then any count lines.
const char* const kDoneTail = ")方案\n\r\n\r你可以选择恢复系统默认状态进行还原！";
const char* const kRestoredText = "提示:系统服务已还原成系统默认状态！";

class ServicePlanCommand : public ScratchServices {
 protected:
  void SetUp() override {
    ScratchServices::SetUp();
    // ScratchServices::SetUp has already set target.servicesRoot under the scratch key by this
    // point, so the command's writes land there; copying target before the base SetUp would miss
    // that root.
    parts.target = target;
    // Records each rescan instead of scanning, so tests can count rescans and see which edition
    // each one was given.
    parts.rescan = [this](RowHost&, const SystemFacts& facts) {
      rescans.push_back(facts.editionName);
    };
  }
  // Only a non-empty closing text is shown, so an index the command ignores leaves no message at
  // all, not even the question.
  void Run(const std::string& edition, bool serverBox, int index, const std::string& text) {
    facts.editionName = edition;
    // Shown as the window's command shows it, with nothing to add.
    const CommandMessage closing = RunServicePlanCommand(host, facts, serverBox, index, text, parts);
    if (!closing.text.empty()) host.ShowMessage(closing.text, kInformationCaption, closing.style);
  }

  RecordingHost host;
  SystemFacts facts;
  ServicePlanCommandParts parts;
  std::vector<std::string> rescans;
};

}  // namespace

// Each item of both boxes: the question, the list written, the rescan, the message.
TEST_F(ServicePlanCommand, EveryItemOfBothBoxes) {
  const struct {
    const char* edition;
    bool serverBox;
    int index;
    const char* text;
    const char* question;
    const char* message;
    const char* service;  // a service whose Start shows which list ran
    std::uint32_t start;
  } cases[] = {
      {"WindowsXP", false, 0, "家用电脑方案[单机]", "是否立即执行(家用电脑方案[单机]) ？",
       "提示:系统服务已优化成(家用电脑方案[单机]", "LanmanServer", 4},
      {"WindowsXP", false, 1, "企业电脑方案[局域网]", "是否立即执行(企业电脑方案[局域网]) ？",
       "提示:系统服务已优化成(企业电脑方案[局域网]", "LanmanServer", 2},
      {"Windows7", false, 2, "网吧电脑方案[极限优化]", "是否立即执行(网吧电脑方案[极限优化]) ？",
       "提示:系统服务已优化成(网吧电脑方案[极限优化]", "IKEEXT", 2},
      {"Windows7", false, 3, "恢复系统默认", "是否立即还原Windows7系统默认服务状态？", nullptr,
       "TrkWks", 2},
      {"WinServer2003", true, 0, "服务器常规方案", "是否立即执行(服务器常规方案) ？",
       "提示:系统服务已优化成(服务器常规方案", "wuauserv", 4},
      {"WinServer2008R2", true, 1, "恢复系统默认",
       "是否立即还原WinServer2008R2系统默认服务状态？", nullptr, "WinRM", 2},
  };
  for (const auto& c : cases) {
    RegRemoveKey(kParent);
    InstallTable(*ServicePlanTableOf(ServicePlanFamilyOf(c.edition)));
    host.messages.clear();
    rescans.clear();
    Run(c.edition, c.serverBox, c.index, c.text);
    // Exactly two messages are expected: the question from the command, then the closing text that
    // Run shows.
    ASSERT_EQ(host.messages.size(), 2u) << c.question;
    EXPECT_EQ(host.messages[0].text, c.question);
    EXPECT_EQ(host.messages[0].caption, "Sctavik");
    EXPECT_EQ(host.messages[0].style, kMbYesNo | kMbIconQuestion);
    // Restore items have no message field in the table; their completion text is kRestoredText
    // alone, without kDoneTail.
    const std::string done = c.message ? std::string(c.message) + kDoneTail : kRestoredText;
    EXPECT_EQ(host.messages[1].text, done);
    EXPECT_EQ(host.messages[1].caption, "信息");
    EXPECT_EQ(host.messages[1].style, kMbOk | kMbIconInformation);
    EXPECT_EQ(rescans, std::vector<std::string>{c.edition});
    EXPECT_EQ(Start(c.service), c.start) << c.question;
  }
}

// No to either question: nothing written, no rescan, no further message.
// An index outside the box's items: nothing at all.
TEST_F(ServicePlanCommand, NoAnswerAndOtherSelectionsDoNothing) {
  InstallTable(*ServicePlanTableOf(ServicePlanFamily::Windows7));
  // With "no" as the answer, a valid index shows only the question. An index outside the box shows
  // nothing, which gives the normal box indexes 0 to 3 and the server box 0 and 1.
  host.answer = kIdNo;
  const struct {
    bool serverBox;
    int index;
    std::size_t messages;
  } cases[] = {
      {false, 0, 1}, {false, 2, 1}, {false, 3, 1}, {true, 0, 1}, {true, 1, 1},
      {false, -1, 0}, {false, 4, 0}, {true, 2, 0}, {true, -1, 0},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    Run("Windows7", c.serverBox, c.index, "家用电脑方案[单机]");
    EXPECT_EQ(host.messages.size(), c.messages) << c.serverBox << ' ' << c.index;
  }
  host.answer = kIdYes;
  host.messages.clear();
  // Index 5 with a "yes" answer still shows no question, writes nothing and triggers no rescan.
  Run("Windows7", false, 5, "x");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(rescans.empty());
  for (const std::string& key : InstalledKeys()) EXPECT_EQ(Start(key), kUntouched) << key;
}

// The completion message says what the plan could not do, after the usual text.
TEST_F(ServicePlanCommand, MessageCountsSkippedAndNoList) {
  // Only two services of the XP table are installed.
  Install("Alerter");
  Install("ALG");
  // The XP "jia" list names 85 services and only 2 of them are installed here, so 85 - 2 = 83 are
  // reported as skipped; skipping alone keeps the information icon.
  Run("WindowsXP", false, 0, "家用电脑方案[单机]");
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text,
            std::string("提示:系统服务已优化成(家用电脑方案[单机]") + kDoneTail +
                "\r\n83 个服务未安装，已跳过。");
  EXPECT_EQ(host.messages[1].style, kMbOk | kMbIconInformation);
  EXPECT_EQ(Start("Alerter"), 4u);
  EXPECT_EQ(Start("ALG"), 3u);
  EXPECT_EQ(InstalledKeys().size(), 2u);

  // Vista has no plan lists: nothing is written, yet the page is rescanned.
  host.messages.clear();
  rescans.clear();
  // Vista has no table, so nothing is written; the message gains a no-list line and switches to
  // the exclamation icon, yet the rescan still happens.
  Run("WinVista", false, 3, "恢复系统默认");
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "是否立即还原WinVista系统默认服务状态？");
  EXPECT_EQ(host.messages[1].text,
            std::string(kRestoredText) + "\r\n当前系统没有对应的服务列表，未更改任何服务。");
  EXPECT_EQ(host.messages[1].style, kMbOk | kMbIconExclamation);
  EXPECT_EQ(rescans, std::vector<std::string>{"WinVista"});
}

// The restore text lists failures after the count. The done text puts the skipped line before the
// failed line. With 12 failures, only the first ten names are shown (WinDefend, WerSvc, S0 to S7),
// followed by "等".
TEST(ServicePlanMessages, FailuresCountedAndNamed) {
  ServicePlanOutcome outcome;
  outcome.hasList = true;
  outcome.failed = {"WinDefend", "WerSvc"};
  EXPECT_EQ(ServicePlanRestoredText(outcome),
            "提示:系统服务已还原成系统默认状态！\r\n2 个服务无法更改：WinDefend、WerSvc");
  outcome.skipped = {"Fax"};
  for (int i = 0; i < 10; ++i) outcome.failed.push_back("S" + std::to_string(i));
  EXPECT_EQ(ServicePlanDoneText("服务器常规方案", outcome),
            "提示:系统服务已优化成(服务器常规方案)方案\n\r\n\r你可以选择恢复系统默认状态进行还原！"
            "\r\n1 个服务未安装，已跳过。"
            "\r\n12 个服务无法更改：WinDefend、WerSvc、S0、S1、S2、S3、S4、S5、S6、S7 等");
}

TEST_F(ServicePlanCommand, RefusedWriteShownAfterTheMessage) {
  InstallTable(*ServicePlanTableOf(ServicePlanFamily::Server2008));
  RefuseWrites("WerSvc");
  Run("WinServer2008", true, 0, "服务器常规方案");
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text, std::string("提示:系统服务已优化成(服务器常规方案") + kDoneTail +
                                       "\r\n1 个服务无法更改：WerSvc");
  // A refused write switches the icon to exclamation, unlike skipped services.
  EXPECT_EQ(host.messages[1].style, kMbOk | kMbIconExclamation);
  AllowWrites("WerSvc");
  EXPECT_EQ(Start("WerSvc"), kUntouched);
  // Another service of the same list holds its planned value, which shows the list kept going past
  // the refused key.
  EXPECT_EQ(Start("wudfsvc"), 3u);
}
