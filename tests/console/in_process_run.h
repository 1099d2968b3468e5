#pragma once
// Runs one request in this process, its two streams caught in files, with
// facts a real run would ask the system for handed in: the SYSTEM account
// (which cannot be had under Wine) and the accounts --all-users reaches.
#include <windows.h>

#include <string>
#include <vector>

#include "console/console_commands.h"
#include "console/console_output.h"
#include "console/tavikc_runner.h"
#include "core/console_arguments.h"
#include "sysaccess/edition.h"
#include "sysaccess/user_hives.h"

// stem: where the streams go for a moment (stem_out.txt, stem_err.txt).
inline TavikcRun RunInProcess(const std::vector<std::string>& arguments, bool localSystem,
                              const std::string& stem, UserHives* hives = nullptr,
                              bool isAdministrator = true) {
  TavikcRun run;
  const std::wstring outPath = Wide(stem + "_out.txt"), errPath = Wide(stem + "_err.txt");
  const HANDLE out = tavikc_runner::OutputFile(outPath), err = tavikc_runner::OutputFile(errPath);
  const HANDLE keptOut = GetStdHandle(STD_OUTPUT_HANDLE), keptErr = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, out);
  SetStdHandle(STD_ERROR_HANDLE, err);
  // As tavikc --utf8 runs: the files read back as UTF-8.
  ConsoleOutputOptions options;
  options.utf8 = true;
  StartConsoleOutput(options);
  const ConsoleRequest request = ParseConsoleArguments(arguments);
  SystemUserHives system;
  run.exitCode = static_cast<DWORD>(RunConsoleRequest(request, DetectSystemFacts(), isAdministrator, localSystem,
                                                      hives != nullptr ? *hives : system));
  FinishConsoleOutput();
  SetStdHandle(STD_OUTPUT_HANDLE, keptOut);
  SetStdHandle(STD_ERROR_HANDLE, keptErr);
  CloseHandle(out);
  CloseHandle(err);
  run.out = tavikc_runner::ReadWhole(outPath);
  run.err = tavikc_runner::ReadWhole(errPath);
  return run;
}
