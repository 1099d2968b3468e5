#pragma once
// Whether a path is a reparse point (junction, symbolic link, mount point):
// walks that delete files must not be led elsewhere through one.
#include <string>

// True when the file or folder at path exists and is a reparse point.
bool IsReparsePoint(const std::string& path);
