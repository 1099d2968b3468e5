// The console's command line: every command form, the options, and the lines
// that are usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console_arguments.h"
#include "core/json_text.h"

namespace {

using V = ConsoleRequest::Verb;

// Each row is one accepted command line and the request fields it must produce. Rows are
// aggregate-initialised by position, so a short row leaves the defaulted fields false, 0 or empty.
struct Accepted {
  std::vector<std::string> line;
  V verb;
  std::vector<std::string> items;
  // These three have no default, so every row must give them. changes is the expected result of
  // RequestChangesSystem, not a request field.
  bool json, dryRun, changes;
  bool all = false, force = false, noRestorePoint = false, onlyOptimised = false;
  // The record number parsed from undo's argument. "#12" gives 12, "007" gives 7.
  long long record = 0;
  std::string item = "";
  // The count from --last=N. "--last=007" gives 7.
  long long last = 0;
};

// A --dry-run row always expects changes false, even "undo --dry-run --all". "-h" after items
// turns the line into Help with no items, and "optimize" reads as Optimise.
TEST(ConsoleArguments, AcceptedLines) {
  const Accepted cases[] = {
      {{"scan"}, V::Scan, {}, false, false, false},
      {{"scan", "--json"}, V::Scan, {}, true, false, false},
      {{"show", "c25"}, V::Show, {"c25"}, false, false, false},
      {{"optimise", "c25", "c70"}, V::Optimise, {"c25", "c70"}, false, false, true},
      {{"optimize", "--dry-run", "c25"}, V::Optimise, {"c25"}, false, true, false},
      {{"revert", "c25"}, V::Revert, {"c25"}, false, false, true},
      {{"restore"}, V::Restore, {}, false, false, true},
      {{"restore", "--dry-run"}, V::Restore, {}, false, true, false},
      {{"plan", "jixian"}, V::Plan, {"jixian"}, false, false, true},
      {{"plan", "defaults", "--dry-run"}, V::Plan, {"defaults"}, false, true, false},
      {{"--help"}, V::Help, {}, false, false, false},
      {{"optimise", "c25", "-h"}, V::Help, {}, false, false, false},
      {{"help"}, V::Help, {}, false, false, false},
      {{"undo"}, V::Undo, {}, false, false, true},
      {{"undo", "--all", "--force"}, V::Undo, {}, false, false, true, true, true},
      {{"undo", "--dry-run", "--all"}, V::Undo, {}, false, true, false, true, false},
      {{"undo", "12"}, V::Undo, {}, false, false, true, false, false, false, false, 12},
      {{"undo", "#12", "--dry-run", "--force"}, V::Undo, {}, false, true, false, false, true, false, false, 12},
      {{"undo", "--force", "007"}, V::Undo, {}, false, false, true, false, true, false, false, 7},
      {{"history"}, V::History, {}, false, false, false},
      {{"history", "--json"}, V::History, {}, true, false, false},
      {{"undo", "--item", "c25"}, V::Undo, {}, false, false, true, false, false, false, false, 0, "c25"},
      {{"undo", "--dry-run", "--item", "Spooler", "--force"}, V::Undo, {}, false, true, false, false, true, false,
       false, 0, "Spooler"},
      // An entry's name is taken as it is, even one that looks like an option or a number.
      {{"undo", "--item", "--all"}, V::Undo, {}, false, false, true, false, false, false, false, 0, "--all"},
      {{"undo", "--item", "12"}, V::Undo, {}, false, false, true, false, false, false, false, 0, "12"},
      {{"history", "--last=20"}, V::History, {}, false, false, false, false, false, false, false, 0, "", 20},
      // Any case, /name, with --json, and leading zeros as in a record number.
      {{"HISTORY", "/Last=5", "--json"}, V::History, {}, true, false, false, false, false, false, false, 0, "", 5},
      {{"--last=007", "history"}, V::History, {}, false, false, false, false, false, false, false, 0, "", 7},
      {{"restore", "--no-restore-point"}, V::Restore, {}, false, false, true, false, false, true},
      {{"plan", "--no-restore-point", "jia"}, V::Plan, {"jia"}, false, false, true, false, false, true},
      {{"profile", "save", "p.json"}, V::ProfileSave, {"p.json"}, false, false, false},
      {{"profile", "save", "--only-optimised", "p.json"}, V::ProfileSave, {"p.json"}, false, false,
       false, false, false, false, true},
      {{"apply", "p.json"}, V::Apply, {"p.json"}, false, false, true},
      {{"apply", "p.json", "--json", "--dry-run"}, V::Apply, {"p.json"}, true, true, false},
      {{"check", "p.json"}, V::Check, {"p.json"}, false, false, false},
      {{"check", "--json", "p.json"}, V::Check, {"p.json"}, true, false, false},
      {{"apply", "p.json", "--no-restore-point"}, V::Apply, {"p.json"}, false, false, true, false, false, true},
  };
  for (const Accepted& c : cases) {
    const ConsoleRequest r = ParseConsoleArguments(c.line);
    // The trace shows only the first two words, so rows that differ later, such as the two "undo
    // --item" rows, share a label.
    SCOPED_TRACE(c.line[0] + (c.line.size() > 1 ? " " + c.line[1] : ""));
    EXPECT_EQ(r.usageError, "");
    EXPECT_EQ(r.verb, c.verb);
    EXPECT_EQ(r.items, c.items);
    EXPECT_EQ(r.json, c.json);
    EXPECT_EQ(r.dryRun, c.dryRun);
    // Whether a request changes the system is derived, not parsed. For example, "restore" gives
    // true while "restore --dry-run" and "scan" give false.
    EXPECT_EQ(RequestChangesSystem(r), c.changes);
    EXPECT_EQ(r.all, c.all);
    EXPECT_EQ(r.force, c.force);
    EXPECT_EQ(r.noRestorePoint, c.noRestorePoint);
    EXPECT_EQ(r.onlyOptimised, c.onlyOptimised);
    EXPECT_EQ(r.record, c.record);
    EXPECT_EQ(r.item, c.item);
    EXPECT_EQ(r.last, c.last);
  }
}

// Each line must yield a non-empty usage error. The lines cover an empty line, unknown words,
// wrong item counts, options on the wrong command, record numbers of 0, negative or 16 digits, and
// malformed or repeated --last.
TEST(ConsoleArguments, UsageErrors) {
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"frobnicate"},
      {"scan", "c25"},
      {"scan", "--dry-run"},
      {"show"},
      {"show", "c25", "c70"},
      {"show", "c25", "--json"},
      {"optimise"},
      {"revert", "--dry-run"},
      {"restore", "c25"},
      {"plan"},
      {"plan", "fast"},
      {"plan", "jia", "qiye"},
      {"optimise", "c25", "--force"},
      {"restore", "--all"},
      {"undo", "0"},
      {"undo", "#"},
      {"undo", "c25"},
      {"undo", "3", "4"},
      {"undo", "3", "--all"},
      {"undo", "-3"},
      {"undo", "1234567890123456"},
      {"history", "--dry-run"},
      {"history", "--all"},
      {"undo", "--item"},
      {"undo", "--item", ""},
      {"undo", "--item", "c25", "3"},
      {"undo", "3", "--item", "c25"},
      {"undo", "--item", "c25", "--all"},
      {"undo", "--item", "c25", "--item", "c26"},
      {"history", "--item", "c25"},
      {"optimise", "c25", "--item", "c26"},
      {"history", "3"},
      {"history", "--last"},
      {"history", "--last="},
      {"history", "--last=0"},
      {"history", "--last=#3"},
      {"history", "--last=-3"},
      {"history", "--last", "3"},
      {"undo", "--last=3"},
      {"history", "--last=3", "--last=4"},
      {"history", "--last=1234567890123456"},
      // Only the whole-system commands make a restore point to skip.
      {"optimise", "c25", "--no-restore-point"},
      {"undo", "--no-restore-point"},
      {"scan", "--no-restore-point"},
      {"profile"},
      {"profile", "p.json"},
      {"profile", "load", "p.json"},
      {"profile", "save"},
      {"profile", "save", "a.json", "b.json"},
      {"profile", "save", "p.json", "--json"},
      {"apply"},
      {"apply", "a.json", "b.json"},
      {"apply", "p.json", "--only-optimised"},
      {"check", "p.json", "--dry-run"},
      {"check"},
      {"scan", "--only-optimised"},
      {"optimise", "c25", "--json"},
      {"--json"},
      {"/dry-run"},
      {"scan", "/dry-run"},
      {"optimise", "/c25"},
      {"profile", "apply"},
      {"profile", "check", "a.json", "b.json"},
      {"plan", "JIA", "qiye"},
      {"SCAN", "C25"},
  };
  for (const auto& line : lines) {
    const ConsoleRequest r = ParseConsoleArguments(line);
    // An empty line is labelled "(empty)", since it has no first word to print.
    EXPECT_NE(r.usageError, "") << (line.empty() ? "(empty)" : line[0]);
    // A line that fails to parse must never be reported as changing the system.
    EXPECT_FALSE(RequestChangesSystem(r));
  }
}

// Only these fields are compared; item, last, machineOnly and allUsers are not. Two requests that
// differ only there still count as the same.
bool SameRequest(const ConsoleRequest& a, const ConsoleRequest& b) {
  return a.verb == b.verb && a.items == b.items && a.json == b.json && a.dryRun == b.dryRun &&
         a.all == b.all && a.force == b.force && a.record == b.record &&
         a.noRestorePoint == b.noRestorePoint && a.onlyOptimised == b.onlyOptimised &&
         a.utf8 == b.utf8 && a.quiet == b.quiet && a.outputFile == b.outputFile &&
         a.usageError == b.usageError;
}

// Each word gets a leading space, so {"scan", "--json"} becomes " scan --json" and an empty list
// becomes "".
std::string Line(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += " " + word;
  return line;
}

// Commands and options in any letter case, "/name" for "--name", options
// before the command, and profile's apply and check: each line reads as the
// plain form beside it. Items and file names keep their case.
TEST(ConsoleArguments, WindowsFormsReadAsThePlainForms) {
  // The left side of each pair is a Windows-style or mixed-case line; the right side is the plain
  // line it must equal. File names such as "P.json" and "C:\\Out.json" keep their case, while
  // "/only-optimized" reads as --only-optimised.
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"SCAN", "--JSON"}, {"scan", "--json"}},
      {{"scan", "/json"}, {"scan", "--json"}},
      {{"Scan", "/Json"}, {"scan", "--json"}},
      {{"/json", "scan"}, {"scan", "--json"}},
      {{"OPTIMISE", "/dry-run", "C25"}, {"optimise", "--dry-run", "C25"}},
      {{"Optimize", "c25", "/DRY-RUN"}, {"optimise", "--dry-run", "c25"}},
      {{"plan", "/No-Restore-Point", "jia"}, {"plan", "--no-restore-point", "jia"}},
      {{"UNDO", "/ALL", "/force"}, {"undo", "--all", "--force"}},
      {{"PROFILE", "SAVE", "/only-optimized", "P.json"}, {"profile", "save", "--only-optimised", "P.json"}},
      {{"profile", "apply", "p.json"}, {"apply", "p.json"}},
      {{"Profile", "Apply", "/dry-run", "/json", "p.json"}, {"apply", "--dry-run", "--json", "p.json"}},
      {{"profile", "check", "p.json"}, {"check", "p.json"}},
      {{"profile", "CHECK", "/Q", "p.json"}, {"check", "--quiet", "p.json"}},
      {{"check", "p.json", "/o", "C:\\Out.json", "/json"}, {"check", "--json", "p.json", "--output", "C:\\Out.json"}},
      {{"check", "p.json", "-O", "r.txt"}, {"check", "p.json", "-o", "r.txt"}},
      {{"scan", "/UTF8"}, {"scan", "--utf8"}},
      {{"/?"}, {"--help"}},
      {{"HELP"}, {"--help"}},
      {{"scan", "/Help"}, {"--help"}},
      {{"/VERSION"}, {"--version"}},
      {{"history", "--Version"}, {"--version"}},
  };
  for (const auto& c : cases) {
    const ConsoleRequest windowsForm = ParseConsoleArguments(c.first);
    const ConsoleRequest plainForm = ParseConsoleArguments(c.second);
    // The plain form must itself be accepted. Otherwise two lines giving the same error would
    // compare equal and hide a wrong parse.
    EXPECT_EQ(plainForm.usageError, "") << Line(c.second);
    // On failure, the Windows form's own usage error is printed next to the line.
    EXPECT_TRUE(SameRequest(windowsForm, plainForm)) << Line(c.first) << " / " << windowsForm.usageError;
  }
}

// The options of the output, each where it was given.
TEST(ConsoleArguments, OutputOptions) {
  struct Case {
    std::vector<std::string> line;
    V verb;
    bool utf8, quiet;
    std::string outputFile;
  };
  // --output may come before the command. --help and --version keep the output file and utf8, but
  // never json or quiet: "--help --quiet --json" gives quiet and json false.
  const Case cases[] = {
      {{"--version"}, V::Version, false, false, ""},
      {{"scan", "--utf8"}, V::Scan, true, false, ""},
      {{"scan", "-o", "C:\\r.txt"}, V::Scan, false, false, "C:\\r.txt"},
      {{"--output", "r.json", "scan", "--json"}, V::Scan, false, false, "r.json"},
      {{"check", "p.json", "--quiet"}, V::Check, false, true, ""},
      {{"apply", "-q", "p.json", "--utf8", "-o", "log.txt"}, V::Apply, true, true, "log.txt"},
      {{"--help", "-o", "help.txt"}, V::Help, false, false, "help.txt"},
      // The help and the version are text, whatever else the line asks.
      {{"--help", "--quiet", "--json"}, V::Help, false, false, ""},
      {{"scan", "--json", "--version", "/utf8"}, V::Version, true, false, ""},
  };
  for (const Case& c : cases) {
    const ConsoleRequest r = ParseConsoleArguments(c.line);
    SCOPED_TRACE(Line(c.line));
    EXPECT_EQ(r.usageError, "");
    EXPECT_EQ(r.verb, c.verb);
    EXPECT_EQ(r.utf8, c.utf8);
    EXPECT_EQ(r.quiet, c.quiet);
    EXPECT_EQ(r.outputFile, c.outputFile);
    // The file after -o or --output must not also be taken as the first item.
    EXPECT_TRUE(r.items.empty() || r.items[0] != c.outputFile) << "the file of --output is no item";
    // Help and version are text, so json is never left set on them.
    EXPECT_FALSE(r.json && (r.verb == V::Help || r.verb == V::Version));
  }
}

// A line not understood still says where its error goes: as JSON under
// --json, into the --output file.
TEST(ConsoleArguments, UsageErrorsKeepWhereTheOutputGoes) {
  // For a rejected line, the expected error text and the output settings that must still have been
  // read.
  struct Case {
    std::vector<std::string> line;
    std::string error;
    bool json, utf8;
    std::string outputFile;
  };
  // The error names an option as it was typed ("/O" versus "-o"). With --output given twice, the
  // first file, "a.txt", is kept.
  const Case cases[] = {
      {{"apply", "--json"}, "apply takes one profile file", true, false, ""},
      {{"/JSON", "frobnicate", "-o", "e.json"}, "unknown command: frobnicate", true, false, "e.json"},
      {{"scan", "--utf8", "/frob"}, "unknown option: /frob", false, true, ""},
      {{"show", "c25", "/json"}, "--json goes with scan, apply, check and history", true, false, ""},
      {{"check", "p.json", "--json", "--quiet"}, "--quiet and --json do not go together", true, false, ""},
      {{"profile", "remove", "p.json"}, "profile takes save, apply or check, then FILE", false, false, ""},
      {{"scan", "-o"}, "-o takes a file name", false, false, ""},
      {{"scan", "/O", "--json"}, "/O takes a file name", true, false, ""},
      {{"scan", "-o", "a.txt", "--output", "b.txt"}, "--output is given once", false, false, "a.txt"},
  };
  for (const Case& c : cases) {
    const ConsoleRequest r = ParseConsoleArguments(c.line);
    SCOPED_TRACE(Line(c.line));
    EXPECT_EQ(r.usageError, c.error);
    EXPECT_EQ(r.json, c.json);
    EXPECT_EQ(r.utf8, c.utf8);
    EXPECT_EQ(r.outputFile, c.outputFile);
    // A rejected line, even with output options read, never counts as changing the system.
    EXPECT_FALSE(RequestChangesSystem(r));
  }
}

// OptionForm lowercases an option and maps "/name" to its dash form: one dash for a single letter
// ("/o" becomes "-o"), two dashes otherwise. "/?" is kept as it is. A non-option, a lone "-" or
// "/", an empty word or a drive path gives "".
TEST(ConsoleArguments, OptionForms) {
  const std::pair<std::string, std::string> cases[] = {
      {"--JSON", "--json"}, {"/Dry-Run", "--dry-run"}, {"/o", "-o"}, {"-Q", "-q"}, {"/?", "/?"},
      {"c25", ""},          {"-", ""},                 {"/", ""},   {"", ""},     {"C:\\p.json", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OptionForm(c.first), c.second) << c.first;
}

TEST(JsonText, EscapesWhatJsonRequires) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"a\"b", "\"a\\\"b\""},
      {"C:\\Windows", "\"C:\\\\Windows\""},
      {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
      {std::string("\x01", 1), "\"\\u0001\""},
      {"优化", "\"优化\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonQuoted(c.first), c.second);
}

}  // namespace

// --machine-only leaves per-user items out of a saved profile; it means
// nothing to any other command.
TEST(ConsoleArguments, MachineOnlyGoesWithProfileSaveOnly) {
  // --machine-only is accepted only after "profile save". On any other command the line is a usage
  // error and the flag stays false.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"profile", "save", "--machine-only", "p.json"}, true},
      {{"profile", "save", "p.json", "--only-optimised", "--machine-only"}, true},
      {{"apply", "p.json", "--machine-only"}, false},
      {{"check", "--machine-only", "p.json"}, false},
      {{"scan", "--machine-only"}, false},
  };
  for (const auto& c : cases) {
    const ConsoleRequest r = ParseConsoleArguments(c.first);
    // An empty error must match the expected acceptance, and the flag below must be set exactly
    // when the line is accepted.
    EXPECT_EQ(r.usageError.empty(), c.second) << c.first[0] << ": " << r.usageError;
    EXPECT_EQ(r.machineOnly, c.second) << c.first[0];
  }
}

// --all-users reaches every local account's keys: apply, check and undo take
// it (undo to load the accounts it puts back); --all stays undo's own.
TEST(ConsoleArguments, AllUsersGoesWithApplyCheckAndUndo) {
  // --all-users is accepted on apply, check and undo, in any form, including "/ALL-USERS". profile
  // save, scan and optimise reject it.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"apply", "--all-users", "p.json"}, true},
      {{"check", "p.json", "/ALL-USERS", "--json"}, true},
      {{"undo", "--all-users", "--all"}, true},
      {{"profile", "save", "--all-users", "p.json"}, false},
      {{"scan", "--all-users"}, false},
      {{"optimise", "c13", "--all-users"}, false},
  };
  for (const auto& c : cases) {
    const ConsoleRequest r = ParseConsoleArguments(c.first);
    EXPECT_EQ(r.usageError.empty(), c.second) << c.first[0] << ": " << r.usageError;
    EXPECT_EQ(r.allUsers, c.second) << c.first[0];
  }
  // --all alone never sets allUsers, and a line without the option leaves it false.
  EXPECT_FALSE(ParseConsoleArguments({"undo", "--all"}).allUsers);
  EXPECT_FALSE(ParseConsoleArguments({"apply", "p.json"}).allUsers);
}
