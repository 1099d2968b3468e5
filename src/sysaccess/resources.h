#pragma once
// Files embedded in the program as custom resources (language 2052).
#include <string>

// Writes resource (type, name) of the program's own module to filePath,
// replacing an existing file. False (and no file left behind) on any failure.
bool ExtractResourceToFile(const std::string& type, const std::string& name,
                           const std::string& filePath);
