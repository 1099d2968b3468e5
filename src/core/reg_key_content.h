#pragma once
// A registry key's whole content as plain data: what the journal keeps of a
// key before it is removed, and what undo writes back.
#include <cstdint>
#include <string>
#include <vector>

// One registry value as stored: its type and its bytes exactly.
struct RegValueData {
  std::string name;
  std::uint32_t type = 0;
  std::string data;
};

// A key's values and, recursively, its subkeys.
struct RegKeyContent {
  std::string name;  // the subkey's own name ("" for the top key)
  std::vector<RegValueData> values;
  std::vector<RegKeyContent> subkeys;
};
