#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "services/plan_apply.h"
#include "services/plan_scratch_services.h"

namespace {

// One edition name per family; the name-to-family mapping has its own test.
const struct {
  ServicePlanFamily family;
  const char* editionName;
} kFamilies[] = {
    {ServicePlanFamily::Xp, "WindowsXP"},
    {ServicePlanFamily::Windows7, "Windows7"},
    {ServicePlanFamily::Windows8, "Windows8.1"},
    {ServicePlanFamily::Server2003, "WinServer2003R2"},
    {ServicePlanFamily::Server2008, "WinServer2008"},
};

using ServicePlanApply = ScratchServices;

}  // namespace

// Every column of every table, written to a full set of installed services and
// read back service by service: listed ones hold the column's value, the
// others keep theirs, and no key is added.
TEST_F(ServicePlanApply, EveryPlanOfEveryFamilyReadBack) {
  for (const auto& f : kFamilies) {
    const ServicePlanTable& table = *ServicePlanTableOf(f.family);
    for (std::size_t column = 0; column <= table.planKeys.size(); ++column) {
      const bool defaults = column == table.planKeys.size();
      const std::string label =
          std::string(f.editionName) + " " + (defaults ? "defaults" : table.planKeys[column]);
      RegRemoveKey(kParent);
      InstallTable(table);
      const ServicePlanOutcome outcome =
          defaults ? RestoreServicePlanDefaults(f.editionName, target)
                   : ApplyServicePlan(f.editionName, table.planKeys[column], target);
      EXPECT_TRUE(outcome.hasList) << label;
      EXPECT_TRUE(outcome.skipped.empty()) << label;
      EXPECT_TRUE(outcome.failed.empty()) << label;
      int listed = 0;
      for (std::size_t i = 0; i < table.rowCount; ++i) {
        const ServicePlanRow& row = table.rows[i];
        const std::uint32_t expected =
            row.start[column] == kNotInList ? kUntouched : row.start[column];
        listed += row.start[column] != kNotInList;
        EXPECT_EQ(Start(row.serviceKey), expected) << label << ": " << row.serviceKey;
      }
      EXPECT_EQ(outcome.written, listed) << label;
      EXPECT_EQ(InstalledKeys().size(), table.rowCount) << label;
    }
  }
}

// A service the system does not have gets no key; it is counted as skipped.
TEST_F(ServicePlanApply, NotInstalledServicesAreSkippedNotCreated) {
  for (const auto& f : kFamilies) {
    const ServicePlanTable& table = *ServicePlanTableOf(f.family);
    RegRemoveKey(kParent);
    InstallTable(table);
    const std::string first = table.rows[0].serviceKey;
    const std::string last = table.rows[table.rowCount - 1].serviceKey;
    RegRemoveKey(Path(first));
    RegRemoveKey(Path(last));
    const ServicePlanOutcome plan = ApplyServicePlan(f.editionName, table.planKeys[0], target);
    const ServicePlanOutcome restore = RestoreServicePlanDefaults(f.editionName, target);
    for (const ServicePlanOutcome* outcome : {&plan, &restore}) {
      EXPECT_EQ(outcome->skipped, (std::vector<std::string>{first, last})) << f.editionName;
      EXPECT_TRUE(outcome->failed.empty());
    }
    EXPECT_FALSE(RegKeyExists(Path(first))) << f.editionName;
    EXPECT_FALSE(RegKeyExists(Path(last))) << f.editionName;
    EXPECT_EQ(InstalledKeys().size(), table.rowCount - 2) << f.editionName;
  }
}

// Editions without tables, and plan keys a family has no list for, write nothing.
TEST_F(ServicePlanApply, NoListWritesNothing) {
  InstallTable(*ServicePlanTableOf(ServicePlanFamily::Windows8));
  Install("ThirdPartyUpdater");
  target.appServices = [] { return std::vector<std::string>{"ThirdPartyUpdater"}; };
  const struct {
    const char* editionName;
    const char* planKey;  // null: restore the defaults
  } cases[] = {
      {"WinVista", "jia"},        {"WinVista", "jixian"},   {"WinServer2012", "qiye"},
      {"WinHomeServer", nullptr}, {"WinServer2012", nullptr}, {"Windows8", "cg"},
      {"WinServer2008R2", "jixian"}, {"Windows7", "restore"},
  };
  for (const auto& c : cases) {
    const ServicePlanOutcome outcome =
        c.planKey ? ApplyServicePlan(c.editionName, c.planKey, target)
                  : RestoreServicePlanDefaults(c.editionName, target);
    EXPECT_FALSE(outcome.hasList) << c.editionName << ' ' << (c.planKey ? c.planKey : "");
    EXPECT_EQ(outcome.written, 0);
  }
  for (const std::string& key : InstalledKeys()) EXPECT_EQ(Start(key), kUntouched) << key;
}

// "jixian" disables every application service after its list, so it wins over
// the list's value for a service that is both; the other plans leave them.
TEST_F(ServicePlanApply, JixianDisablesApplicationServicesLast) {
  const struct {
    const char* editionName;
    const char* listedAppService;  // "jixian" gives it 2 or 3
  } cases[] = {
      {"WindowsXP", "AudioSrv"}, {"Windows7", "IKEEXT"}, {"Windows8", "BITS"},
  };
  for (const auto& c : cases) {
    const ServicePlanTable& table = *ServicePlanTableOf(ServicePlanFamilyOf(c.editionName));
    for (const char* planKey : {"jia", "qiye", "jixian"}) {
      RegRemoveKey(kParent);
      InstallTable(table);
      Install("ThirdPartyUpdater");
      int listerCalls = 0;
      target.appServices = [&] {
        ++listerCalls;
        return std::vector<std::string>{c.listedAppService, "ThirdPartyUpdater"};
      };
      ServiceStartList list;
      ASSERT_TRUE(ServicePlanList(table.family, planKey, list));
      std::uint32_t listed = 0;
      for (const auto& entry : list) {
        if (entry.first == c.listedAppService) listed = entry.second;
      }
      ASSERT_NE(listed, 0u) << c.listedAppService;
      const ServicePlanOutcome outcome = ApplyServicePlan(c.editionName, planKey, target);
      const bool jixian = std::string(planKey) == "jixian";
      const std::string label = std::string(c.editionName) + " " + planKey;
      EXPECT_EQ(listerCalls, jixian ? 1 : 0) << label;
      EXPECT_EQ(Start(c.listedAppService), jixian ? 4u : listed) << label;
      EXPECT_EQ(Start("ThirdPartyUpdater"), jixian ? 4u : kUntouched) << label;
      EXPECT_EQ(outcome.written, static_cast<int>(list.size()) + (jixian ? 2 : 0)) << label;
    }
    ServiceStartList jixianList;
    ServicePlanList(table.family, "jixian", jixianList);
    for (const auto& entry : jixianList) {
      if (entry.first == c.listedAppService) {
        EXPECT_NE(entry.second, 4u) << "the case shows no override: " << c.listedAppService;
      }
    }
  }
}

// An application service that is gone by the time it is written is skipped too.
TEST_F(ServicePlanApply, JixianSkipsAnApplicationServiceWithoutKey) {
  InstallTable(*ServicePlanTableOf(ServicePlanFamily::Xp));
  target.appServices = [] { return std::vector<std::string>{"RemovedMeanwhile"}; };
  const ServicePlanOutcome outcome = ApplyServicePlan("WindowsXP", "jixian", target);
  EXPECT_EQ(outcome.skipped, std::vector<std::string>{"RemovedMeanwhile"});
  EXPECT_FALSE(RegKeyExists(Path("RemovedMeanwhile")));
}

// A key that refuses the write is named once, even when "jixian" tries it
// again as an application service; the rest of the list still runs.
TEST_F(ServicePlanApply, RefusedWritesAreNamedAndTheRestRuns) {
  const ServicePlanTable& table = *ServicePlanTableOf(ServicePlanFamily::Windows7);
  InstallTable(table);
  RefuseWrites("WerSvc");
  RefuseWrites("AeLookupSvc");
  target.appServices = [] { return std::vector<std::string>{"WerSvc"}; };
  const ServicePlanOutcome outcome = ApplyServicePlan("Windows7", "jixian", target);
  EXPECT_EQ(outcome.failed, (std::vector<std::string>{"AeLookupSvc", "WerSvc"}));
  EXPECT_TRUE(outcome.skipped.empty());
  EXPECT_EQ(outcome.written, 147 - 2);
  AllowWrites("WerSvc");
  EXPECT_EQ(Start("WerSvc"), kUntouched);
  EXPECT_EQ(Start("WwanSvc"), 3u);  // the last row
}
