#pragma once
// The console program's commands over the same catalogues and engines as the
// window. Results go to standard output, each failure with its cause to
// standard error.
#include <string>

#include "core/console_arguments.h"
#include "core/edition_classify.h"

class UserHives;

constexpr int kExitReached = 0;  // everything reached its end state
constexpr int kExitFailed = 1;   // something failed (named on standard error)
constexpr int kExitUsage = 2;    // the command line was not understood
// 3: check found the machine drifted from its profile (profile_commands.h)

// Runs one request; its exit code. isAdministrator: whether the process may
// change the system; a changing request without it changes nothing.
int RunConsoleRequest(const ConsoleRequest& request, const SystemFacts& facts,
                      bool isAdministrator);
// The same for an account the caller names: localSystem, the SYSTEM account,
// leaves a profile's per-user items out (the three-argument form asks the
// process's token).
int RunConsoleRequest(const ConsoleRequest& request, const SystemFacts& facts,
                      bool isAdministrator, bool localSystem);
// And with the accounts --all-users reaches given (tests feed them).
int RunConsoleRequest(const ConsoleRequest& request, const SystemFacts& facts,
                      bool isAdministrator, bool localSystem, UserHives& hives);

// The help, in Chinese and English.
std::string ConsoleHelp();
