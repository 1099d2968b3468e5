#pragma once
#include <vector>

#include "catalogue/tweak_catalogue.h"

// Appends the Vista-family items of programs and the browser, in first-pass order.
void VistaBrowserItems(std::vector<TweakItem>& items);
