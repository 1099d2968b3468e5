// internat.exe: shows the active window's input language in the notification area.
#include <windows.h>

#include "indicator/indicator_names.h"
#include "indicator/indicator_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, INDICATOR_MUTEX_NAME);
  if (!mutex) return 1;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {  // one indicator per session
    CloseHandle(mutex);
    return 0;
  }
  int exitCode = 1;
  if (CreateIndicatorWindow(instance)) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    exitCode = 0;
  }
  CloseHandle(mutex);
  return exitCode;
}
