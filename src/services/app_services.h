#pragma once
// Services that applications of other makers installed and that start with
// Windows: what the service page lists below its first list, and what a
// service plan may switch off as well.
#include <string>
#include <vector>

struct AppService {
  std::string key;          // subkey under ...\CurrentControlSet\services
  std::string displayName;  // "DisplayName" (REG_SZ), empty when absent
  std::string exePath;      // the program of its ImagePath
};

// Every service, in registry enumeration order, whose ImagePath is a
// REG_EXPAND_SZ text containing ".exe" (lower case), whose program's
// CompanyName is not exactly "Microsoft Corporation" (a program without
// version information counts as another maker's) and whose Start is below 3.
std::vector<AppService> EnumAppServices();
