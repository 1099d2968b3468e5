/*
 * Checks the static plan tables against counts written out by hand in StatedCounts: row counts,
 * plan key order, the size of each plan list and of the defaults list, and row order. Lists come
 * from each row's start columns. There is one column per plan key, then one for the defaults, and
 * kNotInList leaves a service out of that list. Lookups that have no list must report false and
 * leave the output list empty. Sample rows pin single start values from each kind of entry.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/registry_path.h"
#include "services/plan_tables.h"

namespace {

// One family's expected sizes: its row count, each plan's list size in the table's key order, and
// the size of its defaults list.
struct FamilyCounts {
  ServicePlanFamily family;
  std::size_t services;
  // The pairs are matched to table.planKeys by position, so their order must follow the table.
  std::vector<std::pair<const char*, std::size_t>> perPlan;  // plan key, list size
  std::size_t defaults;
};

const std::vector<FamilyCounts>& StatedCounts() {
  using F = ServicePlanFamily;
  // For example, Windows7 has 147 rows but a "jia" list of 143, so four rows are kNotInList in
  // that column.
  static const std::vector<FamilyCounts> counts = {
      {F::Xp, 87, {{"jia", 85}, {"qiye", 85}, {"jixian", 85}}, 83},
      {F::Windows7, 147, {{"jia", 143}, {"qiye", 143}, {"jixian", 147}}, 145},
      {F::Windows8, 158, {{"jia", 158}, {"qiye", 158}, {"jixian", 158}}, 158},
      {F::Server2003, 86, {{"cg", 86}}, 86},
      {F::Server2008, 111, {{"cg", 111}}, 111},
  };
  return counts;
}

}  // namespace

TEST(ServicePlanTables, ListSizesOfEveryFamily) {
  for (const FamilyCounts& c : StatedCounts()) {
    const ServicePlanTable* table = ServicePlanTableOf(c.family);
    ASSERT_NE(table, nullptr) << static_cast<int>(c.family);
    EXPECT_EQ(table->rowCount, c.services) << static_cast<int>(c.family);
    // The number of plan keys fixes how many columns hold plan lists; the next column holds the
    // defaults.
    ASSERT_EQ(table->planKeys.size(), c.perPlan.size());
    for (std::size_t i = 0; i < c.perPlan.size(); ++i) {
      EXPECT_STREQ(table->planKeys[i], c.perPlan[i].first);
      ServiceStartList list;
      EXPECT_TRUE(ServicePlanList(c.family, c.perPlan[i].first, list));
      EXPECT_EQ(list.size(), c.perPlan[i].second)
          << static_cast<int>(c.family) << ' ' << c.perPlan[i].first;
    }
    ServiceStartList defaults;
    EXPECT_TRUE(ServicePlanDefaultsList(c.family, defaults));
    EXPECT_EQ(defaults.size(), c.defaults) << static_cast<int>(c.family);
  }
}

TEST(ServicePlanTables, RowsSortedUniqueWithStartTypesOnly) {
  for (const FamilyCounts& c : StatedCounts()) {
    const ServicePlanTable* table = ServicePlanTableOf(c.family);
    ASSERT_NE(table, nullptr);
    std::set<std::string> seen;
    std::string previous;
    for (std::size_t i = 0; i < table->rowCount; ++i) {
      const ServicePlanRow& row = table->rows[i];
      // Comparing in upper case makes order and uniqueness case-blind, so two keys differing only
      // in case count as a duplicate. previous starts empty, and an empty string is less than any
      // key.
      const std::string upper = AsciiUpper(row.serviceKey);
      EXPECT_TRUE(seen.insert(upper).second) << "twice: " << row.serviceKey;
      EXPECT_LT(previous, upper) << "out of order: " << row.serviceKey;
      previous = upper;
      // Columns past the table's own are never filled.
      for (std::size_t column = 0; column < 4; ++column) {
        const unsigned start = row.start[column];
        if (column > table->planKeys.size()) {
          EXPECT_EQ(start, kNotInList) << row.serviceKey;
        } else if (start != kNotInList) {
          // Only the start types 2, 3 and 4 may appear in any list.
          EXPECT_TRUE(start >= 2 && start <= 4) << row.serviceKey << " column " << column;
        }
      }
    }
  }
}

TEST(ServicePlanTables, KeysAFamilyHasNoListFor) {
  using F = ServicePlanFamily;
  const struct {
    F family;
    const char* planKey;
  } cases[] = {
      {F::Xp, "cg"},         {F::Windows7, "cg"},     {F::Windows8, "cg"},
      {F::Server2003, "jia"}, {F::Server2008, "jixian"}, {F::Xp, "JIA"},
      {F::Windows7, ""},     {F::None, "jia"},        {F::None, "cg"},
  };
  // "JIA" shows that plan keys are matched case-sensitively. An empty key and the None family have
  // no lists.
  for (const auto& c : cases) {
    // The list is pre-filled so the test shows that a failed lookup clears it rather than leaving
    // the old entry.
    ServiceStartList list{{"left over", 2}};
    EXPECT_FALSE(ServicePlanList(c.family, c.planKey, list)) << c.planKey;
    EXPECT_TRUE(list.empty());
  }
  ServiceStartList defaults{{"left over", 2}};
  EXPECT_FALSE(ServicePlanDefaultsList(F::None, defaults));
  EXPECT_TRUE(defaults.empty());
}

// A few rows read against the tables, one per kind of entry.
TEST(ServicePlanTables, SampleRows) {
  using F = ServicePlanFamily;
  const struct {
    F family;
    const char* planKey;  // null: the defaults list
    const char* serviceKey;
    std::uint32_t start;  // kNotInList: the list leaves it out
  } cases[] = {
      {F::Xp, "qiye", "LanmanServer", 2},       {F::Xp, "jia", "LanmanServer", 4},
      {F::Xp, "jia", "Messenger", kNotInList},  {F::Xp, nullptr, "Messenger", 4},
      {F::Xp, nullptr, "WudfSvc", kNotInList},  {F::Windows7, "jixian", "IKEEXT", 2},
      {F::Windows7, "jia", "WinDefend", kNotInList}, {F::Windows7, nullptr, "TrkWks", 2},
      {F::Windows8, "qiye", "Spooler", 4},      {F::Windows8, "jia", "Spooler", 2},
      {F::Server2003, "cg", "lanmanserver", 2}, {F::Server2003, nullptr, "wuauserv", 2},
      {F::Server2008, "cg", "WinRM", 3},        {F::Server2008, nullptr, "WinRM", 2},
      {F::Server2008, "cg", "clr_optimization_v2.0.50727_64", 3},
  };
  for (const auto& c : cases) {
    ServiceStartList list;
    if (c.planKey) {
      ASSERT_TRUE(ServicePlanList(c.family, c.planKey, list));
    } else {
      ASSERT_TRUE(ServicePlanDefaultsList(c.family, list));
    }
    // found starts at kNotInList, so a service absent from the list matches a case that expects
    // kNotInList; if a key appeared twice, the last entry would win.
    std::uint32_t found = kNotInList;
    for (const auto& entry : list) {
      if (entry.first == c.serviceKey) found = entry.second;
    }
    EXPECT_EQ(found, c.start) << c.serviceKey << ' ' << (c.planKey ? c.planKey : "defaults");
  }
}
