#pragma once
// Makes and removes registry links under HKEY_CURRENT_USER as any program of
// the user's account can (REG_OPTION_CREATE_LINK), in the native view. The
// removal opens the link as itself: RegDeleteKey would follow it.
#include <windows.h>

#include <string>

inline std::wstring LinkSubKey(const std::string& path) {
  const std::string sub = path.substr(path.find('\\') + 1);
  return std::wstring(sub.begin(), sub.end());
}

inline REGSAM LinkView() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64 ? KEY_WOW64_64KEY : 0;
}

// path: "HKEY_CURRENT_USER\\..." (ASCII); target: the system's name of the
// key it leads to ("\\Registry\\Machine\\Software\\X").
inline bool MakeRegistryLink(const std::string& path, const std::wstring& target) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, LinkSubKey(path).c_str(), 0, nullptr,
                      REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE, KEY_ALL_ACCESS | KEY_CREATE_LINK | LinkView(),
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  // The target without its terminating NUL, as the system expects.
  const LONG rc = RegSetValueExW(key, L"SymbolicLinkValue", 0, REG_LINK,
                                 reinterpret_cast<const BYTE*>(target.data()),
                                 static_cast<DWORD>(target.size() * sizeof(wchar_t)));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

inline void RemoveRegistryLink(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, LinkSubKey(path).c_str(), REG_OPTION_OPEN_LINK,
                    DELETE | KEY_QUERY_VALUE | LinkView(), &key) != ERROR_SUCCESS)
    return;
  using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);
  const auto remove = reinterpret_cast<NtDeleteKeyFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
  DWORD type = 0;
  // Only a link is removed so: a plain key of that name is left to the test.
  if (remove != nullptr &&
      RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
      type == REG_LINK)
    remove(key);
  RegCloseKey(key);
}
