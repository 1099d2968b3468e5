#pragma once
// The registry items' row buttons: "立即优化" runs the item's optimise list,
// "还原默认" its revert list. Items are recognised by the button's name only,
// among the items that the two catalogue variants declare.
#include <string>

#include "catalogue/action_engine.h"
#include "catalogue/tweak_catalogue.h"
#include "core/edition_classify.h"
#include "core/row_host.h"

// The declared list of the button with this name, or null for names that no
// item carries. The running family's catalogue is searched first: an item
// both families show may differ between them.
const ActionList* FindButtonList(const std::string& buttonName, const SystemFacts& facts);

// The click handler of every registry row button: disables the button, shows
// "正在执行", runs its list and shows "执行成功", or "执行失败" with the button
// enabled again when an action did not reach its end state. Names that no
// item carries do nothing.
void RegistryRowButtonClick(RowHost& host, const SystemFacts& facts,
                            const std::string& buttonName);
