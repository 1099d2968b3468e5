#pragma once
// Files embedded in the program as custom resources (language 2052).
#include <cstdint>
#include <string>

#include "sysaccess/call_result.h"

// Writes resource (type, name) of the program's own module to filePath,
// replacing an existing file in one step. On any failure an existing file
// is left whole and no partial file stays behind.
CallResult ExtractResourceToFile(const std::string& type, const std::string& name,
                                 const std::string& filePath);

// Writes size bytes to a new file beside filePath and moves it over filePath
// in one step (native view on 64-bit Windows). On any failure the old file
// is untouched and the new one removed.
CallResult WriteFileReplacing(const std::string& filePath, const void* data, std::uint32_t size);
