#pragma once
#include <vector>

#include "catalogue/tweak_catalogue.h"

// Appends the Vista-family items of disk, memory, processes, start-up and shut-down, error reports, in first-pass order.
void VistaSystemItems(std::vector<TweakItem>& items);
