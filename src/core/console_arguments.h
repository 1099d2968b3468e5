#pragma once
// The command line of the console program, read into one request. Pure, so
// every form of it is tested on the host.
#include <string>
#include <vector>

struct ConsoleRequest {
  enum class Verb {
    Help, Scan, Show, Optimise, Revert, Restore, Plan, Undo, History,
    ProfileSave, Apply, Check  // each takes one profile file
  };
  Verb verb = Verb::Help;
  std::vector<std::string> items;  // Show: one; Optimise/Revert: one or more; Plan: the plan key;
                                   // ProfileSave, Apply, Check: the profile file
  bool json = false;               // scan, apply, check --json
  bool dryRun = false;             // the preview instead of the change
  bool all = false;                // undo --all: back to before the first recorded change
  bool force = false;              // undo --force: also what was changed again since
  long long record = 0;            // undo ID: the record's number as history lists it; 0: the newest
  long long last = 0;              // history --last=N: the newest N records only; 0: every one
  bool noRestorePoint = false;     // restore/plan/apply --no-restore-point: no system restore point
  bool onlyOptimised = false;      // profile save --only-optimised: what differs from the defaults
  std::string usageError;          // not empty: the line is not understood (exit code 2)
};

// Options may stand anywhere after the command. "--help", "-h", "/?" and "help"
// ask for the help; no command at all is a usage error.
ConsoleRequest ParseConsoleArguments(const std::vector<std::string>& arguments);

// The plan keys `plan` accepts: the service plans and "defaults".
bool IsConsolePlanKey(const std::string& key);

// Whether the request changes the system (and so needs administrative rights).
bool RequestChangesSystem(const ConsoleRequest& request);
