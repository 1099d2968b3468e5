#pragma once
// The registry items' row buttons: "立即优化" runs the item's optimise list,
// "还原默认" its revert list. Items are recognised by the button's name only.
#include <string>
#include <vector>

#include "catalogue/action_vocabulary.h"
#include "core/edition_classify.h"
#include "core/row_host.h"

// How a list ran.
enum class ListResult {
  Completed,            // every action reached its end state
  CompletedWithFailure, // some action did not; the rest still ran
  Stopped,              // an action that must succeed failed; the rest was skipped
};

// Runs the actions whose condition holds, in order. Never throws.
ListResult RunActionList(const ActionList& actions, const SystemFacts& facts);

// One action, whatever its condition. True when it reached its end state.
bool RunAction(const Action& action, const SystemFacts& facts);
bool ConditionHolds(const Condition& condition, const SystemFacts& facts);

// The hidden command that removes a key tree on 64-bit Windows:
// "<cmd>" /D /c ""<reg>" delete "<path>" /f " (/D: no AutoRun command first)
std::string RemoveKeyTreeCommand(const std::string& path);

// Items of the shared and Vista-family table, in the order of the Vista scan's
// first list. Also carries xpc21, which both catalogues show.
const std::vector<ActionItem>& SharedActionItems();
// Their button names, keyed by tick box, same order.
const std::vector<ActionPair>& SharedActionPairs();
// Items that only the XP-family catalogue shows, in the order of its first list.
const std::vector<ActionItem>& XpActionItems();

// The item (of every table known here) with this tick box, or null.
const ActionItem* FindActionItemByTickBox(const std::string& tickBox);

enum class ActionOutcome { Success, Failure, UnknownButton };

// Runs the list of the button with this name (optimise or revert) without any
// window. UnknownButton when no item has such a button.
ActionOutcome RunRegistryButtonActions(const std::string& buttonName, const SystemFacts& facts);

// The click handler of every registry row button: disables the button, shows
// "正在执行", runs its list and shows "执行成功", or "执行失败" with the button
// enabled again when an action did not reach its end state. Names in no table
// do nothing.
void RegistryRowButtonClick(RowHost& host, const SystemFacts& facts,
                            const std::string& buttonName);
