#pragma once
// JSON string literals for the machine-readable output of the console.
#include <string>

// The UTF-8 text as a JSON string literal with its quotes: quote, backslash
// and control characters escaped; other characters kept as UTF-8.
std::string JsonQuoted(const std::string& text);
