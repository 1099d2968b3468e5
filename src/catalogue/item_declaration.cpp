#include "catalogue/item_declaration.h"

#include <utility>

namespace cat {

FirstList First(std::string caption, std::string advice, bool ticked, int icon) {
  return {std::move(caption), std::move(advice), ticked, icon};
}

SecondList Second(std::string caption, std::string advice) {
  return {std::move(caption), std::move(advice)};
}

OptimiseList Optimise(ActionList actions) { return {std::move(actions)}; }

RevertList Revert(ActionList actions) { return {std::move(actions)}; }

TweakItem Row(RowNames names, const char* optimiseButton, const char* revertButton,
              const char* statusTitle, FirstList first, SecondList second, TweakTest optimised,
              OptimiseList optimise, RevertList revert) {
  TweakItem item;
  item.imageName = names.image;
  item.tickBoxName = names.tickBox;
  item.adviceName = names.advice;
  item.optimiseButton = optimiseButton;
  item.revertButton = revertButton;
  item.statusTitle = statusTitle;
  item.firstCaption = std::move(first.caption);
  item.firstAdvice = std::move(first.advice);
  item.tickedByDefault = first.ticked;
  item.firstIcon = first.icon;
  item.secondCaption = std::move(second.caption);
  item.secondAdvice = std::move(second.advice);
  item.optimised = std::move(optimised);
  item.optimise = std::move(optimise.actions);
  item.revert = std::move(revert.actions);
  return item;
}

}  // namespace cat
