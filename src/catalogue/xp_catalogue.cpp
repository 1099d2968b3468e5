// The XP-family registry catalogue (Windows XP, Server 2003, Server 2003 R2):
// 57 items it shares with the Vista-and-later catalogue, each with the
// differences its own declaration gives for this family, and its 48 own
// items, in the order of its first list.
// clang-format off
#include <map>
#include <string>
#include <utility>

#include "catalogue/tweak_catalogue.h"
#include "catalogue/xp_items.h"

using namespace cat;

namespace {

// Names in the order the first list shows them. XpItems walks this list to build the catalogue, so
// an item reaches the catalogue only if its tick-box name is listed here; a declared item whose
// name is missing is silently left out.
const std::vector<std::string>& XpFirstPassOrder() {
  // A function-local static, built once on first use and then handed out by reference, so repeated
  // calls share one vector.
  static const std::vector<std::string> order = {
      "c13", "c22", "xpc40", "xpc41", "xpc42", "xpc43", "xpc44", "xpc45", "c14", "c16", "c24", "c25",
      "c3", "c4", "c1", "c2", "c26", "c29", "xpc14", "c30", "c7", "c35", "xpc9", "xpc10", "c36",
      "xpc47", "c37", "c38", "xpc7", "xpc8", "c40", "xpc2", "xpc3", "xpc4", "xpc26", "c44", "xpc13",
      "xpc23", "c49", "c5", "xpc15", "c32", "c8", "c9", "xpc5", "c11", "c34", "c10", "xpc25", "c6",
      "xpc6", "c50", "c53", "c54", "c55", "c56", "c57", "c58", "xpc20", "xpc21", "c59", "xpc22",
      "xpc29", "xpc33", "xpc30", "xpc31", "xpc32", "c60", "xpc37", "xpc38", "c61", "xpc11", "xpc12",
      "c62", "udc1", "c63", "c64", "c65", "c66", "c67", "c68", "c200", "xpc16", "xpc17", "udc2",
      "c69", "c70", "xpc46", "xpc34", "xpc35", "xpc1", "xpc36", "xpc39", "xpc18", "xpc19", "c73",
      "c74", "xpc27", "c77", "c78", "xpc24", "c81", "c20031", "c20032", "udc3"};
  return order;
}

// The same names in second-pass order. It differs from the first order only in placement: c81
// moves up behind xpc14, and xpc25 and xpc1 move up behind xpc4.
std::vector<std::string> XpSecondPassOrder() {
  // Returned by value, so each call builds a new vector; XpCatalogue calls it once, inside its
  // static initialiser.
  return {"c13", "c22", "xpc40", "xpc41", "xpc42", "xpc43", "xpc44", "xpc45", "c14", "c16", "c24",
          "c25", "c3", "c4", "c1", "c2", "c26", "c29", "xpc14", "c81", "c30", "c7", "c35", "xpc9",
          "xpc10", "c36", "xpc47", "c37", "c38", "xpc7", "xpc8", "c40", "xpc2", "xpc3", "xpc4",
          "xpc25", "xpc1", "xpc26", "c44", "xpc13", "xpc23", "c49", "c5", "xpc15", "c32", "c8", "c9",
          "xpc5", "c11", "c34", "c10", "c6", "xpc6", "c50", "c53", "c54", "c55", "c56", "c57", "c58",
          "xpc20", "xpc21", "c59", "xpc22", "xpc29", "xpc33", "xpc30", "xpc31", "xpc32", "c60",
          "xpc37", "xpc38", "c61", "xpc11", "xpc12", "c62", "udc1", "c63", "c64", "c65", "c66", "c67",
          "c68", "c200", "xpc16", "xpc17", "udc2", "c69", "c70", "xpc46", "xpc34", "xpc35", "xpc36",
          "xpc39", "xpc18", "xpc19", "c73", "c74", "xpc27", "c77", "c78", "xpc24", "c20031",
          "c20032", "udc3"};
}

// Each entry names an item and a number. Within each flag value, the named items follow their
// order in both lists and the numbers rise; for example, c3 at 60 comes before c7 at 70, and c13
// at 0 comes before c29 at 5.
std::vector<ProgressStep> XpProgressSteps() {
  return {
      {false, "c13", 0}, {false, "c29", 5},
      {true, "c3", 60},  {true, "c7", 70},  {true, "xpc7", 80},
      {true, "c10", 90}, {true, "c56", 95},
  };
}

// A shared item as this family shows it: the differences its declaration
// gives for the XP family replace its own parts.
TweakItem XpShared(const std::string& tickBox) {
  TweakItem item = SharedItem(tickBox);
  // The family part is moved out first, because the item itself is about to be rewritten from it.
  XpFamilyDifference onXp = std::move(item.onXp);
  // Resetting after the move leaves the returned item with no leftover family differences, instead
  // of a moved-from member in an unspecified state.
  item.onXp = XpFamilyDifference();
  // Each difference that is set replaces the matching part; an unset one keeps the shared value,
  // so a declaration only needs to give what differs.
  if (onXp.statusTitle) item.statusTitle = std::move(*onXp.statusTitle);
  if (onXp.firstAdvice) item.firstAdvice = std::move(*onXp.firstAdvice);
  if (onXp.precondition) item.precondition = std::move(*onXp.precondition);
  if (onXp.optimised) item.optimised = std::move(*onXp.optimised);
  if (onXp.firstListWhen) item.firstListWhen = std::move(*onXp.firstListWhen);
  if (onXp.optimise) item.optimise = std::move(*onXp.optimise);
  if (onXp.revert) item.revert = std::move(*onXp.revert);
  return item;
}

std::vector<TweakItem> XpItems() {
  // Own items keyed by tick-box name; if two own items share a name, the later one overwrites the
  // earlier.
  std::map<std::string, TweakItem> own;
  for (TweakItem& item : XpOwnItems()) own[item.tickBoxName] = std::move(item);
  std::vector<TweakItem> items;
  for (const std::string& name : XpFirstPassOrder()) {
    const auto found = own.find(name);
    // An own declaration takes precedence over the shared one of the same name. The map entry is
    // copied, not moved, so the map stays intact for the rest of the walk.
    items.push_back(found != own.end() ? found->second : XpShared(name));
  }
  return items;
}

}  // namespace

const TweakCatalogue& XpCatalogue() {
  // Built on the first call, thread-safely as a function-local static, and kept for the program's
  // life; every later call returns this same object.
  static const TweakCatalogue catalogue{XpItems(), XpSecondPassOrder(), XpProgressSteps()};
  return catalogue;
}
