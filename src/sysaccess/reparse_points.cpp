#include "sysaccess/reparse_points.h"

#include <windows.h>

#include "sysaccess/win_text.h"

bool IsReparsePoint(const std::string& path) {
  std::wstring wide = Wide(path);
  // "C:\link\" names the target's contents on some systems: ask about the link.
  while (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
