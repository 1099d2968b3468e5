#include "services/service_start.h"

#include "services/service_catalogue.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/registry.h"

StartWrite SetServiceStart(const std::string& serviceKey, std::uint32_t start) {
  // Only into an existing key: a service the system does not have is left
  // alone rather than created as a key holding "Start" alone.
  const CallResult written =
      RegWriteDwordInExistingKey(ServiceKeyPath(serviceKey), kStartValue, start);
  if (written) return StartWrite::Written;
  return written.NotFound() ? StartWrite::NotInstalled : StartWrite::Refused;
}

void StartWrites::Add(const std::string& serviceKey, StartWrite outcome) {
  switch (outcome) {
    case StartWrite::Written: ++written; break;
    case StartWrite::Refused: refused.push_back(serviceKey); break;
    case StartWrite::NotInstalled: notInstalled.push_back(serviceKey); break;
  }
}

StartWrites SetServicesStart(const std::vector<std::string>& serviceKeys, std::uint32_t start) {
  StartWrites writes;
  for (const auto& key : serviceKeys) {
    NoteChangeItem(key);
    writes.Add(key, SetServiceStart(key, start));
  }
  return writes;
}

std::string JoinServiceNames(const std::vector<std::string>& serviceKeys) {
  std::string text;
  for (const auto& key : serviceKeys) {
    if (!text.empty()) text += ", ";
    text += key;
  }
  return text;
}
