#pragma once
// What the window takes from the display settings: the DPI text is drawn at
// and whether the user's high-contrast scheme is on.
#include <windows.h>

struct DisplaySettings {
  int dpi = 96;               // LOGPIXELSY of the screen
  bool highContrast = false;  // SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON
};

// The screen's settings now. The program declares itself DPI aware, so the
// DPI is the system's own, not 96 under the system's stretching.
DisplaySettings ReadDisplaySettings();

// The work area (the screen less the taskbar) of the monitor under the mouse.
RECT WorkAreaUnderMouse();
