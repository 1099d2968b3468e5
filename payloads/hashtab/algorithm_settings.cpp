/*
 * Reads one per-user registry switch per algorithm and returns the switched-on algorithms in
 * AllHashAlgorithms order, falling back to MD5 and SHA-1 when none is on.
 */
#include "hashtab/algorithm_settings.h"

#include <windows.h>

#include <string>

namespace {

bool SwitchIsOn(HashAlgorithm algorithm) {
  std::wstring key = L"Software\\HashTab\\Algorithms\\";
  for (const char* c = HashAlgorithmName(algorithm); *c; ++c) key += static_cast<wchar_t>(*c);
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
    return false;
  DWORD type = 0, value = 0, size = sizeof value;
  LONG status = RegQueryValueExW(handle, L"Enabled", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(handle);
  // Only a REG_DWORD of exactly 1 counts; a missing key, another type, another number or a value
  // too big for four bytes (the query then fails) leaves the switch off.
  return status == ERROR_SUCCESS && type == REG_DWORD && value == 1;
}

}  // namespace

std::vector<HashAlgorithm> EnabledHashAlgorithms() {
  std::vector<HashAlgorithm> enabled;
  for (HashAlgorithm algorithm : AllHashAlgorithms())
    if (SwitchIsOn(algorithm)) enabled.push_back(algorithm);
  if (enabled.empty()) enabled = {HashAlgorithm::Md5, HashAlgorithm::Sha1};
  return enabled;
}
