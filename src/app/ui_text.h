#pragma once
// UTF-8 texts of the window to and from the UTF-16 of the W functions.
#include <string>

#include <windows.h>

#include "core/utf.h"

inline std::wstring ToWide(const std::string& utf8) {
  const std::u16string u16 = Utf8ToUtf16(utf8);
  return std::wstring(u16.begin(), u16.end());
}

inline std::string WindowTextOf(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, &text[0], length + 1);
  return Utf16ToUtf8(std::u16string(text.begin(), text.begin() + (copied > 0 ? copied : 0)));
}
