#include "core/console_arguments.h"

#include "core/service_plans.h"

namespace {

using V = ConsoleRequest::Verb;

struct VerbName {
  const char* name;
  V verb;
};

constexpr VerbName kVerbs[] = {
    {"scan", V::Scan},       {"show", V::Show},         {"optimise", V::Optimise},
    {"optimize", V::Optimise}, {"revert", V::Revert},   {"restore", V::Restore},
    {"plan", V::Plan},       {"undo", V::Undo},         {"history", V::History},
    {"profile", V::ProfileSave}, {"apply", V::Apply},   {"check", V::Check},
};

// The options that take no value, and what each asks for.
struct Switch {
  const char* name;
  bool ConsoleRequest::*field;
};

constexpr Switch kSwitches[] = {
    {"--json", &ConsoleRequest::json},
    {"--dry-run", &ConsoleRequest::dryRun},
    {"--all", &ConsoleRequest::all},
    {"--force", &ConsoleRequest::force},
    {"--no-restore-point", &ConsoleRequest::noRestorePoint},
    {"--only-optimised", &ConsoleRequest::onlyOptimised},
    {"--only-optimized", &ConsoleRequest::onlyOptimised},
    {"--machine-only", &ConsoleRequest::machineOnly},
    {"--all-users", &ConsoleRequest::allUsers},
    {"--utf8", &ConsoleRequest::utf8},
    {"--quiet", &ConsoleRequest::quiet},
    {"-q", &ConsoleRequest::quiet},
};

std::string Lower(std::string word) {
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return word;
}

const Switch* FindSwitch(const std::string& option) {
  for (const Switch& s : kSwitches)
    if (option == s.name) return &s;
  return nullptr;
}

// How messages name a command.
std::string VerbWord(V verb) {
  if (verb == V::ProfileSave) return "profile save";
  for (const VerbName& v : kVerbs)
    if (v.verb == verb) return v.name;
  return "";
}

// A record's number as history lists it ("12" or "#12"); 0 when the word is none.
long long RecordNumber(std::string word) {
  if (!word.empty() && word[0] == '#') word.erase(0, 1);
  if (word.empty() || word.size() > 15 || word.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(word);
}

// The count of history --last=N: a whole number from 1; 0 when the text is none.
long long LastCount(const std::string& text) { return text.empty() || text[0] == '#' ? 0 : RecordNumber(text); }

bool IsHelpOption(const std::string& option) {
  return option == "--help" || option == "-h" || option == "/?" || option == "-?";
}

// What the command takes, once its words and options are read; "" when it
// takes them.
std::string CommandShapeProblem(ConsoleRequest& request) {
  const V verb = request.verb;
  if (request.json && verb != V::Scan && verb != V::Apply && verb != V::Check && verb != V::History)
    return "--json goes with scan, apply, check and history";
  if (request.json && request.quiet) return "--quiet and --json do not go together";
  if (request.dryRun && (verb == V::Scan || verb == V::Show || verb == V::History ||
                         verb == V::ProfileSave || verb == V::Check))
    return "--dry-run goes with optimise, revert, restore, plan, apply and undo";
  if (request.onlyOptimised && verb != V::ProfileSave)
    return "--only-optimised goes with profile save only";
  if (request.machineOnly && verb != V::ProfileSave) return "--machine-only goes with profile save only";
  if (request.allUsers && verb != V::Apply && verb != V::Check && verb != V::Undo)
    return "--all-users goes with apply, check and undo";
  if (!request.item.empty() && verb != V::Undo) return "--item goes with undo only";
  if (!request.item.empty() && (request.all || !request.items.empty()))
    return "undo takes a record number, --item or --all, one of them";
  if ((verb == V::ProfileSave || verb == V::Apply || verb == V::Check) && request.items.size() != 1)
    return VerbWord(verb) + " takes one profile file";
  if ((request.all || request.force) && verb != V::Undo) return "--all and --force go with undo only";
  if (request.last != 0 && verb != V::History) return "--last=N goes with history only";
  if (request.noRestorePoint && verb != V::Restore && verb != V::Plan && verb != V::Apply)
    return "--no-restore-point goes with restore, plan and apply";
  if (verb == V::Undo && !request.items.empty()) {
    request.record = request.items.size() == 1 ? RecordNumber(request.items[0]) : 0;
    if (request.record == 0) return "undo takes at most one record number, as history lists it";
    if (request.all) return "undo takes a record number or --all, not both";
    request.items.clear();
  }
  const std::size_t count = request.items.size();
  if ((verb == V::Scan || verb == V::Restore || verb == V::History) && count != 0)
    return VerbWord(verb) + " takes no item";
  if (verb == V::Show && count != 1) return "show takes one item";
  if ((verb == V::Optimise || verb == V::Revert) && count == 0)
    return VerbWord(verb) + " needs at least one item";
  if (verb == V::Plan && (count != 1 || !IsConsolePlanKey(request.items[0])))
    return "plan takes one of " + ServicePlanKeys(", ");
  return "";
}

}  // namespace

std::string OptionForm(const std::string& word) {
  if (word.size() < 2) return "";
  if (word == "/?") return word;
  if (word[0] == '/') return (word.size() == 2 ? "-" : "--") + Lower(word.substr(1));
  if (word[0] == '-') return Lower(word);
  return "";
}

bool IsConsolePlanKey(const std::string& key) { return FindServicePlan(key) != nullptr; }

ConsoleRequest ParseConsoleArguments(const std::vector<std::string>& arguments) {
  ConsoleRequest request;
  std::string problem;  // the first thing not understood
  const auto refuse = [&problem](const std::string& why) {
    if (problem.empty()) problem = why;
  };
  bool help = false, version = false;
  std::vector<std::string> words;  // the command and its items, in order
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    const std::string option = OptionForm(word);
    if (option.empty()) {
      help |= Lower(word) == "help";
      words.push_back(word);
    } else if (IsHelpOption(option)) {
      help = true;
    } else if (option == "--version") {
      version = true;
    } else if (option == "--output" || option == "-o") {
      const bool named = i + 1 < arguments.size() && !arguments[i + 1].empty() &&
                         OptionForm(arguments[i + 1]).empty();
      if (!named) refuse(word + " takes a file name");
      else if (!request.outputFile.empty()) refuse("--output is given once");
      else request.outputFile = arguments[i + 1];
      if (named) ++i;
    } else if (option == "--item") {
      // The next word is the item, whatever it looks like; once only.
      if (i + 1 == arguments.size() || !request.item.empty() || arguments[i + 1].empty())
        refuse("--item takes one item: a registry item, a service key or a start-up entry");
      else request.item = arguments[++i];
    } else if (option.compare(0, 7, "--last=") == 0) {
      // The count is part of the word: never taken for an item.
      const long long last = LastCount(option.substr(7));
      if (last == 0) refuse("--last=N takes a number of records, from 1");
      else if (request.last != 0) refuse("--last is given once");
      else request.last = last;
    } else if (const Switch* s = FindSwitch(option)) {
      request.*(s->field) = true;
    } else {
      refuse("unknown option: " + word);
    }
  }
  // What the output needs, kept on every outcome.
  ConsoleRequest output;
  output.json = request.json;
  output.utf8 = request.utf8;
  output.quiet = request.quiet;
  output.outputFile = request.outputFile;
  if (help || version) {
    // Wherever they were asked for, as text: neither is a document or an error.
    ConsoleRequest text;
    text.verb = help ? V::Help : V::Version;
    text.utf8 = request.utf8;
    text.outputFile = request.outputFile;
    return text;
  }
  if (problem.empty() && words.empty()) refuse("no command given");
  if (problem.empty()) {
    bool known = false;
    for (const VerbName& v : kVerbs) {
      if (Lower(words[0]) != v.name) continue;
      request.verb = v.verb;
      known = true;
    }
    if (!known) refuse("unknown command: " + words[0]);
    request.items.assign(words.begin() + 1, words.end());
  }
  // "profile save|apply|check FILE": apply and check are their own commands too.
  if (problem.empty() && request.verb == V::ProfileSave) {
    const std::string sub = request.items.empty() ? "" : Lower(request.items[0]);
    if (sub == "apply") request.verb = V::Apply;
    else if (sub == "check") request.verb = V::Check;
    else if (sub != "save") refuse("profile takes save, apply or check, then FILE");
    if (!request.items.empty()) request.items.erase(request.items.begin());
  }
  if (problem.empty()) refuse(CommandShapeProblem(request));
  if (problem.empty()) return request;
  output.usageError = problem;
  return output;
}

bool RequestChangesSystem(const ConsoleRequest& request) {
  if (!request.usageError.empty() || request.dryRun) return false;
  return request.verb == V::Optimise || request.verb == V::Revert || request.verb == V::Restore ||
         request.verb == V::Plan || request.verb == V::Undo || request.verb == V::Apply;
}
