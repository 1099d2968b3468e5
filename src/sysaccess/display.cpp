#include "sysaccess/display.h"

DisplaySettings ReadDisplaySettings() {
  DisplaySettings settings;
  if (HDC screen = GetDC(nullptr)) {
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    if (dpi > 0) settings.dpi = dpi;
    ReleaseDC(nullptr, screen);
  }
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0))
    settings.highContrast = (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  return settings;
}

RECT WorkAreaUnderMouse() {
  POINT mouse{};
  GetCursorPos(&mouse);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(MonitorFromPoint(mouse, MONITOR_DEFAULTTOPRIMARY), &info)) return info.rcWork;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}
