#include "services/app_services.h"

#include <cstdint>
#include <map>

#include "core/registry_path.h"
#include "core/signer_rules.h"
#include "services/service_catalogue.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

constexpr char kServicesKey[] = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services";

}  // namespace

std::vector<AppService> EnumAppServices() {
  std::vector<AppService> found;
  std::vector<std::string> keys;
  if (!RegListNames(kServicesKey, keys, true)) return found;
  // Many services share one program (svchost.exe): its maker is read once.
  std::map<std::string, std::string> makers;
  for (const auto& key : keys) {
    const std::string path = ServiceKeyPath(key);
    // Manual and disabled services are never listed: their programs' version
    // information, the slow part, is not read at all.
    if (RegReadDword(path, kStartValue) >= 3) continue;
    std::string imagePath;
    RegReadExpandString(path, "ImagePath", imagePath);
    if (imagePath.find(".exe") == std::string::npos) continue;
    AppService service;
    service.key = key;
    ExeFromCommandLine(imagePath, service.exePath);
    const std::string upperPath = AsciiUpper(service.exePath);
    auto maker = makers.find(upperPath);
    if (maker == makers.end()) {
      FileVersionStrings version;
      ReadVersionStrings(service.exePath, version, "");
      maker = makers.emplace(upperPath, version.CompanyName).first;
    }
    if (maker->second == kMicrosoftMaker) continue;
    RegReadString(path, "DisplayName", service.displayName);
    found.push_back(service);
  }
  return found;
}
