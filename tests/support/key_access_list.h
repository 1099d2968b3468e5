#pragma once
// Gives a HKEY_CURRENT_USER key a restricted access list for a scope, as
// TrustedInstaller-owned system keys restrict administrators; the owner may
// always change it back, so the key can be removed afterwards.
#include <windows.h>

#include <string>

class KeyAccessList {
 public:
  // path: "HKEY_CURRENT_USER\\..." (ASCII); sddl: the access list, e.g.
  // "D:P(A;OICI;KR;;;WD)" (read only) or "D:P" (nothing at all).
  KeyAccessList(const std::string& path, const wchar_t* sddl) : sub_(SubKey(path)) {
    Apply(sddl);
  }
  ~KeyAccessList() { Apply(L"D:P(A;OICI;KA;;;WD)"); }
  KeyAccessList(const KeyAccessList&) = delete;
  KeyAccessList& operator=(const KeyAccessList&) = delete;
  bool applied() const { return applied_; }

 private:
  static std::wstring SubKey(const std::string& path) {
    const std::string sub = path.substr(path.find('\\') + 1);
    return std::wstring(sub.begin(), sub.end());
  }
  void Apply(const wchar_t* sddl) {
    using ConvertFn = BOOL(WINAPI*)(LPCWSTR, DWORD, PSECURITY_DESCRIPTOR*, PULONG);
    const auto convert = reinterpret_cast<ConvertFn>(reinterpret_cast<void*>(GetProcAddress(
        GetModuleHandleW(L"advapi32.dll"),
        "ConvertStringSecurityDescriptorToSecurityDescriptorW")));
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    HKEY key = nullptr;
    applied_ = convert && convert(sddl, 1 /* SDDL_REVISION_1 */, &descriptor, nullptr) &&
               RegOpenKeyExW(HKEY_CURRENT_USER, sub_.c_str(), 0, WRITE_DAC, &key) == ERROR_SUCCESS &&
               RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
    if (descriptor) LocalFree(descriptor);
  }
  std::wstring sub_;
  bool applied_ = false;
};
