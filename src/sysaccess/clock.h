#pragma once
// The local time as the journal writes it.
#include <string>

// "2026-12-13 07:10:22"
std::string LocalTimeText();

// The local time and its offset from UTC ("+08:00", "-05:30"), of one instant.
struct LocalTime {
  std::string text;
  std::string utcOffset;
};
LocalTime LocalTimeNow();
