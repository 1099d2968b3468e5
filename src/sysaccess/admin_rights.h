#pragma once
// Whether this process runs with the rights of the Administrators group (an
// elevated token on Vista and later, membership on XP).
bool RunningAsAdministrator();
