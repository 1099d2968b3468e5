#pragma once
// Whether this process runs with the rights of the Administrators group (an
// elevated token on Vista and later, membership on XP).
bool RunningAsAdministrator();

// Whether this process runs as the SYSTEM account (its token's user is
// S-1-5-18), whose per-user settings belong to no user.
bool RunningAsLocalSystem();
