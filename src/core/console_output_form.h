#pragma once
// How the console program's output is written where it goes, and the JSON
// document of an error. Pure, so each case is tested on the host.
#include <string>

// Where a stream of the console's output goes.
enum class OutputPlace {
  Console,     // a console window: it takes UTF-16 and shows what its font can
  Redirected,  // a file or pipe of the caller's (cmd's >, PowerShell, a management agent)
  File,        // the file of --output
};

// What is written: lines of text, or a JSON document.
enum class OutputKind { Text, Json };

struct OutputEncoding {
  bool wide = false;      // WriteConsoleW
  bool codePage = false;  // the console's output code page (characters it lacks as '?'); else UTF-8
  bool crlf = false;      // each line ends in CR LF
};

// Redirected text follows the Windows tools (reg.exe, sc.exe): the console's
// code page with CR LF, which PowerShell and cmd decode as such; --utf8
// (utf8Asked) keeps it UTF-8 with bare LF. JSON is UTF-8 without a byte-order
// mark, with bare LF, wherever it goes but a console. The --output file is
// UTF-8, text with CR LF.
OutputEncoding EncodingFor(OutputPlace place, OutputKind kind, bool utf8Asked);

// A failure as a script reads it under --json.
struct ConsoleError {
  std::string code;     // "usage", "profile-refused", "rights", ...
  std::string message;  // what went wrong, in English
  int line = 0;         // the profile's line, 0 when none
  std::string field;    // the profile's field, "" when none
};

// A profile reader's problem ("line N: field: what is wrong", or a text
// without a line) as an error of the given code: the whole problem is its
// message, and its line and field are given apart.
ConsoleError ProblemAsError(const std::string& code, const std::string& problem);

// {"schema":1,"tool":...,"error":{"code","message","line","field"}}: line and
// field are null when the error has none. toolJson is the "tool" object.
std::string ErrorDocument(const ConsoleError& error, const std::string& toolJson);
