#include "core/console_arguments.h"

#include "core/service_plans.h"

namespace {

struct VerbName {
  const char* name;
  ConsoleRequest::Verb verb;
};

constexpr VerbName kVerbs[] = {
    {"scan", ConsoleRequest::Verb::Scan},         {"show", ConsoleRequest::Verb::Show},
    {"optimise", ConsoleRequest::Verb::Optimise}, {"optimize", ConsoleRequest::Verb::Optimise},
    {"revert", ConsoleRequest::Verb::Revert},     {"restore", ConsoleRequest::Verb::Restore},
    {"plan", ConsoleRequest::Verb::Plan},         {"undo", ConsoleRequest::Verb::Undo},
    {"history", ConsoleRequest::Verb::History},   {"profile", ConsoleRequest::Verb::ProfileSave},
    {"apply", ConsoleRequest::Verb::Apply},       {"check", ConsoleRequest::Verb::Check},
};

ConsoleRequest Usage(const std::string& error) {
  ConsoleRequest request;
  request.usageError = error;
  return request;
}

// A record's number as history lists it ("12" or "#12"); 0 when the word is none.
long long RecordNumber(std::string word) {
  if (!word.empty() && word[0] == '#') word.erase(0, 1);
  if (word.empty() || word.size() > 15 || word.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(word);
}

bool IsHelp(const std::string& word) {
  return word == "--help" || word == "-h" || word == "/?" || word == "help";
}

}  // namespace

bool IsConsolePlanKey(const std::string& key) { return FindServicePlan(key) != nullptr; }

ConsoleRequest ParseConsoleArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Usage("no command given");
  for (const std::string& word : arguments) {
    if (IsHelp(word)) return ConsoleRequest();
  }
  ConsoleRequest request;
  bool known = false;
  for (const VerbName& v : kVerbs) {
    if (arguments[0] == v.name) {
      request.verb = v.verb;
      known = true;
    }
  }
  if (!known) return Usage("unknown command: " + arguments[0]);
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--json") {
      request.json = true;
    } else if (word == "--dry-run") {
      request.dryRun = true;
    } else if (word == "--all") {
      request.all = true;
    } else if (word == "--force") {
      request.force = true;
    } else if (word == "--no-restore-point") {
      request.noRestorePoint = true;
    } else if (word.compare(0, 7, "--last=") == 0) {
      request.last = word[7] == '#' ? 0 : RecordNumber(word.substr(7));
      if (request.last == 0) return Usage("--last=N takes a number of records");
    } else if (word == "--only-optimised" || word == "--only-optimized") {
      request.onlyOptimised = true;
    } else if (word.size() > 1 && word[0] == '-') {
      return Usage("unknown option: " + word);
    } else {
      request.items.push_back(word);
    }
  }
  using V = ConsoleRequest::Verb;
  const V verb = request.verb;
  // "profile" has one sub-command so far; what follows it is the file.
  if (verb == V::ProfileSave) {
    if (request.items.empty() || request.items[0] != "save")
      return Usage("profile takes save FILE");
    request.items.erase(request.items.begin());
  }
  if (request.json && verb != V::Scan && verb != V::Apply && verb != V::Check)
    return Usage("--json goes with scan, apply and check");
  if (request.dryRun && (verb == V::Scan || verb == V::Show || verb == V::History ||
                         verb == V::ProfileSave || verb == V::Check))
    return Usage("--dry-run goes with optimise, revert, restore, plan, apply and undo");
  if (request.onlyOptimised && verb != V::ProfileSave)
    return Usage("--only-optimised goes with profile save only");
  if ((verb == V::ProfileSave || verb == V::Apply || verb == V::Check) && request.items.size() != 1)
    return Usage((verb == V::ProfileSave ? std::string("profile save") : arguments[0]) +
                 " takes one profile file");
  if ((request.all || request.force) && verb != V::Undo) return Usage("--all and --force go with undo only");
  if (request.last != 0 && verb != V::History) return Usage("--last=N goes with history only");
  if (request.noRestorePoint && verb != V::Restore && verb != V::Plan && verb != V::Apply)
    return Usage("--no-restore-point goes with restore, plan and apply");
  if (verb == V::Undo && !request.items.empty()) {
    request.record = request.items.size() == 1 ? RecordNumber(request.items[0]) : 0;
    if (request.record == 0) return Usage("undo takes at most one record number, as history lists it");
    if (request.all) return Usage("undo takes a record number or --all, not both");
    request.items.clear();
  }
  const std::size_t count = request.items.size();
  if ((verb == V::Scan || verb == V::Restore || verb == V::History) && count != 0)
    return Usage(arguments[0] + " takes no item");
  if (verb == V::Show && count != 1) return Usage("show takes one item");
  if ((verb == V::Optimise || verb == V::Revert) && count == 0)
    return Usage(arguments[0] + " needs at least one item");
  if (verb == V::Plan && (count != 1 || !IsConsolePlanKey(request.items[0])))
    return Usage("plan takes one of " + ServicePlanKeys(", "));
  return request;
}

bool RequestChangesSystem(const ConsoleRequest& request) {
  using V = ConsoleRequest::Verb;
  if (!request.usageError.empty() || request.dryRun) return false;
  return request.verb == V::Optimise || request.verb == V::Revert || request.verb == V::Restore ||
         request.verb == V::Plan || request.verb == V::Undo || request.verb == V::Apply;
}
