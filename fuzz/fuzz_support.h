#pragma once
// What every fuzz target shares: the input as text, its lines, and a property
// check. A property that fails names itself and ends the run as a crash, so
// libFuzzer keeps the input that broke it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline void Holds(bool property, const char* what) {
  if (property) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

inline std::string InputText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Lines as a reader counts them: every '\n' starts one more.
inline int LineCount(const std::string& text) {
  int lines = 1;
  for (const char c : text)
    if (c == '\n') ++lines;
  return lines;
}

inline std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The number after "line " at the start of a reader's problem; 0 when there is none.
inline long ProblemLine(const std::string& problem) {
  if (problem.compare(0, 5, "line ") != 0) return 0;
  return std::strtol(problem.c_str() + 5, nullptr, 10);
}
