// Row buttons, one-click optimise and the restores, run for real against the
// registry of the prefix, and the state the next scan shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/page_scans.h"
#include "app/page_view.h"
#include "services/service_page.h"
#include "service_test_support.h"

namespace {

// The row a scan shows with this catalogue button, and the family whose
// catalogue declares its item; false for names of no catalogue button.
bool CatalogueRowOf(const std::string& button, ResultRow& row, EditionFamily& family) {
  // Looks for an item in either variant whose optimise or revert name equals the button. An empty
  // revert name never matches, so items without a revert button are found only by their optimise
  // name.
  for (const ServiceItem& action : ServiceItemsOfBothVariants()) {
    const bool optimise = button == action.optimise.name;
    if (!optimise && (action.revert.name.empty() || button != action.revert.name)) continue;
    // Vista's catalogue is tried before XP's, so an item declared in both is given the Vista
    // family.
    for (const EditionFamily f : {EditionFamily::Vista, EditionFamily::Xp}) {
      const ServiceItem* item = FindServiceItem(*ServiceCatalogueFor(f), action.id);
      if (item == nullptr) continue;
      row.id = item->key;
      // An optimise button belongs to a row that still needs optimising, and a revert button to
      // one already optimised.
      row.state = optimise ? ItemState::NeedsOptimising : ItemState::Optimised;
      row.controls.button = button;
      family = f;
      return true;
    }
  }
  // Reached only when no item of either variant has this button name.
  return false;
}

// Presses a row button as the window does: a row of the page's last scan,
// or else the row a scan would show with that catalogue button.
void Click(ServicesPage& page, RecordingHost& host, const std::string& button,
           EditionFamily family = EditionFamily::Vista) {
  // The button is registered with the caption "立即优化" only if the host lacks it, so a button from a
  // real scan keeps its control.
  if (!host.HasControl(button)) host.AddRowButton(ResultList::Services, button, 5, "立即优化", 625, 70, 22);
  PageScan rows = page.Shown();
  ResultRow row;
  // A row is built from the catalogue only when the last scan has none. CatalogueRowOf then
  // overwrites family, so the catalogue's family is used, not the caller's.
  if (RowOfButton(rows, button) == nullptr && CatalogueRowOf(button, row, family))
    rows.rows.push_back(row);
  // The lambda copies family here, after any overwrite by CatalogueRowOf.
  PressRowButton(host, rows, button,
                 [family](const ResultRow& r) { return ApplyServiceRow(r, family); });
}

TEST(ServiceRowButtons, EveryButtonWritesItsValueToEveryInstalledServiceOfItsItem) {
  for (const ServiceItem& action : ServiceItemsOfBothVariants()) {
    const struct {
      std::string button;
      std::uint32_t start;
    } directions[] = {{action.optimise.name, action.optimise.start},
                      {action.revert.name, action.revert.start}};
    // Each item is pressed in both directions, each time in a fresh sandbox with its written keys
    // at Start 1.
    for (const auto& d : directions) {
      // Items without a revert button have an empty name and skip that direction.
      if (d.button.empty()) continue;
      SCOPED_TRACE(d.button);
      ServiceSandbox box;
      for (const auto& key : action.writtenKeys) box.Install(key, 1u);
      RecordingHost host;
      ServicesPage page = PageWith(false);
      // The page has no scan yet, so Click builds the row from the catalogue and uses the Vista
      // family.
      Click(page, host, d.button);
      for (const auto& key : action.writtenKeys) EXPECT_EQ(StartOf(key), d.start) << key;
      EXPECT_EQ(host.GetCaption(d.button), "执行成功");
      // A successful write disables the button, so it cannot be pressed twice.
      EXPECT_FALSE(host.IsEnabled(d.button));
    }
  }
}

TEST(ServiceRowButtons, ServicesThatAreNotInstalledAreNeverCreated) {
  ServiceSandbox box;
  box.Uninstall("ERSvc");
  box.Install("WerSvc", 2u);
  RecordingHost host;
  ServicesPage page = PageWith(false);
  Click(page, host, "wrcgtjo");  // item 6 on Vista and later: ERSvc is absent there
  EXPECT_FALSE(Installed("ERSvc"));
  EXPECT_EQ(StartOf("WerSvc"), 4u);
  EXPECT_EQ(host.GetCaption("wrcgtjo"), "执行成功");

  // Nothing of the item installed: nothing written, and the row says so.
  box.Uninstall("WerSvc");
  // With no service of the item installed, nothing is written and the row reports failure. Its
  // button stays enabled so it can be tried again.
  Click(page, host, "wrcgtjc");
  EXPECT_FALSE(Installed("ERSvc"));
  EXPECT_FALSE(Installed("WerSvc"));
  EXPECT_EQ(host.GetCaption("wrcgtjc"), "执行失败");
  EXPECT_TRUE(host.IsEnabled("wrcgtjc"));
}

TEST(ServiceRowButtons, AWriteTheRegistryRefusesShowsFailureAndEnablesTheButton) {
  ServiceSandbox box;
  box.Install("RemoteRegistry", 2u);
  RecordingHost host;
  {
    // The key stays read-only only inside this block; the guard's scope ends the lock before the
    // value is read back.
    ReadOnlyKey guard(ServiceKeyPath("RemoteRegistry"));
    ASSERT_TRUE(guard.Applied());
    ServicesPage page = PageWith(false);
    Click(page, host, "remoteo");
  }
  EXPECT_EQ(host.GetCaption("remoteo"), "执行失败");
  EXPECT_TRUE(host.IsEnabled("remoteo"));
  EXPECT_EQ(StartOf("RemoteRegistry"), 2u);  // read once the key is open again
}

// before is the Start value installed ahead of the first scan; id picks the row, and after is the
// list the second scan must show it in.
struct NextScanCase {
  const char* edition;
  const char* key;
  std::uint32_t before;
  const char* button;
  int id;
  Listed after;
};

// clang-format off
const NextScanCase kNextScans[] = {
    {"Windows7", "CscService", 2, "offfileo", 12, Listed::Second},  // 3 is the changed state here
    {"WindowsXP", "CscService", 2, "offfileo", 12, Listed::First},  // not 4: still to change
    {"Windows7", "seclogon", 2, "seclogo", 3, Listed::Nowhere},     // 4 is in neither list
    {"Windows7", "SSDPSRV", 2, "ssdpo", 4, Listed::Nowhere},        // 3: neither
    {"Windows7", "SSDPSRV", 4, "ssdpc", 4, Listed::Nowhere},
    {"Windows7", "WSearch", 2, "cpwjsyfo", 1, Listed::Second},
    {"Windows7", "WSearch", 4, "cpwjsyfc", 1, Listed::First},
    {"WindowsXP", "TrkWks", 2, "ntfsfzc", 712, Listed::Second},
    {"WindowsXP", "TrkWks", 3, "ntfsfzchaiy", 712, Listed::First},
    {"WindowsXP", "Messenger", 2, "xpmessgo", 20, Listed::Nowhere},
};
// clang-format on

TEST(ServiceRowButtons, TheNextScanShowsTheNewState) {
  // Each case scans once to get the button, presses it, then scans again in the same sandbox to
  // see where the row moved.
  for (const NextScanCase& c : kNextScans) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.button);
    ServiceSandbox box;
    box.Install(c.key, c.before);
    RecordingHost host;
    ServicesPage page = PageWith(false);
    const SystemFacts facts = FactsFor(c.edition);
    ShowServiceScan(host, page, facts, FamilyOfEdition(c.edition));
    ASSERT_TRUE(host.HasControl(c.button));  // the scan offered the button
    Click(page, host, c.button, FamilyOfEdition(c.edition));
    EXPECT_EQ(host.GetCaption(c.button), "执行成功");
    ShowServiceScan(host, page, facts, FamilyOfEdition(c.edition));
    // Both sides are turned into names, so a mismatch prints readable list names.
    EXPECT_EQ(ListedName(WhereListed(host, c.id)), ListedName(c.after));
  }
}

TEST(ServiceRowButtons, OtherMakersRowsSetTheirServiceToManual) {
  ServiceSandbox box;
  box.Install("TavikFixtureAlpha", 2u);
  box.Install("TavikFixtureBeta", 2u);
  RecordingHost host;
  ServicesPage page = PageWith(false, {{"TavikFixtureAlpha", "Alpha", "C:\\a.exe"},
                                       {"TavikFixtureBeta", "Beta", "C:\\b.exe"}});
  ShowServiceScan(host, page, FactsFor("Windows7"), EditionFamily::Vista);
  // Third-party rows are numbered from cls101 in the order given to PageWith, so cls102 is Beta's
  // row; only Beta's Start changes, to 3.
  Click(page, host, "cls102");
  EXPECT_EQ(StartOf("TavikFixtureBeta"), 3u);
  EXPECT_EQ(StartOf("TavikFixtureAlpha"), 2u);
  EXPECT_EQ(host.GetCaption("cls102"), "执行成功");
  EXPECT_FALSE(host.IsEnabled("cls102"));

  // Names beyond the last scan's count match nothing.
  Click(page, host, "cls103");
  EXPECT_EQ(host.GetCaption("cls103"), "立即优化");
  // With no third-party services on the page, even cls101 matches nothing and Alpha's value stays
  // at 2.
  ServicesPage empty = PageWith(false);
  ShowServiceScan(host, empty, FactsFor("Windows7"), EditionFamily::Vista);
  Click(empty, host, "cls101");
  EXPECT_EQ(host.GetCaption("cls101"), "立即优化");
  EXPECT_EQ(StartOf("TavikFixtureAlpha"), 2u);
}

TEST(ServiceOneClick, TickedFirstListRowsGetTheOneClickValue) {
  ServiceSandbox box;
  // Every Vista item starts at 2 so it needs optimising. WSearch at 4 moves to the second list,
  // where rows are not ticked, and ERSvc is removed to show that it is not created.
  for (const auto& item : VistaServiceCatalogue().items) box.Install(item.key, 2u);
  box.Install("WSearch", 4u);  // second list: disabled tick box
  box.Uninstall("ERSvc");
  RecordingHost host;
  ServicesPage page = PageWith(false);
  const PageScan shown = ShowServiceScan(host, page, FactsFor("Windows7"), EditionFamily::Vista);
  ASSERT_FALSE(host.IsEnabled("cs1"));
  host.SetTicked("cs2", false);  // the user unticked Remote Registry
  const std::vector<std::string> ticked = TickedIds(host, shown);
  EXPECT_EQ(std::count(ticked.begin(), ticked.end(), "RemoteRegistry"), 0);
  EXPECT_EQ(std::count(ticked.begin(), ticked.end(), "WSearch"), 0);  // second list: unticked
  // An empty result means every write went through; a missing service is not counted as a failure.
  EXPECT_EQ(OptimiseServices(ticked, EditionFamily::Vista), "");

  // RemoteRegistry was unticked and keeps 2, and WSearch was never ticked and keeps 4; every other
  // value is the one-click value its ticked row received.
  const std::map<std::string, std::uint32_t> expected = {
      {"WSearch", 4},   {"RemoteRegistry", 2}, {"seclogon", 4}, {"TrkWks", 3},
      {"SSDPSRV", 3},   {"PolicyAgent", 4},    {"WerSvc", 4},   {"SDRSVC", 4},
      {"iphlpsvc", 3},  {"wscsvc", 4},         {"CscService", 4}, {"W32Time", 4},
      {"Spooler", 4},   {"SENS", 2}};
  for (const auto& e : expected) EXPECT_EQ(StartOf(e.first), e.second) << e.first;
  EXPECT_FALSE(Installed("ERSvc"));
  // Captions of the rows are left as they are.
  EXPECT_EQ(host.GetCaption("remoteo"), "立即优化");
  EXPECT_EQ(host.GetCaption("offfileo"), "立即优化");
}

TEST(ServiceOneClick, RefusedWritesAreCountedAndNamed) {
  ServiceSandbox box;
  // Everything starts at 4, then three services are set to 2 so that they need optimising. Two of
  // them are locked before OptimiseServices runs.
  box.InstallEvery(4u);
  box.Install("WSearch", 2u);
  box.Install("W32Time", 2u);
  box.Install("RemoteRegistry", 2u);
  RecordingHost host;
  ServicesPage page = PageWith(false);
  const PageScan shown = ShowServiceScan(host, page, FactsFor("Windows7"), EditionFamily::Vista);
  ReadOnlyKey lockedSearch(ServiceKeyPath("WSearch"));
  ReadOnlyKey lockedTime(ServiceKeyPath("W32Time"));
  ASSERT_TRUE(lockedSearch.Applied() && lockedTime.Applied());
  // Two refusals are counted and named in the message, while RemoteRegistry, which was not locked,
  // is still written to 4.
  EXPECT_EQ(OptimiseServices(TickedIds(host, shown), EditionFamily::Vista),
            "提示:优化未全部完成,有2个系统服务未能更改:WSearch, W32Time");
  EXPECT_EQ(StartOf("RemoteRegistry"), 4u);
}

// One family's restore: expected holds the value each listed service gets, and untouched holds
// services that InstallEvery creates but the list leaves alone.
struct RestoreCase {
  const char* name;
  EditionFamily family;
  std::map<std::string, std::uint32_t> expected;  // after the restore
  std::vector<std::string> untouched;             // installed, not in the list
};

const RestoreCase kRestores[] = {
    {"vista", EditionFamily::Vista,
     {{"WSearch", 2}, {"RemoteRegistry", 3}, {"seclogon", 3}, {"SSDPSRV", 3}, {"PolicyAgent", 3},
      {"WerSvc", 3}, {"ERSvc", 4}, {"iphlpsvc", 2}, {"SENS", 2}, {"wscsvc", 2},
      {"ShellHWDetection", 2}, {"W32Time", 3}, {"CscService", 3}, {"SDRSVC", 3}},
     {"TrkWks", "Spooler", "Messenger"}},
    {"xp", EditionFamily::Xp,
     {{"WSearch", 2}, {"RemoteRegistry", 3}, {"seclogon", 2}, {"SSDPSRV", 3}, {"PolicyAgent", 3},
      {"ERSvc", 2}, {"iphlpsvc", 2}, {"SENS", 2}, {"wscsvc", 2}, {"ShellHWDetection", 2},
      {"W32Time", 3}, {"CscService", 2}, {"wuauserv", 2}, {"srservice", 2}, {"WebClient", 2},
      {"Browser", 2}, {"RSVP", 3}, {"ImapiService", 3}, {"SwPrv", 3}, {"TrkWks", 2},
      {"helpsvc", 2}},
     {"Messenger", "Spooler", "WerSvc"}},
};

TEST(ServiceRestore, InstalledServicesOfTheListGetTheirDefaultsAndNothingIsCreated) {
  for (const RestoreCase& c : kRestores) {
    SCOPED_TRACE(c.name);
    ServiceSandbox box;
    box.InstallEvery(1u);
    // One service of the list is not installed: skipped, not created.
    const std::string missing = c.expected.begin()->first;
    box.Uninstall(missing);
    // An empty result means no write was refused; the uninstalled service is neither created nor
    // reported.
    EXPECT_EQ(RestoreServiceDefaults(c.family), "");
    for (const auto& e : c.expected) {
      if (e.first == missing) continue;
      EXPECT_EQ(StartOf(e.first), e.second) << e.first;
    }
    EXPECT_FALSE(Installed(missing));
    // Every service starts at 1, so 1 afterwards shows that the restore did not touch it.
    for (const auto& key : c.untouched) EXPECT_EQ(StartOf(key), 1u) << key;
  }
}

// The Vista list gives ERSvc 4, but that value is written only when the key exists; WerSvc is
// still restored from 4 to 3.
TEST(ServiceRestore, ErsvcIsOnlyDisabledWhereItExists) {
  ServiceSandbox box;
  box.InstallEvery(2u);
  box.Uninstall("ERSvc");
  box.Install("WerSvc", 4u);
  EXPECT_EQ(RestoreServiceDefaults(EditionFamily::Vista), "");
  EXPECT_FALSE(Installed("ERSvc"));
  EXPECT_EQ(StartOf("WerSvc"), 3u);
}

TEST(ServiceRestore, RefusedWritesAreCountedAndNamed) {
  ServiceSandbox box;
  box.InstallEvery(2u);
  // RSVP and WSearch start at 4, away from their XP defaults of 3 and 2, so each needs a write;
  // only RSVP's key is locked.
  box.Install("RSVP", 4u);
  box.Install("WSearch", 4u);
  {
    ReadOnlyKey locked(ServiceKeyPath("RSVP"));
    ASSERT_TRUE(locked.Applied());
    EXPECT_EQ(RestoreServiceDefaults(EditionFamily::Xp),
              "提示:还原未全部完成,有1个系统服务未能还原为系统默认配置:RSVP");
  }
  // WSearch reaching 2 shows that the refused RSVP write did not stop the rest of the list, and
  // RSVP keeps its 4.
  EXPECT_EQ(StartOf("WSearch"), 2u);
  EXPECT_EQ(StartOf("RSVP"), 4u);
}

}  // namespace
