#pragma once
// Files embedded in the program as custom resources (language 2052).
#include <cstdint>
#include <string>

// Writes resource (type, name) of the program's own module to filePath,
// replacing an existing file in one step. False on any failure; an existing
// file is then left whole and no partial file stays behind.
bool ExtractResourceToFile(const std::string& type, const std::string& name,
                           const std::string& filePath);

// Writes size bytes to a new file beside filePath and moves it over filePath
// in one step (native view on 64-bit Windows). False on any failure, with the
// old file untouched and the new one removed.
bool WriteFileReplacing(const std::string& filePath, const void* data, std::uint32_t size);
