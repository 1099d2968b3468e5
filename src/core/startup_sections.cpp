#include "core/startup_sections.h"

const StartupSection kClassicSection{"tssr", "cssr", "yssr", "clsr"};
const StartupSection kTaskSection{"ttaskr", "ctaskr", "ytaskr", "cltaskr"};
const StartupSection kShellExtensionSection{"trightmenuo", "crightmenuo", "yrightmenuo",
                                            "clrightmenuo"};

std::string StartupRowName(const char* prefix, std::size_t index) {
  return prefix + std::to_string(kFirstStartupRowNumber + index);
}
