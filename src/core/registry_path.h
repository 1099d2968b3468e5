#pragma once
// RegistryPath handling that needs no Windows: the root-name table, splitting a
// full path into root handle and sub-path, text cleaning and hex conversion.
#include <cstdint>
#include <string>
#include <vector>

// Predefined root handles as numbers (0x80000000 + position among the seven root names); 0 = none.
using RootHandleValue = std::uint32_t;

// Root handle for one of the seven full root names (letter case ignored); 0 otherwise.
RootHandleValue RegRootFromName(const std::string& rootName);

// Splits "ROOT\sub\path" (one trailing backslash ignored). False when the root
// name is not one of the seven full names; root and sub-path are then 0 / empty.
bool RegSplitPath(const std::string& path, RootHandleValue& root, std::string& subPath);

// Text cut at its first CR LF pair and then at its first NUL character.
std::string RegCleanText(const std::string& text);
std::u16string RegCleanText(const std::u16string& text);
// RegCleanText plus exactly one terminating NUL.
std::u16string RegTerminateText(const std::u16string& text);

// Two upper-case hex digits per byte, no separators.
std::string BinToHexText(const std::string& bytes);
// Pairs of hex digits in either case; stops at the first pair that is not two
// hex digits; an odd last character is ignored.
std::string HexTextToBin(const std::string& hexText);

// Upper-case form of ASCII letters only (registry names and hex are compared so).
std::string AsciiUpper(std::string text);
// Registry names and paths compared as the registry does for ASCII: letter case ignored.
bool RegNamesEqual(const std::string& a, const std::string& b);
// The names of a path between its backslashes, empty ones left out:
// "SOFTWARE\A\B" gives {"SOFTWARE", "A", "B"}.
std::vector<std::string> RegPathNames(const std::string& path);
// Whether path is top itself or a key below it ("...\\Run" is not below "...\\Ru").
bool RegPathIsAtOrBelow(const std::string& path, const std::string& top);
// A recorded path as its own account knows it: HKEY_USERS\<ownSid>\X reads
// HKEY_CURRENT_USER\X and HKEY_USERS\<ownSid>_Classes\X reads
// HKEY_CURRENT_USER\Software\Classes\X; other paths (other accounts') are
// shown as recorded.
std::string RegPathAsOwnAccountSees(const std::string& path, const std::string& ownSid);
