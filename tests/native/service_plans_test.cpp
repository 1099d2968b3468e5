// The service plans' declaration: what each plan box offers in which order,
// the plan table columns of each box, and which words name a plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/service_plans.h"

namespace {

std::vector<std::string> KeysOf(const std::vector<const ServicePlan*>& plans) {
  std::vector<std::string> keys;
  for (const ServicePlan* plan : plans) keys.push_back(plan->key);
  return keys;
}

TEST(ServicePlans, EachBoxOffersItsPlansThenTheDefaults) {
  const struct {
    PlanBox box;
    std::vector<std::string> items, columns;
  } cases[] = {
      {PlanBox::Desktop, {"jia", "qiye", "jixian", "defaults"}, {"jia", "qiye", "jixian"}},
      {PlanBox::Server, {"cg", "defaults"}, {"cg"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeysOf(PlansOfBox(c.box)), c.items);
    const std::vector<const char*> columns = PlanColumnsOfBox(c.box);
    EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.end()), c.columns);
    EXPECT_TRUE(PlansOfBox(c.box).back()->RestoresDefaults());
  }
}

TEST(ServicePlans, OnlyThePlansKeysNameAPlan) {
  const struct {
    const char* word;
    const char* label;  // nullptr: no plan
    bool defaults, otherMakersDisabled;
  } cases[] = {
      {"jia", "家用电脑方案[单机]", false, false},
      {"qiye", "企业电脑方案[局域网]", false, false},
      {"jixian", "网吧电脑方案[极限优化]", false, true},
      {"cg", "服务器常规方案", false, false},
      {"defaults", "恢复系统默认", true, false},
      {"JIA", nullptr, false, false},
      {"", nullptr, false, false},
      {"restore", nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const ServicePlan* plan = FindServicePlan(c.word);
    ASSERT_EQ(plan != nullptr, c.label != nullptr);
    if (plan == nullptr) continue;
    EXPECT_STREQ(plan->label, c.label);
    EXPECT_EQ(plan->RestoresDefaults(), c.defaults);
    EXPECT_EQ(plan->DisablesOtherMakersServices(), c.otherMakersDisabled);
  }
}

TEST(ServicePlans, KeysAreJoinedInDeclarationOrder) {
  EXPECT_EQ(ServicePlanKeys("|"), "jia|qiye|jixian|cg|defaults");
  EXPECT_EQ(ServicePlanKeys(", ", "\""), "\"jia\", \"qiye\", \"jixian\", \"cg\", \"defaults\"");
}

}  // namespace

// A plan refused on an edition says which editions it is for; the help
// says what each plan does and for whom, from the same declaration.
TEST(ServicePlans, RefusalAndHelpSayWhatEachPlanIsFor) {
  const struct {
    const char* key;
    const char* edition;
    const char* says;
  } refusals[] = {
      {"cg", "Windows7", "no plan cg for this edition / 本系统没有此方案: Windows7; it is for server editions"},
      {"jia", "WinServer2008", "no plan jia for this edition / 本系统没有此方案: WinServer2008; it is for desktop editions"},
      {"jixian", "WinVista", "; it is for desktop editions (XP, Windows 7, 8, 8.1)"},
  };
  for (const auto& c : refusals) {
    const std::string text = NoPlanForEditionText(*FindServicePlan(c.key), c.edition);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
  EXPECT_EQ(NoPlanForEditionText(*FindServicePlan("defaults"), "WinVista"),
            "no plan defaults for this edition / 本系统没有此方案: WinVista");
  const std::string help = ServicePlansHelp("  ");
  const std::pair<const char*, const char*> says[] = {
      {"  jia: ", "a home computer"},
      {"  qiye: ", "an office computer on a network"},
      {"  jixian: ", "TermService and wuauserv"},
      {"  jixian: ", "EVERY other maker's"},
      {"  cg: ", "for server editions only"},
      {"  defaults: ", "the Windows defaults"},
  };
  for (const auto& c : says) {
    const std::size_t at = help.find(c.first);
    ASSERT_NE(at, std::string::npos) << c.first;
    EXPECT_NE(help.find(c.second, at), std::string::npos) << help;
  }
  EXPECT_NE(help.find("antivirus included"), std::string::npos) << help;
}
