#include "core/document_text.h"

#include <algorithm>

#include "core/utf.h"

namespace {

constexpr char kSaveAgain[] = "; save it as UTF-8 or as UTF-16 with a byte-order mark (Unicode)";

bool StartsWith(const std::string& bytes, const char* prefix, std::size_t length) {
  return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

bool Refuse(int line, const std::string& what, std::string& problem) {
  problem = "line " + std::to_string(line) + ": (document): " + what;
  return false;
}

// UTF-16 after its byte-order mark, in the byte order given.
bool DecodeUtf16(const std::string& bytes, bool bigEndian, std::string& utf8,
                 std::string& problem) {
  const std::size_t start = 2;
  std::u16string units;
  units.reserve((bytes.size() - start) / 2);
  for (std::size_t at = start; at + 1 < bytes.size(); at += 2) {
    const unsigned first = static_cast<unsigned char>(bytes[at]);
    const unsigned second = static_cast<unsigned char>(bytes[at + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  const auto lineOf = [&units](std::size_t unit) {
    return 1 + static_cast<int>(std::count(units.begin(), units.begin() + unit, u'\n'));
  };
  if ((bytes.size() - start) % 2 != 0)
    return Refuse(lineOf(units.size()), std::string("UTF-16 text cut short (an odd number of bytes)") + kSaveAgain, problem);
  std::size_t bad = 0;
  if (!Utf16ToUtf8Strict(units, utf8, bad))
    return Refuse(lineOf(bad), std::string("damaged UTF-16: a surrogate without its partner") + kSaveAgain, problem);
  return true;
}

}  // namespace

bool DecodeDocumentText(const std::string& bytes, std::string& utf8, std::string& problem) {
  utf8.clear();
  problem.clear();
  // UTF-32's marks begin as UTF-16's do: they are told apart first.
  if (StartsWith(bytes, "\xFF\xFE\x00\x00", 4))
    return Refuse(1, std::string("the file is UTF-32 (little-endian)") + kSaveAgain, problem);
  if (StartsWith(bytes, "\x00\x00\xFE\xFF", 4))
    return Refuse(1, std::string("the file is UTF-32 (big-endian)") + kSaveAgain, problem);
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
    utf8 = bytes.substr(3);
    return true;
  }
  if (StartsWith(bytes, "\xFF\xFE", 2)) return DecodeUtf16(bytes, false, utf8, problem);
  if (StartsWith(bytes, "\xFE\xFF", 2)) return DecodeUtf16(bytes, true, utf8, problem);
  // A JSON document begins with an ASCII character: as UTF-16 one of its
  // two bytes is 0.
  if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0')
    return Refuse(1, std::string("the file looks like UTF-16 (little-endian) without a byte-order mark") +
                         kSaveAgain, problem);
  if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0')
    return Refuse(1, std::string("the file looks like UTF-16 (big-endian) without a byte-order mark") +
                         kSaveAgain, problem);
  utf8 = bytes;
  return true;
}

std::string NotUtf8LooksLike(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return "binary data, not text";
  // GBK: a lead byte 0x81-0xFE, then a trail byte 0x40-0xFE other than 0x7F.
  bool pairs = true, any = false;
  for (std::size_t at = 0; at < bytes.size() && pairs; ++at) {
    const unsigned lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) continue;
    const unsigned trail = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
    pairs = lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    any = true;
    ++at;
  }
  if (any && pairs)
    return "GBK (code page 936, the ANSI code page of Simplified Chinese Windows)";
  return "a single-byte ANSI code page (such as Windows-1252)";
}
