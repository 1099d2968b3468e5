// tavik_desktop_session: keeps a Wine test session's desktop shell running, as
// the shell of a logged-on Windows user runs for the whole session. Wine ends
// its desktop process a second after the last program using the desktop ends
// and starts it again with the next one; a test program could then meet a
// shell that is still starting or already closing. This program stays a user
// of the desktop until the session's wineserver ends it, and prints "ready"
// once the shell answers for the desktop (or "no shell" after a bounded wait).
#include <windows.h>

#include <cstdio>

#include "sysaccess/system.h"

int main() {
  // Connects this process to the desktop; Wine starts the shell for it.
  GetDesktopWindow();
  const DWORD start = GetTickCount();
  bool ready = DesktopShellAnswers();
  while (!ready && GetTickCount() - start < 20000) {
    Sleep(100);
    ready = DesktopShellAnswers();
  }
  std::printf(ready ? "ready\n" : "no shell\n");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
