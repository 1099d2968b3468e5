#pragma once
// Which table of service plans serves an edition. Pure: the plan engine asks
// it with the OsEditionName the edition detector gave.
#include <string>

enum class ServicePlanFamily { None, Xp, Windows7, Windows8, Server2003, Server2008 };

// Exact comparison of the name; every edition without plan tables (Vista,
// Server 2012, Home Server, ...) gives None.
ServicePlanFamily ServicePlanFamilyOf(const std::string& editionName);
