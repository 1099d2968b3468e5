// tavikc.exe: the console companion of Tavik.
#include "console/console_program.h"
#include "sysaccess/console_text.h"
#include "sysaccess/library_search.h"

int wmain(int argc, wchar_t** argv) {
  RestrictDllSearchToSystemFolder();
  return RunConsoleProgram(ArgumentsAsUtf8(argc, argv));
}
