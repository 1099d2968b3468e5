// The console's arguments, one a line: an accepted request keeps the shape
// its command takes (its items, its options) and reads the same with every
// option moved after the items and with its options in capitals; a usage
// error or a preview changes nothing.
#include <string>
#include <vector>

#include "core/console_arguments.h"
#include "fuzz_support.h"

namespace {

using V = ConsoleRequest::Verb;

bool Same(const ConsoleRequest& a, const ConsoleRequest& b) {
  return a.verb == b.verb && a.items == b.items && a.json == b.json && a.dryRun == b.dryRun &&
         a.all == b.all && a.force == b.force && a.noRestorePoint == b.noRestorePoint &&
         a.onlyOptimised == b.onlyOptimised && a.machineOnly == b.machineOnly &&
         a.allUsers == b.allUsers && a.item == b.item &&
         a.record == b.record && a.last == b.last && a.utf8 == b.utf8 && a.quiet == b.quiet && a.outputFile == b.outputFile &&
         a.usageError == b.usageError;
}

bool IsOption(const std::string& word) { return !OptionForm(word).empty(); }

// The words other than options in order, then the options, each --output
// with its file name and --item with the word after it, whatever it is; a
// line with an --item the reader refuses (no word after it, an empty one, a
// second --item) is left as it is.
std::vector<std::string> OptionsLast(const std::vector<std::string>& arguments) {
  std::vector<std::string> words, options;
  bool itemTaken = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!IsOption(arguments[i])) {
      words.push_back(arguments[i]);
      continue;
    }
    options.push_back(arguments[i]);
    const std::string option = OptionForm(arguments[i]);
    const bool takesFile = option == "--output" || option == "-o";
    if (takesFile && i + 1 < arguments.size() && !arguments[i + 1].empty() && !IsOption(arguments[i + 1]))
      options.push_back(arguments[++i]);
    else if (option == "--item" && i + 1 < arguments.size() && !itemTaken && !arguments[i + 1].empty()) {
      options.push_back(arguments[++i]);
      itemTaken = true;
    } else if (option == "--item") {
      // Refused where it stands, it takes no word, and moved it would take
      // the next option for its item: the line stays as it is.
      return arguments;
    }
  }
  words.insert(words.end(), options.begin(), options.end());
  return words;
}

// The same line with its options and its command in capitals: they are read
// in any letter case (items and file names keep theirs).
std::vector<std::string> CommandsInCapitals(const std::vector<std::string>& arguments) {
  std::vector<std::string> upper = arguments;
  bool commandSeen = false, itemNext = false;
  for (std::string& word : upper) {
    // --item's value is an item, kept as given whatever it looks like.
    const bool isItem = itemNext;
    itemNext = OptionForm(word) == "--item";
    if (isItem) continue;
    if (!IsOption(word)) {
      if (commandSeen) continue;
      commandSeen = true;
    }
    for (char& c : word)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool Within(const std::vector<std::string>& items, std::size_t least, std::size_t most) {
  return items.size() >= least && items.size() <= most;
}

// What each command takes, as the help describes it.
bool ShapeHolds(const ConsoleRequest& r) {
  switch (r.verb) {
    case V::Help:
    case V::Version: return r.items.empty();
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
        "options may stand anywhere");
  const ConsoleRequest upper = ParseConsoleArguments(CommandsInCapitals(arguments));
  Holds(upper.usageError.empty() == request.usageError.empty() && upper.verb == request.verb &&
            upper.json == request.json && upper.dryRun == request.dryRun && upper.quiet == request.quiet &&
            upper.allUsers == request.allUsers &&
            upper.last == request.last,
        "options are read in any letter case");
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
  Holds(!request.allUsers || request.verb == V::Apply || request.verb == V::Check || request.verb == V::Undo,
        "--all-users only with apply, check and undo");
  Holds(request.last == 0 || (request.verb == V::History && request.last > 0), "--last=N only with history, from 1");
  return 0;
}
