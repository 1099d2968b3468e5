// The service scan against prepared Start values in the registry of the
// prefix: where each condition, gate and printer answer puts a row, and the
// layout, status line and progress of whole scans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/page_scans.h"
#include "services/service_page.h"
#include "service_test_support.h"

namespace {

// One scan setup and where item id's row must land: edition picks the facts and the family,
// installed false removes the service key, start is the Start value or absent, and printer is the
// page's printer answer.
struct ScanCase {
  const char* edition;
  int id;
  const char* key;
  bool installed;
  StartState start;
  bool printer;
  Listed expected;
};

// The key stays and only its Start value is removed.
constexpr StartState kAbsent = std::nullopt;
// Named flags keep the printer column readable in the table below.
constexpr bool kPrinter = true, kNoPrinter = false;

// clang-format off
const ScanCase kScanCases[] = {
    // Vista family. An absent Start reads as 0.
    {"Windows7", 1, "WSearch", true, kAbsent, kNoPrinter, Listed::First},
    {"Windows7", 1, "WSearch", true, 4u, kNoPrinter, Listed::Second},
    {"Windows7", 1, "WSearch", true, 5u, kNoPrinter, Listed::First},
    {"Windows7", 1, "WSearch", false, 2u, kNoPrinter, Listed::Nowhere},
    {"Windows7", 3, "seclogon", true, 2u, kNoPrinter, Listed::First},
    {"Windows7", 3, "seclogon", true, 3u, kNoPrinter, Listed::Second},
    {"Windows7", 3, "seclogon", true, 4u, kNoPrinter, Listed::Nowhere},
    {"Windows7", 3, "seclogon", true, 5u, kNoPrinter, Listed::Nowhere},
    {"Windows7", 4, "SSDPSRV", true, 2u, kNoPrinter, Listed::First},
    {"Windows7", 4, "SSDPSRV", true, 3u, kNoPrinter, Listed::Nowhere},
    {"Windows7", 4, "SSDPSRV", true, 5u, kNoPrinter, Listed::Second},
    {"Windows7", 5, "PolicyAgent", true, 4u, kNoPrinter, Listed::First},
    {"Windows7", 5, "PolicyAgent", true, 3u, kNoPrinter, Listed::Second},
    {"Windows7", 712, "TrkWks", true, 0xFFFFFFFFu, kNoPrinter, Listed::Second},
    {"Windows7", 712, "TrkWks", true, kAbsent, kNoPrinter, Listed::First},
    {"Windows7", 8, "SENS", true, 2u, kNoPrinter, Listed::Nowhere},
    {"Windows7", 8, "SENS", true, 4u, kNoPrinter, Listed::Second},
    {"Windows7", 12, "CscService", true, 3u, kNoPrinter, Listed::Second},
    {"Windows7", 12, "CscService", true, 4u, kNoPrinter, Listed::Nowhere},
    {"Windows7", 23, "SDRSVC", true, 2u, kNoPrinter, Listed::First},
    {"Windows7", 23, "SDRSVC", true, 2u, kPrinter, Listed::Nowhere},
    {"Windows7", 23, "SDRSVC", true, 4u, kNoPrinter, Listed::Second},
    {"Windows7", 23, "SDRSVC", true, 4u, kPrinter, Listed::Nowhere},
    {"Windows7", 13, "Spooler", true, 2u, kPrinter, Listed::Nowhere},
    {"Windows7", 13, "Spooler", true, 4u, kNoPrinter, Listed::Second},
    {"Windows8.1", 6, "WerSvc", true, 2u, kNoPrinter, Listed::First},
    // XP family: the WindowsXP gate.
    {"WindowsXP", 5, "PolicyAgent", true, 2u, kNoPrinter, Listed::First},
    {"WindowsXP", 5, "PolicyAgent", true, 4u, kNoPrinter, Listed::Second},
    {"WinServer2003", 5, "PolicyAgent", true, 2u, kNoPrinter, Listed::Nowhere},
    {"WinServer2003", 5, "PolicyAgent", true, 4u, kNoPrinter, Listed::Nowhere},
    {"WinServer2003", 8, "SENS", true, 2u, kNoPrinter, Listed::Nowhere},
    {"WinServer2003", 8, "SENS", true, 4u, kNoPrinter, Listed::Second},
    {"WinServer2003R2", 17, "Browser", true, 2u, kNoPrinter, Listed::Nowhere},
    {"WinServer2003R2", 17, "Browser", true, 3u, kNoPrinter, Listed::Second},
    {"WindowsXP", 17, "Browser", true, 2u, kNoPrinter, Listed::First},
    {"WinServer2003", 21, "SwPrv", true, 2u, kNoPrinter, Listed::Nowhere},
    {"WinServer2003", 21, "SwPrv", true, 4u, kNoPrinter, Listed::Second},
    // XP family: conditions that differ from the Vista family's.
    {"WindowsXP", 3, "seclogon", true, 5u, kNoPrinter, Listed::First},
    {"WindowsXP", 4, "SSDPSRV", true, 4u, kNoPrinter, Listed::Nowhere},
    {"WindowsXP", 6, "ERSvc", true, kAbsent, kNoPrinter, Listed::First},
    {"WindowsXP", 7, "iphlpsvc", true, 5u, kNoPrinter, Listed::Second},
    {"WindowsXP", 12, "CscService", true, 3u, kNoPrinter, Listed::First},
    {"WindowsXP", 12, "CscService", true, 4u, kNoPrinter, Listed::Second},
    {"WindowsXP", 20, "Messenger", true, 2u, kNoPrinter, Listed::First},
    {"WindowsXP", 20, "Messenger", true, 4u, kNoPrinter, Listed::Nowhere},
    {"WindowsXP", 10, "ShellHWDetection", true, 3u, kNoPrinter, Listed::Second},
    // The printer gate is the Vista family's only: Spooler is no XP item.
    {"WindowsXP", 13, "Spooler", true, 2u, kNoPrinter, Listed::Nowhere},
};
// clang-format on

TEST(ServiceScan, EachConditionGateAndPrinterAnswerPutsTheRowWhereExpected) {
  for (const ScanCase& c : kScanCases) {
    // The label reads like "Windows7 WSearch start absent not installed printer", so a failing
    // case can be told apart from the other cases of the same key.
    const std::string label = std::string(c.edition) + " " + c.key + " start " +
                              (c.start ? std::to_string(*c.start) : "absent") +
                              (c.installed ? "" : " not installed") +
                              (c.printer ? " printer" : "");
    SCOPED_TRACE(label);
    // Each case gets a fresh sandbox, so one case's Start value does not carry into the next.
    ServiceSandbox box;
    if (c.installed)
      box.Install(c.key, c.start);
    else
      box.Uninstall(c.key);
    // A fresh host and page for each case, so no rows or cached printer answer are left from an
    // earlier case.
    ServicePageHost host;
    ServicesPage page = PageWith(c.printer);
    ShowServiceScan(host, page, FactsFor(c.edition), FamilyOfEdition(c.edition));
    // WhereListed compares the cs row's top with the top of the changed-items line.
    const Listed where = WhereListed(host, c.id);
    EXPECT_EQ(ListedName(where), ListedName(c.expected));
    // An unlisted item has no row, so there is nothing more to check for it.
    if (where == Listed::Nowhere) continue;
    const std::string id = std::to_string(c.id);
    const RecordedControl* tick = host.Control("cs" + id);
    const ServiceItem* action = FindServiceItemOfEitherVariant(c.id);
    ASSERT_TRUE(tick && action);
    // A first-list row is ticked and enabled, so one-click can reach it; a second-list row is
    // unticked and disabled.
    const bool first = where == Listed::First;
    EXPECT_EQ(tick->ticked, first);
    EXPECT_EQ(tick->enabled, first);
    // A first-list row shows the item's optimise button and a second-list row shows its revert
    // button.
    const std::string button = first ? action->optimise.name : action->revert.name;
    ASSERT_TRUE(host.HasControl(button)) << button;
    EXPECT_EQ(host.GetCaption(button), first ? "立即优化" : "还原默认");
    // A first-list row's icon is the item's firstIcon, taken from the catalogue of the edition's
    // family; a second-list row always shows icon 1.
    EXPECT_EQ(host.Control("ts" + id)->iconIndex, first ? FindServiceItem(*ServiceCatalogueFor(FamilyOfEdition(c.edition)), c.id)->firstIcon : 1);
  }
}

// Start values that put every item of a variant into one list.
void InstallAll(ServiceSandbox& box, const ServiceCatalogue& catalogue, bool changed) {
  // Sets each item's Start so that a whole scan puts it in the first list, or in the second list
  // when changed is true.
  for (const auto& item : catalogue.items) {
    const StartRule& rule = changed ? item.secondWhen : item.firstWhen;
    std::uint32_t start = 2;  // holds for every first-list rule (not 4, not 3, below 3)
    // An item with no second-pass rule cannot appear in the second list, so it takes the first of
    // 4 and 3 that its first rule rejects and stays out of both lists; if its first rule accepts
    // both, start stays 2.
    if (changed && rule.op == StartRule::Op::Never) {
      // No second-list row: a value that keeps it out of the first list too.
      for (std::uint32_t candidate : {4u, 3u}) {
        if (!item.firstWhen.Holds(candidate)) {
          start = candidate;
          break;
        }
      }
    } else if (changed) {
      // A Greater rule needs one more than its bound, so StartAbove(3) gives 4; for any other rule
      // the start is the rule's own value.
      start = rule.op == StartRule::Op::Greater ? rule.value + 1 : rule.value;
    }
    box.Install(item.key, start);
  }
}

// One whole-scan layout: changed chooses the InstallAll mode, and tickBoxes is the expected row
// order, which follows the first pass when nothing has changed and the second pass otherwise.
struct LayoutCase {
  const char* edition;
  bool changed;
  std::vector<std::string> tickBoxes;
  std::vector<std::string> statuses;  // the status line as it changes
};

// clang-format off
const LayoutCase kLayouts[] = {
    {"Windows7", false,
     {"cs1", "cs2", "cs3", "cs712", "cs4", "cs5", "cs6", "cs23", "cs7", "cs9", "cs12", "cs11", "cs13"},
     {"Windows Search", "Remote Registry", "Secondary Logon", "Distributed Link Tracking Client",
      "SSDP Discovery", "IPsec Policy Agent", "Windows Error Reporting Service", "Windows Backup",
      "IP Helper", "Security Center", "Offline Files", "Windows Time", "Print Spooler",
      // the second pass names only these two
      "Offline Files", "Print Spooler"}},
    {"Windows7", true,
     {"cs1", "cs2", "cs3", "cs4", "cs712", "cs5", "cs6", "cs7", "cs8", "cs9", "cs23", "cs12", "cs11", "cs13"},
     {"Windows Search", "Remote Registry", "Secondary Logon", "Distributed Link Tracking Client",
      "SSDP Discovery", "IPsec Policy Agent", "Windows Error Reporting Service", "Windows Backup",
      "IP Helper", "Security Center", "Offline Files", "Windows Time", "Print Spooler",
      "Offline Files", "Print Spooler"}},
    {"WindowsXP", false,
     {"cs1", "cs2", "cs3", "cs4", "cs5", "cs6", "cs7", "cs8", "cs9", "cs14", "cs15", "cs16", "cs17",
      "cs18", "cs19", "cs20", "cs21", "cs712", "cs10", "cs12", "cs22", "cs11"},
     {"Windows Search", "Remote Registry", "Secondary Logon", "SSDP Discovery", "IPsec Policy Agent",
      "Windows Error Reporting Service", "IP Helper", "System Event Notification Service",
      "Security Center", "Automatic Updates", "System Restore Service", "WebClient",
      "Computer Browser", "QoS RSVP", "IMAPI CD-Burning COM Service ", "Messenger ",
      "MS Software Shadow Copy Provider", "Distributed Link Tracking Client",
      "Shell Hardware Detection", "Offline Files", "Help and Support", "Windows Time",
      "Offline Files"}},
    // Server 2003: the WindowsXP-gated items leave the status line alone.
    {"WinServer2003", true,
     {"cs1", "cs2", "cs3", "cs6", "cs14", "cs15", "cs16", "cs17", "cs18", "cs21", "cs712", "cs7",
      "cs8", "cs9", "cs19", "cs10", "cs12", "cs11", "cs22"},
     {"Windows Search", "Remote Registry", "Secondary Logon", "SSDP Discovery",
      "Windows Error Reporting Service", "IP Helper", "Security Center", "Automatic Updates",
      "System Restore Service", "WebClient", "QoS RSVP", "IMAPI CD-Burning COM Service ",
      "Messenger ", "Distributed Link Tracking Client", "Shell Hardware Detection",
      "Offline Files", "Help and Support", "Windows Time", "Offline Files"}},
};
// clang-format on

TEST(ServiceScan, WholeScansListRowsInTableOrderWithStatusAndProgress) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(std::string(c.edition) + (c.changed ? " all changed" : " all to change"));
    ServiceSandbox box;
    const EditionFamily family = FamilyOfEdition(c.edition);
    // The catalogue is chosen from the family, so an edition of either family gets its own
    // variant's items.
    InstallAll(box, *ServiceCatalogueFor(family), c.changed);
    ServicePageHost host;
    // The page reports no printer, so the printer-gated Vista items are not held back.
    ServicesPage page = PageWith(false);
    ShowServiceScan(host, page, FactsFor(c.edition), family);

    EXPECT_EQ(host.TickBoxes(), c.tickBoxes);
    std::vector<std::string> expectedStatuses;
    // Every expected status is the checking prefix followed by a title; after the last title comes
    // the closing message.
    for (const auto& title : c.statuses) expectedStatuses.push_back("正在检查系统服务：" + title);
    expectedStatuses.push_back("扫描完毕,请根据个人需求进行优化!");
    EXPECT_EQ(host.statuses, expectedStatuses);
    // 20 and 80 are the progress points that the two passes carry; 0, 50 and 100 come at the
    // start, between the passes and at the end.
    EXPECT_EQ(host.progress, (std::vector<int>{0, 20, 50, 80, 100}));
    // The scan must leave Button6 enabled.
    EXPECT_TRUE(host.IsEnabled("Button6"));
    EXPECT_EQ(page.AppServiceCount(), 0);
    EXPECT_FALSE(host.HasControl("mssev"));

    // Rows are 33 pixels apart; the red line is one row, directly below the
    // first list when no other maker's service is listed.
    const RecordedControl* line = host.Control("ftjs");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->caption, "以下为已优化的项目,您可以使用\"还原默认\"来撤销已优化的设置");
    EXPECT_EQ(line->colour, 0x0000FFu);
    EXPECT_EQ(line->alignment, 3);
    // With every item changed the first list is empty and the line sits at 10; otherwise each
    // first-list row pushes it 33 lower, so Windows7's 13 rows put it at 10 + 429 = 439.
    const int firstRows = c.changed ? 0 : static_cast<int>(c.tickBoxes.size());
    EXPECT_EQ(line->top, 10 + 33 * firstRows);
    const RecordedControl* firstTick = host.Control(c.tickBoxes.front());
    // A tick box sits 5 pixels into its row; in a changed layout its first row is the one below
    // the line, 33 further down.
    EXPECT_EQ(firstTick->top, c.changed ? 5 + 33 : 5);
    EXPECT_EQ(firstTick->width, 300);
    // Dropping the "cs" prefix leaves the id, which names the row's advice control.
    const std::string id = c.tickBoxes.front().substr(2);
    const RecordedControl* advice = host.Control("ys" + id);
    EXPECT_EQ(advice->colour, 0xC0C0C0u);
    EXPECT_EQ(advice->alignment, 0);
  }
}

// One scan shows both caption sets; a second scan on the same host must replace the row of an item
// that moved lists.
TEST(ServiceScan, CaptionsAndAdviceOfBothListsComeFromTheTables) {
  ServiceSandbox box;
  // Under the XP rules, Start 2 puts item 19 in the first list and Start 4 puts item 12 in the
  // second.
  box.Install("ImapiService", 2u);
  box.Install("CscService", 4u);
  ServicePageHost host;
  ServicesPage page = PageWith(false);
  ShowServiceScan(host, page, FactsFor("WindowsXP"), EditionFamily::Xp);
  EXPECT_EQ(host.GetCaption("cs19"), "IMAPI CD-Burning COM Service ");
  EXPECT_EQ(host.GetCaption("ys19"), "光盘烧录服务，优化后不影响其他刻录软件的使用");
  // xpimkeluo is item 19's optimise button; offfilec, checked below, is item 12's revert button.
  EXPECT_EQ(host.GetCaption("xpimkeluo"), "立即优化");
  EXPECT_EQ(host.GetCaption("cs12"), "Offline Files");
  EXPECT_EQ(host.GetCaption("ys12"), "脱机文件服务,已优化,建议保持现状");
  EXPECT_EQ(host.GetCaption("offfilec"), "还原默认");

  // Start 4 moves item 19 to the second list: its caption becomes the secondTitle without the
  // trailing blank, and its optimise button has to be removed.
  box.Install("ImapiService", 4u);
  ShowServiceScan(host, page, FactsFor("WindowsXP"), EditionFamily::Xp);
  EXPECT_EQ(host.GetCaption("cs19"), "IMAPI CD-Burning COM Service");
  EXPECT_EQ(host.GetCaption("ys19"), "光盘烧录服务,已优化,建议保持现状");
  EXPECT_FALSE(host.HasControl("xpimkeluo"));
  EXPECT_TRUE(host.HasControl("xpimkeluc"));
}

// Other makers' services get rows numbered from 101, under a blue line that follows the first
// list, and the red line moves down past them.
TEST(ServiceScan, OtherMakersServicesFollowTheFirstListUnderTheBlueLine) {
  ServiceSandbox box;
  // Every item is changed, so the first list starts empty; WSearch at Start 2 then puts item 1
  // back into it as the only row.
  InstallAll(box, VistaServiceCatalogue(), true);  // empty first list
  box.Install("WSearch", 2u);                       // one row in it
  ServicePageHost host;
  // The second service has an empty display name, so its caption must stay empty while its path
  // still shows.
  ServicesPage page = PageWith(false, {{"FixtureOne", "Fixture One", "C:\\one\\one.exe"},
                                       {"FixtureTwo", "", "D:\\two.exe"}});
  ShowServiceScan(host, page, FactsFor("Windows7"), EditionFamily::Vista);

  EXPECT_EQ(page.AppServiceCount(), 2);
  EXPECT_EQ(page.AppServiceKeys(), (std::vector<std::string>{"FixtureOne", "FixtureTwo"}));
  const RecordedControl* blue = host.Control("mssev");
  ASSERT_TRUE(blue);
  EXPECT_EQ(blue->caption, "以下为应用程序加载的服务项[本栏目不加入一键优化]");
  EXPECT_EQ(blue->colour, 0xFF0000u);
  // Row 0 holds WSearch and row 1 the blue line, so the app rows take rows 2 and 3, at 66 and 99.
  EXPECT_EQ(blue->top, 10 + 33);  // below the one first-list row
  // Inside a row, the image sits 3 pixels down, the button 5 and the edits 10; the columns are at
  // 3, 26, 320 and 625.
  const struct {
    const char* name;
    RecordedControl::Kind kind;
    int top, left, width;
    std::string text;
    std::uint32_t colour;
  } expected[] = {
      {"tss101", RecordedControl::Kind::Image, 3 + 66, 3, 30, "", 0},
      {"css101", RecordedControl::Kind::Edit, 10 + 66, 26, 300, "Fixture One", 0x000000},
      {"yss101", RecordedControl::Kind::Edit, 10 + 66, 320, 300, "路径:C:\\one\\one.exe", 0xC0C0C0},
      {"cls101", RecordedControl::Kind::Button, 5 + 66, 625, 70, "立即优化", 0},
      {"css102", RecordedControl::Kind::Edit, 10 + 99, 26, 300, "", 0x000000},
      {"yss102", RecordedControl::Kind::Edit, 10 + 99, 320, 300, "路径:D:\\two.exe", 0xC0C0C0},
      {"cls102", RecordedControl::Kind::Button, 5 + 99, 625, 70, "立即优化", 0},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    const RecordedControl* c = host.Control(e.name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, e.kind);
    EXPECT_EQ(c->top, e.top);
    EXPECT_EQ(c->left, e.left);
    EXPECT_EQ(c->width, e.width);
    EXPECT_EQ(c->caption, e.text);
    // Only edits carry a colour worth checking.
    if (e.kind == RecordedControl::Kind::Edit) {
      EXPECT_EQ(c->colour, e.colour);
    }
  }
  EXPECT_EQ(host.Control("tss101")->iconIndex, 0);
  // The red line moves to row 4, below both app rows.
  EXPECT_EQ(host.Control("ftjs")->top, 10 + 4 * 33);
  // Application services have no tick box: one-click never reaches them.
  EXPECT_EQ(host.TickBoxes().front(), "cs1");
  // Two services give exactly two numbered rows.
  EXPECT_FALSE(host.HasControl("css103"));

  // The next scan numbers from 101 again and forgets what is gone.
  ServicesPage fewer = PageWith(false, {{"FixtureTwo", "", "D:\\two.exe"}});
  ShowServiceScan(host, fewer, FactsFor("Windows7"), EditionFamily::Vista);
  EXPECT_EQ(fewer.AppServiceCount(), 1);
  EXPECT_EQ(host.GetCaption("yss101"), "路径:D:\\two.exe");
  EXPECT_FALSE(host.HasControl("cls102"));
}

// The printer is asked at most once per page, and only when a printer-gated item comes up.
TEST(ServiceScan, PrinterIsAskedOnceAndOnlyWhenAGatedItemIsReached) {
  int asked = 0;
  bool printer = true;
  // The counter records each call to the page's printer query.
  ServicesPage page([&] {
    ++asked;
    return printer;
  }, [] { return std::vector<AppService>{}; });
  ServiceSandbox box;
  // SDRSVC is item 23, which the Vista variant gates on the printer.
  box.Install("SDRSVC", 2u);
  RecordingHost host;
  // An XP scan reaches no printer gate, so the query stays unasked.
  ShowServiceScan(host, page, FactsFor("WindowsXP"), EditionFamily::Xp);
  EXPECT_EQ(asked, 0);  // the XP variant has no printer gate
  // With a printer, item 23 is held back even at Start 2.
  ShowServiceScan(host, page, FactsFor("Windows7"), EditionFamily::Vista);
  EXPECT_EQ(WhereListed(host, 23), Listed::Nowhere);
  printer = false;  // a change during the run is not seen
  ShowServiceScan(host, page, FactsFor("Windows7"), EditionFamily::Vista);
  EXPECT_EQ(WhereListed(host, 23), Listed::Nowhere);
  // Two Vista scans on the same page asked only once, so the page keeps its first answer.
  EXPECT_EQ(asked, 1);
}

// An unsupported family makes the scan leave every earlier control in place.
TEST(ServiceScan, UnsupportedFamilyLeavesThePageAlone) {
  RecordingHost host;
  // A row button added before the scan, so that the test can check it survives.
  host.AddRowButton(ResultList::Services, "earlier", 5, "x", 625, 70, 22);
  ServicesPage page = PageWith(false);
  ShowServiceScan(host, page, FactsFor("WinHomeServer"), EditionFamily::Unsupported);
  EXPECT_TRUE(host.HasControl("earlier"));
}

}  // namespace
