// The optimise and revert lists of the XP-family items (tick boxes xpc and
// udc followed by a number), one block per item in the order of the XP scan's
// first list. xpc21, which both catalogues show, lives in the shared table.
// clang-format off
#include "catalogue/registry_actions.h"

const std::vector<ActionItem>& XpActionItems() {
  static const std::vector<ActionItem> items;
  return items;
}
