#pragma once
// The service plans as data: per edition family one table with a row per
// service and a column per plan key, then the column of the system defaults.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/service_plan_family.h"

// A Start value of 0 means the column leaves the service alone (Start 0 is a
// boot driver's value and never written by a plan).
constexpr std::uint8_t kNotInList = 0;

struct ServicePlanRow {
  const char* serviceKey;     // the key name under ...\CurrentControlSet\services
  std::uint8_t start[4];      // per column of the table: 2 automatic, 3 manual, 4 disabled
};

struct ServicePlanTable {
  ServicePlanFamily family;
  std::vector<const char*> planKeys;  // the plan columns in order (core/service_plans.h);
                                      // the defaults column follows
  const ServicePlanRow* rows;         // alphabetical by key name, letter case ignored
  std::size_t rowCount;
};

// The table of a family, or null for ServicePlanFamily::None.
const ServicePlanTable* ServicePlanTableOf(ServicePlanFamily family);

// (service key, Start) pairs in table order.
using ServiceStartList = std::vector<std::pair<std::string, std::uint32_t>>;

// The list of one plan key; false (and an empty list) when the family has no
// column for that key.
bool ServicePlanList(ServicePlanFamily family, const std::string& planKey, ServiceStartList& list);
// The defaults list; false when the family has no table.
bool ServicePlanDefaultsList(ServicePlanFamily family, ServiceStartList& list);
