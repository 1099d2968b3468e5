#pragma once
// Window texts as UTF-8; Wide and Narrow of the system-access layer convert
// them for the W functions.
#include <string>

#include <windows.h>

#include "sysaccess/win_text.h"

inline std::string WindowTextOf(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return Narrow(text);
}
