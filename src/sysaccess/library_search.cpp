#include "sysaccess/library_search.h"

#include <windows.h>

#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

void PreferSystemFolderForLoadsByName() {
  constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return;
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  using SetDllDirectoryFn = BOOL(WINAPI*)(LPCWSTR);
  auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefault != nullptr && setDefault(kSearchSystem32)) return;
  // Older systems: at least take the current folder out of the search. The
  // program's own folder stays first in it; LoadAhead covers what we know of.
  auto setDirectory = reinterpret_cast<SetDllDirectoryFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryW")));
  if (setDirectory != nullptr) setDirectory(L"");
}

}  // namespace

const std::vector<std::string>& LibrariesLoadedAhead() {
  // Not known DLLs, loaded later by name by the window (themes, composition),
  // the shell's COM objects and the security calls of the registry layer.
  static const std::vector<std::string> names = {
      "uxtheme.dll", "dwmapi.dll", "propsys.dll", "profapi.dll", "userenv.dll",
      "ntmarta.dll", "msimg32.dll", "oleacc.dll", "version.dll"};
  return names;
}

void RestrictDllSearchToSystemFolder() {
  PreferSystemFolderForLoadsByName();
  // With file-system redirection on (as it is here), the system folder of a
  // 32-bit program on 64-bit Windows leads to the 32-bit libraries.
  const std::string folder = SystemFolder();
  if (folder.empty()) return;
  for (const std::string& name : LibrariesLoadedAhead()) {
    // A library the system lacks (older versions) is simply not loaded.
    LoadLibraryW(Wide(folder + "\\" + name).c_str());
  }
}
