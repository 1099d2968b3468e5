#include "core/startup_sections.h"

const StartupSection kClassicSection{"tssr", "cssr", "yssr", "clsr"};
const StartupSection kTaskSection{"ttaskr", "ctaskr", "ytaskr", "cltaskr"};
const StartupSection kShellExtensionSection{"trightmenuo", "crightmenuo", "yrightmenuo",
                                            "clrightmenuo"};

std::string StartupRowName(const char* prefix, std::size_t index) {
  return prefix + std::to_string(kFirstStartupRowNumber + index);
}

int StartupRowIndex(const StartupSection& section, const std::string& buttonName,
                    std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (StartupRowName(section.buttonPrefix, i) == buttonName) return static_cast<int>(i);
  return -1;
}
