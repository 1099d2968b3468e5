// The Vista-and-later registry catalogue as a variant: the order of its 88
// items in the first and the second list (the items themselves are declared
// by theme in the vista_items_* files) and the progress steps.
#include <string>
#include <vector>

#include "catalogue/tweak_catalogue.h"
#include "catalogue/vista_items_browser.h"
#include "catalogue/vista_items_desktop.h"
#include "catalogue/vista_items_menus.h"
#include "catalogue/vista_items_network.h"
#include "catalogue/vista_items_system.h"

namespace {

// The declared items in the first list's order; a name without a declaration
// is skipped (the catalogue tests compare the two).
std::vector<TweakItem> InOrder(const std::vector<TweakItem>& declared,
                               const std::vector<std::string>& order) {
  std::vector<TweakItem> items;
  for (const std::string& name : order)
    for (const TweakItem& item : declared)
      if (item.tickBoxName == name) items.push_back(item);
  return items;
}

// clang-format off
std::vector<std::string> VistaFirstPassOrder() {
  return {"c13", "vac1", "c21", "c17", "c22", "c14", "c23", "c16", "c24", "c18", "c19", "c20",
          "c25", "c3", "c4", "c1", "c2", "c26", "c27", "c28", "c29", "c30", "c7", "c12", "c35",
          "c31", "c33", "c36", "c37", "c38", "c15", "c39", "c40", "c43", "c44", "c49", "c5", "c72",
          "c32", "c8", "c9", "c41", "c11", "c42", "c34", "c45", "c10", "c6", "c46", "c47", "c48",
          "c50", "c51", "c52", "c53", "c54", "c55", "c56", "c57", "c58", "c59", "xpc21", "c60",
          "c61", "c62", "c63", "c64", "c65", "c66", "c67", "c68", "c69", "c70", "c200", "c79",
          "c71", "c73", "c74", "c75", "c76", "c77", "c78", "c80", "vac2", "c82", "c81", "c20031",
          "c20032"};
}

// The second list orders a few items differently from the first.
std::vector<std::string> VistaSecondPassOrder() {
  return {"c13", "vac1", "c21", "c17", "c22", "c14", "c23", "c16", "c24", "c18", "c19", "c20",
          "c25", "c3", "c4", "c1", "c2", "c26", "c27", "c28", "c29", "c81", "c30", "c7", "c12",
          "c35", "c36", "c37", "c38", "c31", "c33", "c15", "c39", "c43", "c40", "c44", "c49",
          "c5", "c72", "c32", "c8", "c41", "c9", "c11", "c42", "c34", "c45", "c10", "c6", "c46",
          "c47", "c48", "c50", "c51", "c52", "c53", "c54", "c55", "c56", "c57", "c58", "c59",
          "xpc21", "c60", "c61", "c62", "c63", "c64", "c65", "c66", "c67", "c68", "c69", "c70",
          "c200", "c79", "c71", "c73", "c74", "c75", "c76", "c77", "c78", "c80", "vac2", "c82",
          "c20031", "c20032"};
}

std::vector<ProgressStep> VistaProgressSteps() {
  return {
      {false, "vac1", 0}, {false, "c28", 5},
      {true, "c3", 60},   {true, "c7", 70},  {true, "c43", 80},
      {true, "c45", 90},  {true, "c56", 95},
  };
}
// clang-format on

}  // namespace

const std::vector<TweakItem>& VistaFamilyItems() {
  static const std::vector<TweakItem> items = [] {
    std::vector<TweakItem> declared;
    VistaSystemItems(declared);
    VistaDesktopItems(declared);
    VistaNetworkItems(declared);
    VistaBrowserItems(declared);
    VistaMenuItems(declared);
    return declared;
  }();
  return items;
}

const TweakCatalogue& VistaCatalogue() {
  static const TweakCatalogue catalogue{InOrder(VistaFamilyItems(), VistaFirstPassOrder()),
                                        VistaSecondPassOrder(), VistaProgressSteps()};
  return catalogue;
}
