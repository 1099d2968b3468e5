#pragma once
// The pieces of one item's declaration, in the order a block reads:
//   Row({image, tick box, advice}, optimise button, revert button, status title,
//       First(caption, advice, tick, icon), Second(caption[, advice]),
//       test, Optimise({...}), Revert({...}))
#include <string>

#include "catalogue/tweak_catalogue.h"

namespace cat {

struct RowNames {
  const char* image;
  const char* tickBox;
  const char* advice;
};

// The row in the first list (still to optimise).
struct FirstList {
  std::string caption, advice;
  bool ticked;
  int icon;
};

// The row in the second list (already optimised).
struct SecondList {
  std::string caption, advice;
};

struct OptimiseList {
  ActionList actions;
};
struct RevertList {
  ActionList actions;
};

constexpr bool kTicked = true;
constexpr bool kUnticked = false;

FirstList First(std::string caption, std::string advice, bool ticked, int icon);
SecondList Second(std::string caption, std::string advice = kDefaultSecondAdvice);
OptimiseList Optimise(ActionList actions);
RevertList Revert(ActionList actions);

TweakItem Row(RowNames names, const char* optimiseButton, const char* revertButton,
              const char* statusTitle, FirstList first, SecondList second, TweakTest optimised,
              OptimiseList optimise, RevertList revert);

}  // namespace cat
