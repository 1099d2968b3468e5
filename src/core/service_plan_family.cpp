#include "core/service_plan_family.h"

ServicePlanFamily ServicePlanFamilyOf(const std::string& editionName) {
  struct Entry {
    const char* editionName;
    ServicePlanFamily family;
  };
  // Windows 8.1 reports "Windows8.1" on a server as well when the program runs
  // without a manifest naming 8.1, so the Windows 8 tables serve it too.
  static const Entry kEntries[] = {
      {"WindowsXP", ServicePlanFamily::Xp},
      {"Windows7", ServicePlanFamily::Windows7},
      {"Windows8", ServicePlanFamily::Windows8},
      {"Windows8Blue", ServicePlanFamily::Windows8},
      {"WinServer8Blue", ServicePlanFamily::Windows8},
      {"Windows8.1", ServicePlanFamily::Windows8},
      {"WinServer8.1", ServicePlanFamily::Windows8},
      {"WinServer2003", ServicePlanFamily::Server2003},
      {"WinServer2003R2", ServicePlanFamily::Server2003},
      {"WinServer2008", ServicePlanFamily::Server2008},
      {"WinServer2008R2", ServicePlanFamily::Server2008},
  };
  for (const Entry& e : kEntries) {
    if (editionName == e.editionName) return e.family;
  }
  return ServicePlanFamily::None;
}
