#pragma once
// Reads and writes of a service's start type. A write never creates a
// service: a key that does not exist is reported as not installed.
#include <cstdint>
#include <string>
#include <vector>

enum class StartWrite { Written, NotInstalled, Refused };

// Sets "Start" of an installed service.
StartWrite SetServiceStart(const std::string& serviceKey, std::uint32_t start);

// What a run of writes did: how many reached the registry, which services
// the registry refused and which are not installed.
struct StartWrites {
  int written = 0;
  std::vector<std::string> refused, notInstalled;
  void Add(const std::string& serviceKey, StartWrite outcome);
};

// Writes start to each key in order.
StartWrites SetServicesStart(const std::vector<std::string>& serviceKeys, std::uint32_t start);

// "A, B, C": the names of services in a message.
std::string JoinServiceNames(const std::vector<std::string>& serviceKeys);
