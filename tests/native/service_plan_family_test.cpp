#include <gtest/gtest.h>

#include "core/service_plan_family.h"

TEST(ServicePlanFamilyOf, EveryEditionName) {
  using F = ServicePlanFamily;
  const struct {
    const char* editionName;
    F expected;
  } cases[] = {
      {"WindowsXP", F::Xp},
      {"Windows7", F::Windows7},
      {"Windows8", F::Windows8},
      {"Windows8Blue", F::Windows8},
      {"WinServer8Blue", F::Windows8},
      {"Windows8.1", F::Windows8},
      {"WinServer8.1", F::Windows8},
      {"WinServer2003", F::Server2003},
      {"WinServer2003R2", F::Server2003},
      {"WinServer2008", F::Server2008},
      {"WinServer2008R2", F::Server2008},
      // Editions the program serves without plan tables.
      {"WinVista", F::None},
      {"WinServer2012", F::None},
      {"WinHomeServer", F::None},
      // Only the exact name counts.
      {"windows7", F::None},
      {"Windows7 ", F::None},
      {"WinServer2003R", F::None},
      {"", F::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ServicePlanFamilyOf(c.editionName), c.expected) << '"' << c.editionName << '"';
  }
}
