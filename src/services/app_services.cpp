#include "services/app_services.h"

#include <cstdint>

#include "services/service_catalogue.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

constexpr char kServicesKey[] = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services";
constexpr char kMicrosoftMaker[] = "Microsoft Corporation";

}  // namespace

std::vector<AppService> EnumAppServices() {
  std::vector<AppService> found;
  std::vector<std::string> keys;
  if (!RegListNames(kServicesKey, keys, true)) return found;
  for (const auto& key : keys) {
    const std::string path = ServiceKeyPath(key);
    std::string imagePath;
    RegReadExpandString(path, "ImagePath", imagePath);
    if (imagePath.find(".exe") == std::string::npos) continue;
    AppService service;
    service.key = key;
    ExeFromCommandLine(imagePath, service.exePath);
    FileVersionStrings version;
    ReadVersionStrings(service.exePath, version, "");
    if (version.CompanyName == kMicrosoftMaker) continue;
    if (RegReadDword(path, kStartValue) >= 3) continue;
    RegReadString(path, "DisplayName", service.displayName);
    found.push_back(service);
  }
  return found;
}
