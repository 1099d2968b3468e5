#pragma once
// The local time as the journal writes it.
#include <string>

// "2026-12-13 07:10:22"
std::string LocalTimeText();
