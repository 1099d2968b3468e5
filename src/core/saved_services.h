#pragma once
// Which service Start values a saved profile keeps beyond the services
// page's catalogue, so that a machine tuned by a service plan or by hand
// brings another machine of its family to the same states: the plan itself
// where the machine is exactly at one plan, and every service whose Start
// differs from the family's defaults (what the defaults plan writes). Pure:
// the profile engine hands in the plan tables and the machine's values.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using ServiceStarts = std::vector<std::pair<std::string, std::uint32_t>>;

struct PlanStarts {
  std::string key;                  // jia, qiye, jixian, cg
  ServiceStarts starts;             // its column of the family's table
  bool disablesOtherMakers = false;  // jixian: also every other maker's automatic service
};

struct SavedServices {
  std::string plan;        // "" or the one plan the machine is exactly at
  ServiceStarts services;  // in the defaults' order, each with its Start now
};

// startOf: false for a service that is not installed, else its Start.
// A plan is the machine's when at least one service of its column is
// installed, every installed one holds the column's value, and, for a plan
// that disables other makers' services, none of those starts automatically
// (otherMakersAutomatic false). Only a plan that is alone in matching is
// kept: two matching plans say nothing about which one was run. Services
// are kept when they differ from the defaults and the kept plan does not
// set them already; a Start outside 2..4 is not a profile's to choose.
SavedServices ServicesToSave(const std::vector<PlanStarts>& plans, const ServiceStarts& defaults,
                             const std::function<bool(const std::string&, std::uint32_t&)>& startOf,
                             bool otherMakersAutomatic);
