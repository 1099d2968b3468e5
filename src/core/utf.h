#pragma once
// UTF-8 (the code's text) <-> UTF-16 (the Windows API's text). Invalid input
// becomes U+FFFD instead of failing, so a malformed name never ends an operation.
#include <string>

//
// Names the system holds need not be valid UTF-16: a registry value's name may
// hold a surrogate without its partner. Utf16ToExactUtf8 keeps such a unit as
// its own three-byte sequence (the generalised UTF-8 known as WTF-8), and
// Utf8ToUtf16 turns that sequence back into the same unit, so a name listed
// this way names exactly the same value when it is acted on. Such text is
// for acting on, not for showing: DisplayText makes every lone unit U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);
std::string Utf16ToExactUtf8(const std::u16string& text);
// text with every lone surrogate's sequence shown as U+FFFD; valid UTF-8
// stays as it is.
std::string DisplayText(const std::string& text);

// The length of the well-formed UTF-8 sequence that starts at text[at]
// (1 to 4), or 0 when the bytes there are not one: a stray continuation
// byte, an overlong form, a surrogate, a code point above U+10FFFF or a
// sequence cut short.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t at);
// Whether the whole text is well-formed UTF-8; firstBad is where it is not.
bool IsWellFormedUtf8(const std::string& text, std::size_t* firstBad = nullptr);
// UTF-16 to UTF-8, refusing (false) a surrogate without its partner;
// badUnit is then the index of that unit.
bool Utf16ToUtf8Strict(const std::u16string& text, std::string& utf8, std::size_t& badUnit);
