// The console's arguments, one a line: an accepted request keeps the shape
// its command takes (its items, its options) and reads the same with every
// option moved after the items; a usage error or a preview changes nothing.
#include <string>
#include <vector>

#include "core/console_arguments.h"
#include "fuzz_support.h"

namespace {

using V = ConsoleRequest::Verb;

bool Same(const ConsoleRequest& a, const ConsoleRequest& b) {
  return a.verb == b.verb && a.items == b.items && a.json == b.json && a.dryRun == b.dryRun &&
         a.all == b.all && a.force == b.force && a.noRestorePoint == b.noRestorePoint &&
         a.onlyOptimised == b.onlyOptimised && a.item == b.item && a.record == b.record &&
         a.usageError == b.usageError;
}

bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// The command, its other words in order, then its options; --item keeps
// the word after it, which is its value.
std::vector<std::string> OptionsLast(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return arguments;
  std::vector<std::string> words(arguments.begin(), arguments.begin() + 1);
  std::vector<std::string> options;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const bool valued = arguments[i] == "--item" && i + 1 < arguments.size();
    (IsOption(arguments[i]) ? options : words).push_back(arguments[i]);
    if (valued) options.push_back(arguments[++i]);
  }
  words.insert(words.end(), options.begin(), options.end());
  return words;
}

bool Within(const std::vector<std::string>& items, std::size_t least, std::size_t most) {
  return items.size() >= least && items.size() <= most;
}

// What each command takes, as the help describes it.
bool ShapeHolds(const ConsoleRequest& r) {
  switch (r.verb) {
    case V::Help: return r.items.empty();
    case V::Scan: return r.items.empty() && !r.dryRun;
    case V::Show: return Within(r.items, 1, 1) && !r.dryRun;
    case V::Optimise:
    case V::Revert: return !r.items.empty();
    case V::Restore:
    case V::Undo:
    case V::History: return r.items.empty();
    case V::Plan: return Within(r.items, 1, 1) && IsConsolePlanKey(r.items[0]);
    case V::ProfileSave:
    case V::Apply:
    case V::Check: return Within(r.items, 1, 1);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments =
      size == 0 ? std::vector<std::string>() : SplitAt(InputText(data, size), '\n');
  const ConsoleRequest request = ParseConsoleArguments(arguments);
  Holds(Same(ParseConsoleArguments(OptionsLast(arguments)), request),
        "options may stand anywhere after the command");
  if (!request.usageError.empty() || request.dryRun)
    Holds(!RequestChangesSystem(request), "a usage error or a preview changes nothing");
  if (!request.usageError.empty()) return 0;
  Holds(ShapeHolds(request), "an accepted request has the items its command takes");
  for (const std::string& item : request.items) Holds(!IsOption(item), "no option is taken as an item");
  Holds(!request.json || request.verb == V::Scan || request.verb == V::Apply || request.verb == V::Check ||
            request.verb == V::History,
        "--json only where a command writes JSON");
  Holds(request.item.empty() || (request.verb == V::Undo && request.record == 0 && !request.all),
        "--item only with undo, alone");
  Holds(!(request.all || request.force) || request.verb == V::Undo, "--all and --force only with undo");
  return 0;
}
