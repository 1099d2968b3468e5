#pragma once
// Parsing of service and start-up command lines, independent of Windows: the
// environment lookup is passed in, so tests can give any values.
#include <functional>
#include <string>

using EnvLookup = std::function<std::string(const std::string& name)>;

// A path that begins with %NAME% gets NAME's value in its place (undefined
// variables expand to nothing) and keeps the rest as written; any other path
// ("%" alone, "%%", a "%" never closed) is returned unchanged.
std::string ExpandLeadingEnvVarWith(const std::string& path, const EnvLookup& env);

// The program path in a command line: the text up to and including the first
// ".exe" (lower case only), without a leading quote, with a leading %NAME%
// expanded. Empty when there is no ".exe".
std::string ExeFromCommandLineWith(const std::string& commandLine, const EnvLookup& env);

// Number of positions of text that hold the one character of ch.
int CountChar(const std::string& ch, const std::string& text);

// The folder of the program a command line starts (without the trailing
// backslash): a quoted program ends at its closing quote, an unquoted one at
// the first blank, so backslashes in the arguments do not count. Empty when
// the program part names no folder.
std::string FolderOfCommand(const std::string& commandLine);
