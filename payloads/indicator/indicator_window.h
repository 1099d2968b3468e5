#pragma once
// The indicator's hidden top-level window: it owns the notification icon,
// follows the active window's input language and shows the two menus.
#include <windows.h>

// Creates the window, the icon and the hook; false when the window cannot be made.
bool CreateIndicatorWindow(HINSTANCE instance);
