#pragma once
// The printers the system knows: local printers and printer connections.

#include <string>
#include <vector>

// Names of the installed printers, local ones and connections alike. Empty
// when there are none or the spooler cannot be asked (its library missing or
// the spooler service stopped).
std::vector<std::string> InstalledPrinterNames();
