#pragma once
// The registry items' row buttons: "立即优化" runs the item's optimise list,
// "还原默认" its revert list.
#include <string>

#include "catalogue/action_engine.h"
#include "catalogue/tweak_catalogue.h"
#include "core/edition_classify.h"

// The declared list of the button with this name, or null for names that no
// item carries. The running family's catalogue is searched first: an item
// both families show may differ between them.
const ActionList* FindButtonList(const std::string& buttonName, const SystemFacts& facts);

// A registry row's button: runs the optimise list of the item with this id,
// or its revert list once the item is optimised; the running family's copy
// of the item acts. False when no item has the id or an action did not
// reach its end state. A tool's wait ends once cancel is requested.
// leftToUser, when given, tells whether the shell (or the indicator) was left
// for the user to start, as this program's rights are not the desktop user's.
bool RunRegistryItem(const std::string& id, bool revert, const SystemFacts& facts,
                     const Cancellation& cancel, bool* leftToUser = nullptr);
