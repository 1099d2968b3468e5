#include "core/registry_path.h"

#include <array>

namespace {

const std::array<const char*, 7> kRootKeyNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <typename Str>
Str CleanText(const Str& text) {
  Str result = text;
  for (std::size_t i = 0; i + 1 < result.size(); ++i) {
    if (result[i] == '\r' && result[i + 1] == '\n') {
      result.resize(i);
      break;
    }
  }
  auto nul = result.find(typename Str::value_type(0));
  if (nul != Str::npos) result.resize(nul);
  return result;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string AsciiUpper(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

RootHandleValue RegRootFromName(const std::string& rootName) {
  const std::string upper = AsciiUpper(rootName);
  for (std::size_t i = 0; i < kRootKeyNames.size(); ++i) {
    if (upper == kRootKeyNames[i]) return 0x80000000u + static_cast<RootHandleValue>(i);
  }
  return 0;
}

bool RegSplitPath(const std::string& path, RootHandleValue& root, std::string& subPath) {
  std::string trimmed = path;
  if (!trimmed.empty() && trimmed.back() == '\\') trimmed.pop_back();
  const auto slash = trimmed.find('\\');
  const std::string rootName = slash == std::string::npos ? trimmed : trimmed.substr(0, slash);
  root = RegRootFromName(rootName);
  subPath = (root == 0 || slash == std::string::npos) ? std::string() : trimmed.substr(slash + 1);
  return root != 0;
}

std::string RegCleanText(const std::string& text) { return CleanText(text); }
std::u16string RegCleanText(const std::u16string& text) { return CleanText(text); }

std::u16string RegTerminateText(const std::u16string& text) {
  std::u16string result = CleanText(text);
  result.push_back(u'\0');
  return result;
}

std::string BinToHexText(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0F]);
  }
  return hex;
}

std::string HexTextToBin(const std::string& hexText) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hexText.size(); i += 2) {
    const int high = HexDigitValue(hexText[i]);
    const int low = HexDigitValue(hexText[i + 1]);
    if (high < 0 || low < 0) break;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

namespace {

// The first size characters of both, letter case of ASCII ignored; no copy
// made (undo compares every change of a command with every other).
bool SameLetters(const std::string& a, const std::string& b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

}  // namespace

bool RegNamesEqual(const std::string& a, const std::string& b) {
  return a.size() == b.size() && SameLetters(a, b, a.size());
}

bool RegPathIsAtOrBelow(const std::string& path, const std::string& top) {
  return path.size() >= top.size() && SameLetters(path, top, top.size()) &&
         (path.size() == top.size() || path[top.size()] == '\\');
}

std::string RegPathAsOwnAccountSees(const std::string& path, const std::string& ownSid) {
  if (ownSid.empty()) return path;
  const std::string account = "HKEY_USERS\\" + ownSid;
  const struct {
    std::string recorded, shown;
  } branches[] = {{account + "_Classes", "HKEY_CURRENT_USER\\Software\\Classes"},
                  {account, "HKEY_CURRENT_USER"}};
  for (const auto& branch : branches)
    if (RegPathIsAtOrBelow(path, branch.recorded))
      return branch.shown + path.substr(branch.recorded.size());
  return path;
}

std::vector<std::string> RegPathNames(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t cut = path.find('\\', start);
    if (cut == std::string::npos) cut = path.size();
    if (cut > start) names.push_back(path.substr(start, cut - start));
    start = cut + 1;
  }
  return names;
}
