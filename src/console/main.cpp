// tavikc.exe: the console companion of Tavik.
#include "console/console_commands.h"
#include "sysaccess/admin_rights.h"
#include "sysaccess/console_text.h"
#include "sysaccess/edition.h"
#include "sysaccess/library_search.h"

int wmain(int argc, wchar_t** argv) {
  RestrictDllSearchToSystemFolder();
  const ConsoleRequest request = ParseConsoleArguments(ArgumentsAsUtf8(argc, argv));
  return RunConsoleRequest(request, DetectSystemFacts(), RunningAsAdministrator());
}
