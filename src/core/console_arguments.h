#pragma once
// The command line of the console program, read into one request. Pure, so
// every form of it is tested on the host.
#include <string>
#include <vector>

struct ConsoleRequest {
  enum class Verb {
    Help, Version, Scan, Show, Optimise, Revert, Restore, Plan, Undo, History,
    ProfileSave, Apply, Check  // each takes one profile file
  };
  Verb verb = Verb::Help;
  std::vector<std::string> items;  // Show: one; Optimise/Revert: one or more; Plan: the plan key;
                                   // ProfileSave, Apply, Check: the profile file
  bool json = false;               // scan, apply, check, history --json (errors too are JSON then)
  bool dryRun = false;             // the preview instead of the change
  bool all = false;                // undo --all: back to before the first recorded change
  bool force = false;              // undo --force: also what was changed again since
  long long record = 0;            // undo ID: the record's number as history lists it; 0: the newest
  std::string item;                // undo --item ITEM: the changes of one item; "" when not asked
  long long last = 0;              // history --last=N: the newest N records and undos only; 0: all
  bool noRestorePoint = false;     // restore/plan/apply --no-restore-point: no system restore point
  bool onlyOptimised = false;      // profile save --only-optimised: what differs from the defaults
  bool machineOnly = false;        // profile save --machine-only: no per-user item
  bool allUsers = false;           // apply, check, undo --all-users: every local account's keys too
  bool utf8 = false;               // --utf8: redirected text in UTF-8 with bare LF
  bool quiet = false;              // --quiet: nothing but errors
  std::string outputFile;          // --output FILE / -o FILE: standard output's part goes there
  std::string usageError;          // not empty: the line is not understood (exit code 2)
};

// Options may stand anywhere, before or after the command. Commands and
// options are read without regard to letter case, and "/name" is read as
// "--name" ("/o" as "-o"), as Windows tools take them; an option is never
// an item. "--help", "-h", "/?" and "help" ask for the help, "--version" for
// the version; no command at all is a usage error. A usage error keeps the
// options of the output (json, utf8, quiet, outputFile) that were read, so
// the error goes where the output was asked to go.
ConsoleRequest ParseConsoleArguments(const std::vector<std::string>& arguments);

// The plan keys `plan` accepts: the service plans and "defaults".
bool IsConsolePlanKey(const std::string& key);

// Whether the request changes the system (and so needs administrative rights).
bool RequestChangesSystem(const ConsoleRequest& request);

// A word as an option: "--name" in lower case for "--Name" and "/Name",
// "-x" for "-X" and "/X", "/?" kept; "" when the word is no option.
std::string OptionForm(const std::string& word);
