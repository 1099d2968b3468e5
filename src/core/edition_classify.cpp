#include "core/edition_classify.h"

#include <array>

std::string ClassifyOsEdition(const OsVersionFacts& f) {
  const bool desktop = f.productType == 1;
  std::string name;
  if (f.major == 4) {
    if (f.minor == 0) name = "Windows95";
    if (f.minor == 10) name = "Windows98";
    if (f.minor == 90) name = "WindowsMe";
  } else if (f.major == 5) {
    if (f.minor == 0) name = desktop ? "Windows2000" : "WinServer2000";
    if (f.minor == 1) name = "WindowsXP";
    if (f.minor == 2) {
      name = f.serverR2Metric ? "WinServer2003R2" : "WinServer2003";
      // Home Server sets exactly the VER_SUITE_WH_SERVER bit.
      if (f.suiteMask == 0x8000) name = "WinHomeServer";
    }
  } else if (f.major == 6) {
    if (f.minor == 0) name = desktop ? "WinVista" : "WinServer2008";
    if (f.minor == 1) name = desktop ? "Windows7" : "WinServer2008R2";
    if (f.minor == 2) {
      name = desktop ? "Windows8" : "WinServer2012";
      // Without a supported-OS manifest, 8.1 and later report 6.2; the
      // registry's CurrentVersion tells them apart.
      if (f.currentVersionText == "6.3") name = "Windows8.1";
    }
    if (f.minor == 3) name = desktop ? "Windows8Blue" : "WinServer8Blue";
  }
  return name;
}

EditionFamily FamilyOfEdition(const std::string& editionName) {
  static const std::array<const char*, 3> kXp = {"WindowsXP", "WinServer2003", "WinServer2003R2"};
  static const std::array<const char*, 10> kVista = {
      "WinVista", "WinServer2008", "Windows7",       "WinServer2008R2", "Windows8",
      "WinServer2012", "Windows8Blue", "WinServer8Blue", "Windows8.1", "WinServer8.1"};
  for (const char* n : kXp) {
    if (editionName == n) return EditionFamily::Xp;
  }
  for (const char* n : kVista) {
    if (editionName == n) return EditionFamily::Vista;
  }
  return EditionFamily::Unsupported;
}

bool IsServerPlanEdition(const std::string& editionName) {
  return editionName == "WinServer2003" || editionName == "WinServer2003R2" ||
         editionName == "WinServer2008" || editionName == "WinServer2008R2";
}
