#pragma once
// Classification of the running Windows edition from its version facts. Pure:
// the real detector (sysaccess/edition.h) gathers the facts and calls this.
#include <cstdint>
#include <string>

struct OsVersionFacts {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint8_t productType = 0;     // 1 = VER_NT_WORKSTATION (desktop)
  std::uint16_t suiteMask = 0;
  bool serverR2Metric = false;      // GetSystemMetrics(SM_SERVERR2) != 0
  std::string currentVersionText;   // HKLM\...\Windows NT\CurrentVersion "CurrentVersion"
};

// One OsEditionName ("WindowsXP", "Windows7", ...) or "" when unsupported.
std::string ClassifyOsEdition(const OsVersionFacts& facts);

enum class EditionFamily { Xp, Vista, Unsupported };

// Routing order of the main window: XP names first, then the Vista family.
EditionFamily FamilyOfEdition(const std::string& editionName);

// Editions that show the server plan box on the services page.
bool IsServerPlanEdition(const std::string& editionName);

// What the catalogue code decides by. Tests set these to any edition; the
// program fills them from the running system (sysaccess DetectSystemFacts).
struct SystemFacts {
  std::string editionName;
  bool is64BitWindows = false;
};
