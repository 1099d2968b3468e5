#pragma once
// What every console command writes: results to standard output, failures
// with their cause to standard error (UTF-8 when redirected).
#include <string>

void ConsoleOut(const std::string& text);
void ConsoleErr(const std::string& text);

// Said on standard error, followed by the edition's name, when the running
// edition is in neither family.
constexpr char kUnsupportedEditionText[] =
    "this edition of Windows is not supported / 不支持此版本的 Windows: ";
