#pragma once
// One-click restore: every item of the family's catalogue put back to its
// not-optimised state by its revert list, in a fixed order, with the few
// differences each sequence declares.
#include <string>
#include <vector>

#include "catalogue/registry_one_click.h"
#include "catalogue/tweak_catalogue.h"

struct RestoreStep {
  std::string tickBox;
  ActionList actions;
  TweakTest when;  // the step runs only when this holds (Always by default)
};

const std::vector<RestoreStep>& Win7RestoreSequence();
const std::vector<RestoreStep>& XpRestoreSequence();

// Runs the steps in order to the end, whatever fails on the way; a tool's
// wait ends once cancel is requested.
OneClickReport RunRestoreSequence(const std::vector<RestoreStep>& steps, const SystemFacts& facts,
                                  const Cancellation& cancel);

// The sequence of a family; nullptr for an edition no page serves.
const std::vector<RestoreStep>* RestoreSequenceFor(EditionFamily family);

// Runs the family's sequence; nothing for an edition no page serves.
OneClickReport RestoreRegistry(EditionFamily family, const SystemFacts& facts,
                               const Cancellation& cancel);
