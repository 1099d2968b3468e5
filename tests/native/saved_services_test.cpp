#include "core/saved_services.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {

// A family of four services: Spooler is not installed on the machines below.
const ServiceStarts kDefaults = {{"RpcSs", 2}, {"Schedule", 2}, {"TermService", 3}, {"Spooler", 2}};
const std::vector<PlanStarts> kPlans = {
    {"jia", {{"RpcSs", 2}, {"Schedule", 3}, {"TermService", 3}, {"Spooler", 2}}, false},
    {"qiye", {{"RpcSs", 2}, {"Schedule", 3}, {"TermService", 2}, {"Spooler", 2}}, false},
    {"jixian", {{"RpcSs", 2}, {"Schedule", 4}, {"TermService", 4}, {"Spooler", 4}}, true},
};

}  // namespace

// A machine exactly at one plan saves the plan; any other tuned state saves
// each service that differs from the defaults, by key name.
TEST(ServicesToSave, KeepsTheOnePlanTheMachineIsAtOrEveryServiceOffItsDefault) {
  const struct {
    const char* what;
    std::map<std::string, std::uint32_t> machine;  // installed services' Start
    bool otherMakersAutomatic;
    std::string plan;
    ServiceStarts services;
  } cases[] = {
      {"defaults", {{"RpcSs", 2}, {"Schedule", 2}, {"TermService", 3}}, false, "", {}},
      {"after jia", {{"RpcSs", 2}, {"Schedule", 3}, {"TermService", 3}}, false, "jia", {}},
      {"after jixian", {{"RpcSs", 2}, {"Schedule", 4}, {"TermService", 4}}, false, "jixian", {}},
      {"after jixian, an agent switched back on",
       {{"RpcSs", 2}, {"Schedule", 4}, {"TermService", 4}},
       true,
       "",
       {{"Schedule", 4}, {"TermService", 4}}},
      {"after jia, one service changed by hand",
       {{"RpcSs", 2}, {"Schedule", 3}, {"TermService", 4}},
       false,
       "",
       {{"Schedule", 3}, {"TermService", 4}}},
      {"jia and qiye alike where their difference is not installed",
       {{"RpcSs", 2}, {"Schedule", 3}},
       false,
       "",
       {{"Schedule", 3}}},
      {"a boot Start is not a profile's to choose", {{"RpcSs", 0}, {"Schedule", 2}}, false, "", {}},
      {"nothing installed", {}, false, "", {}},
  };
  for (const auto& c : cases) {
    const auto startOf = [&c](const std::string& key, std::uint32_t& start) {
      const auto found = c.machine.find(key);
      if (found == c.machine.end()) return false;
      start = found->second;
      return true;
    };
    const SavedServices saved = ServicesToSave(kPlans, kDefaults, startOf, c.otherMakersAutomatic);
    EXPECT_EQ(saved.plan, c.plan) << c.what;
    EXPECT_EQ(saved.services, c.services) << c.what;
  }
}

// Service keys are registry names: a table's spelling finds the machine's
// in any letter case, and a plan kept leaves out the services it sets.
TEST(ServicesToSave, ComparesKeyNamesInAnyLetterCase) {
  const ServiceStarts defaults = {{"erSvc", 4}, {"Browser", 2}};
  const std::vector<PlanStarts> plans = {{"cg", {{"ERSVC", 4}, {"browser", 4}}, false}};
  const std::map<std::string, std::uint32_t> machine = {{"ERSVC", 4}, {"BROWSER", 4}};
  const auto startOf = [&machine](const std::string& key, std::uint32_t& start) {
    for (const auto& entry : machine) {
      if (entry.first.size() != key.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < key.size(); ++i)
        same &= std::toupper(static_cast<unsigned char>(key[i])) ==
                std::toupper(static_cast<unsigned char>(entry.first[i]));
      if (!same) continue;
      start = entry.second;
      return true;
    }
    return false;
  };
  const SavedServices saved = ServicesToSave(plans, defaults, startOf, false);
  EXPECT_EQ(saved.plan, "cg");
  EXPECT_TRUE(saved.services.empty());
}
