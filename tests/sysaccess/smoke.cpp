// Shows what the system-access layer sees: edition, bitness, a registry round trip.
#include <cstdio>
#include <string>

#include "sysaccess/edition.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

int main() {
  std::string edition;
  GetOsEditionName(edition);
  const char* key = "HKEY_CURRENT_USER\\Software\\Tavik\\Smoke";
  const bool written = static_cast<bool>(RegWriteString(key, "探测", "注册表往返"));
  std::string back;
  RegReadString(key, "探测", back);
  RegRemoveKey(key);
  std::printf("edition=%s\n64bit=%s\nregistry=%s\n", edition.c_str(),
              Is64BitWindows() ? "yes" : "no",
              written && back == "注册表往返" ? "ok" : "failed");
  return written && back == "注册表往返" ? 0 : 1;
}
