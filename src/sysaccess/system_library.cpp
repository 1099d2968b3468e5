#include "sysaccess/system_library.h"

#include <windows.h>

#include <string>

#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

void* SystemLibraryFunction(const char* fileName, const char* function) {
  const std::string folder = SystemFolder();
  if (folder.empty()) return nullptr;
  // A library already loaded is only counted once more; it is never let go.
  HMODULE module = LoadLibraryW(Wide(folder + "\\" + fileName).c_str());
  if (module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(module, function));
}
