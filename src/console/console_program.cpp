#include "console/console_program.h"

#include "console/console_commands.h"
#include "console/console_output.h"
#include "sysaccess/admin_rights.h"
#include "sysaccess/edition.h"

int RunConsoleProgram(const std::vector<std::string>& arguments) {
  const ConsoleRequest request = ParseConsoleArguments(arguments);
  int code = kExitFailed;
  if (StartConsoleOutput({request.json, request.utf8, request.quiet, request.outputFile}))
    code = RunConsoleRequest(request, DetectSystemFacts(), RunningAsAdministrator());
  // What a script reads must have arrived whole for the command to count.
  if (!FinishConsoleOutput()) code = kExitFailed;
  return code;
}
