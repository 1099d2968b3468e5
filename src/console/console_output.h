#pragma once
// What every console command writes, and where (docs/console.md, "Output"):
// results to standard output or the --output file, notes and failures with
// their cause to standard error. A console gets UTF-16; redirected text is in
// the console's code page with CR LF (UTF-8 with --utf8), JSON is UTF-8. A
// write that fails is said once on standard error and fails the run.
#include <string>

#include "core/console_output_form.h"

struct ConsoleOutputOptions {
  bool json = false;       // a failure is also a JSON document where the output goes
  bool utf8 = false;       // --utf8: redirected text in UTF-8 with bare LF
  bool quiet = false;      // --quiet: nothing but errors
  std::string outputFile;  // --output: the results go to this file
};

// Sets where the output goes for the run. False, said on standard error (and
// under json as an error document on standard output), when the --output
// file cannot be created; nothing else should run then.
bool StartConsoleOutput(const ConsoleOutputOptions& options);
// Closes the --output file. False when any write of the run failed.
bool FinishConsoleOutput();

// The command's text result (none under --quiet).
void ConsoleOut(const std::string& text);
// The command's JSON document.
void ConsoleJson(const std::string& document);
// What the caller may want to know beside the result, on standard error
// (none under --quiet): restore points, skipped items.
void ConsoleNote(const std::string& text);
// A failure, on standard error.
void ConsoleErr(const std::string& text);
// A failure that ends the command: text on standard error and, under
// --json, the error's document where the output goes, unless the command's
// own document was written already.
void ConsoleFail(const ConsoleError& error, const std::string& text);

// Said on standard error, followed by the edition's name, when the running
// edition is in neither family.
constexpr char kUnsupportedEditionText[] =
    "this edition of Windows is not supported / 不支持此版本的 Windows: ";
// Fails the command for an edition in neither family.
void FailUnsupportedEdition(const std::string& editionName);
