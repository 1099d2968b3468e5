#pragma once
// UTF-8 (the code's text) <-> UTF-16 (the Windows API's text). Invalid input
// becomes U+FFFD instead of failing, so a malformed name never ends an operation.
#include <string>

std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);
