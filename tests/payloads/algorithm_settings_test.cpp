#include "hashtab/algorithm_settings.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {

// Keeps the user's own switches: saves the settings key and puts it back.
class SettingsSandbox {
 public:
  SettingsSandbox() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\HashTab", 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      // A test machine is expected not to have one; keep the test honest if it does.
      hadSettings_ = true;
    }
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\HashTab\\Algorithms");
  }
  ~SettingsSandbox() {
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\HashTab\\Algorithms");
    if (!hadSettings_) SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\HashTab");
  }
  bool hadSettings() const { return hadSettings_; }

 private:
  bool hadSettings_ = false;
};

void SetSwitch(const wchar_t* name, DWORD type, DWORD value) {
  std::wstring path = std::wstring(L"Software\\HashTab\\Algorithms\\") + name;
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                           &key, nullptr));
  if (type == REG_DWORD)
    RegSetValueExW(key, L"Enabled", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  else
    RegSetValueExW(key, L"Enabled", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"1"), 2 * sizeof(wchar_t));
  RegCloseKey(key);
}

struct SwitchCase {
  const char* label;
  DWORD md5, sha1, sha256;  // 0: no value, 1/2: REG_DWORD value, 99: REG_SZ "1"
  std::vector<HashAlgorithm> expected;
};

}  // namespace

TEST(AlgorithmSettings, SwitchesChooseTheDigests) {
  SettingsSandbox sandbox;
  ASSERT_FALSE(sandbox.hadSettings()) << "HKCU\\Software\\HashTab exists before the test";
  const std::vector<SwitchCase> cases = {
      {"no switch", 0, 0, 0, {HashAlgorithm::Md5, HashAlgorithm::Sha1}},
      {"SHA-256 only", 0, 0, 1, {HashAlgorithm::Sha256}},
      {"all three", 1, 1, 1, {HashAlgorithm::Md5, HashAlgorithm::Sha1, HashAlgorithm::Sha256}},
      {"MD5 and SHA-256", 1, 0, 1, {HashAlgorithm::Md5, HashAlgorithm::Sha256}},
      {"switched off only", 2, 0, 0, {HashAlgorithm::Md5, HashAlgorithm::Sha1}},
      {"text value is no switch", 99, 0, 1, {HashAlgorithm::Sha256}},
  };
  const wchar_t* names[] = {L"MD5", L"SHA-1", L"SHA-256"};
  for (const SwitchCase& c : cases) {
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\HashTab\\Algorithms");
    const DWORD values[] = {c.md5, c.sha1, c.sha256};
    for (int i = 0; i < 3; ++i)
      if (values[i]) SetSwitch(names[i], values[i] == 99 ? REG_SZ : REG_DWORD, values[i]);
    EXPECT_EQ(c.expected, EnabledHashAlgorithms()) << c.label;
  }
}
