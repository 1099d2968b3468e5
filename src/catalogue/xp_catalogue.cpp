// The XP-family registry catalogue (Windows XP, Server 2003, Server 2003 R2).
// Its items are not declared yet: the registry page of this family stays empty.
#include "catalogue/tweak_catalogue.h"

const TweakCatalogue& XpCatalogue() {
  static const TweakCatalogue catalogue;
  return catalogue;
}
