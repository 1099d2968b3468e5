#include "sysaccess/clock.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string TimeText(const SYSTEMTIME& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
  return text;
}

ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

std::string LocalTimeText() {
  SYSTEMTIME t = {};
  GetLocalTime(&t);
  return TimeText(t);
}

LocalTime LocalTimeNow() {
  // One reading of the clock, turned into local time by the bias in force
  // now (daylight saving included): the offset is the difference.
  FILETIME utc = {}, local = {};
  GetSystemTimeAsFileTime(&utc);
  SYSTEMTIME t = {};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t))
    return {LocalTimeText(), std::string()};
  const long long minutes =
      (static_cast<long long>(Ticks(local)) - static_cast<long long>(Ticks(utc))) / 600000000LL;
  char offset[16];
  std::snprintf(offset, sizeof offset, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', std::llabs(minutes) / 60,
                std::llabs(minutes) % 60);
  return {TimeText(t), offset};
}
