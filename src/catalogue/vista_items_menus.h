#pragma once
#include <vector>

#include "catalogue/tweak_catalogue.h"

// Appends the Vista-family items of remote access, context menus, taskbar, sharing and shut-down reasons, in first-pass order.
void VistaMenuItems(std::vector<TweakItem>& items);
