#pragma once
// One-click optimise of the ticked registry rows, and what a one-click
// command (this one or a restore) tells the user at its end.
#include <string>
#include <vector>

#include "core/cancellation.h"
#include "core/edition_classify.h"

struct OneClickReport {
  std::vector<std::string> failedItems;  // titles of items that missed their end state
  std::string stoppedAt;  // title of the item that ended the pass early; "" = ran to the end
  bool leftToUser = false;  // a program for the desktop was left to the next logon
};

// Runs the optimise list of each item named, in the order given (the window
// gives its ticked rows in row order), once per name. An item whose payload
// cannot be written ends the pass; ids of no item are passed over. A tool's
// wait ends once cancel is requested.
OneClickReport OptimiseItems(const std::vector<std::string>& ids, const SystemFacts& facts,
                             const Cancellation& cancel);

// What follows the completion message: "" when every item reached its end
// state, otherwise how many did not, their titles, and an early stop.
std::string OneClickNote(const OneClickReport& report);

// The title the user knows an item by (its first-list caption), from either
// catalogue; the tick-box name when neither has it.
std::string ItemTitle(const std::string& tickBoxName);

// "c25 (title)": how the console and the journal name an item.
std::string ItemLabel(const std::string& tickBoxName);
// Tells the journal that the changes that follow are the item's.
void NoteRegistryItem(const std::string& tickBoxName);
