#pragma once
// A scratch copy of the services key for the plan tests: service keys are made
// under HKEY_CURRENT_USER with a known Start value, the plan engine is pointed
// at them, and the whole tree goes again when the test ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plan_apply.h"
#include "services/plan_tables.h"
#include "sysaccess/registry.h"

class ScratchServices : public ::testing::Test {
 protected:
  // Not a start type any plan writes, so an untouched service is told apart.
  static constexpr std::uint32_t kUntouched = 1;
  static constexpr const char* kParent = "HKEY_CURRENT_USER\\Software\\TavikPlanTests";

  void SetUp() override {
    RegRemoveKey(kParent);
    target.servicesRoot = std::string(kParent) + "\\services\\";
  }
  void TearDown() override { RegRemoveKey(kParent); }

  std::string Path(const std::string& serviceKey) const { return target.servicesRoot + serviceKey; }
  void Install(const std::string& serviceKey) {
    ASSERT_TRUE(RegWriteDword(Path(serviceKey), "Start", kUntouched)) << serviceKey;
  }
  // Every service a family's table names, each with Start = kUntouched.
  void InstallTable(const ServicePlanTable& table) {
    for (std::size_t i = 0; i < table.rowCount; ++i) Install(table.rows[i].serviceKey);
  }
  std::uint32_t Start(const std::string& serviceKey) const {
    return RegReadDword(Path(serviceKey), "Start");
  }
  std::vector<std::string> InstalledKeys() const {
    std::vector<std::string> names;
    RegListNames(target.servicesRoot, names, true);
    return names;
  }

  ServicePlanTarget target;
};
