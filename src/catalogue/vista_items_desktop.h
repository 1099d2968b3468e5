#pragma once
#include <vector>

#include "catalogue/tweak_catalogue.h"

// Appends the Vista-family items of Explorer, desktop, language bar and display, in first-pass order.
void VistaDesktopItems(std::vector<TweakItem>& items);
