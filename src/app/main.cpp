// The program unit: hardens the library search, builds the main window, runs
// the message loop.
#include <windows.h>

#include "app/program_start.h"
#include "app/main_window.h"
#include "sysaccess/edition.h"
#include "sysaccess/library_search.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  RestrictDllSearchToSystemFolder();
  InitWindowControls();
  MainWindow window(ProgramWorkers(), DetectSystemFacts);
  if (!window.Create(instance)) return 1;
  window.Show(showCommand);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.TranslateDialogMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
