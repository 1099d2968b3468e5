#pragma once
#include <vector>

#include "catalogue/tweak_catalogue.h"

// Appends the Vista-family items of updates and network, in first-pass order.
void VistaNetworkItems(std::vector<TweakItem>& items);
