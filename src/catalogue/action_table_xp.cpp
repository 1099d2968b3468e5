// The optimise and revert lists of the XP-family items (tick boxes xpc and
// udc followed by a number) as a table beside the shared one. The lists are
// declared with the items themselves (xp_items.cpp); xpc21, which both
// catalogues show, lives in the shared table.
#include "catalogue/registry_actions.h"
#include "catalogue/xp_items.h"

const std::vector<ActionItem>& XpActionItems() {
  static const std::vector<ActionItem> items = [] {
    std::vector<ActionItem> table;
    for (const TweakItem& item : XpOwnItems())
      table.push_back({item.tickBoxName, item.optimiseButton, item.revertButton, item.optimise,
                       item.revert});
    return table;
  }();
  return items;
}
