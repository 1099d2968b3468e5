#pragma once
// What Tavik.exe and the screenshot tool do before they build the window.
#include "app/catalogue_workers.h"

// Registers the common controls the window uses (tabs, progress bars, the standard ones).
void InitWindowControls();

// The catalogue entry points of the program, wired on first use.
const CatalogueWorkers& ProgramWorkers();
