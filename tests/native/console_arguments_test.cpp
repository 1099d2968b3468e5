// The console's command line: every command form, the options, and the lines
// that are usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console_arguments.h"
#include "core/json_text.h"

namespace {

using V = ConsoleRequest::Verb;

struct Accepted {
  std::vector<std::string> line;
  V verb;
  std::vector<std::string> items;
  bool json, dryRun, changes;
  bool all = false, force = false, noRestorePoint = false, onlyOptimised = false;
  long long record = 0;
  long long last = 0;
};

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
      {{"history", "--last=20"}, V::History, {}, false, false, false, false, false, false, false, 0, 20},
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
    SCOPED_TRACE(c.line[0] + (c.line.size() > 1 ? " " + c.line[1] : ""));
    EXPECT_EQ(r.usageError, "");
    EXPECT_EQ(r.verb, c.verb);
    EXPECT_EQ(r.items, c.items);
    EXPECT_EQ(r.json, c.json);
    EXPECT_EQ(r.dryRun, c.dryRun);
    EXPECT_EQ(RequestChangesSystem(r), c.changes);
    EXPECT_EQ(r.all, c.all);
    EXPECT_EQ(r.force, c.force);
    EXPECT_EQ(r.noRestorePoint, c.noRestorePoint);
    EXPECT_EQ(r.onlyOptimised, c.onlyOptimised);
    EXPECT_EQ(r.record, c.record);
    EXPECT_EQ(r.last, c.last);
  }
}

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
      {"history", "--last"},
      {"history", "--last="},
      {"history", "--last=0"},
      {"history", "--last=#3"},
      {"history", "--last=-3"},
      {"history", "--last", "3"},
      {"undo", "--last=3"},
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
  };
  for (const auto& line : lines) {
    const ConsoleRequest r = ParseConsoleArguments(line);
    EXPECT_NE(r.usageError, "") << (line.empty() ? "(empty)" : line[0]);
    EXPECT_FALSE(RequestChangesSystem(r));
  }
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
