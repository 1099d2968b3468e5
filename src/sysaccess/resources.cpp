#include "sysaccess/resources.h"

#include <windows.h>

#include "sysaccess/win_text.h"

bool ExtractResourceToFile(const std::string& type, const std::string& name,
                           const std::string& filePath) {
  // String names are stored in upper case; the lookup ignores letter case.
  HRSRC found = FindResourceW(nullptr, Wide(name).c_str(), Wide(type).c_str());
  if (!found) return false;
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return false;

  const std::wstring path = Wide(filePath);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  const bool closed = CloseHandle(file) != FALSE;
  if (!ok || !closed) {
    DeleteFileW(path.c_str());  // no half-written file stays behind
    return false;
  }
  return true;
}
