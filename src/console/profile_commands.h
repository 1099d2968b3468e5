#pragma once
// Profiles on this machine (docs/profile.md): `profile save` writes the state
// the scans read, `apply` brings the machine to a profile, `check` reports
// how far it has drifted from one. Apply and check compare the same way, so
// what check calls drifted is exactly what apply changes.
#include <string>

#include "core/console_arguments.h"
#include "core/edition_classify.h"
#include "core/profile.h"

class ReachedAccounts;

constexpr int kExitDrifted = 3;  // check: the machine differs from the profile

// Reads file as a profile for this machine. False, with the file, line and
// field on standard error, when it cannot be read or is refused.
bool LoadProfile(const std::string& file, const SystemFacts& facts, Profile& profile);

// `profile save FILE [--only-optimised] [--machine-only]`.
int SaveProfile(const ConsoleRequest& request, const SystemFacts& facts);

// `apply FILE [--dry-run] [--json]`: changes the items whose state differs, in
// catalogue order. The caller runs it inside the command's journal record.
// localSystem: tavikc runs as SYSTEM, so per-user items are left out and
// said so once. accounts (--all-users; nullptr otherwise): the per-user
// registry items go into each reached account's keys instead of this
// account's, each account named; one that could not be reached is named and
// makes the exit code 1.
int ApplyProfile(const Profile& profile, const ConsoleRequest& request, const SystemFacts& facts,
                 bool localSystem, const ReachedAccounts* accounts = nullptr);

// `check FILE [--json] [--all-users]`: changes nothing; 0 matches,
// kExitDrifted, 1 failed (or, with --all-users, an account could not be
// reached: its drift is unknown). Per-user items left out as SYSTEM are
// neither drift nor a match.
int CheckProfile(const Profile& profile, const ConsoleRequest& request, const SystemFacts& facts,
                 bool localSystem, const ReachedAccounts* accounts = nullptr);
