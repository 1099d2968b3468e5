// Opens the real main window (wired like Tavik.exe, scanning the running
// system), shows each page in turn and saves what the screen shows of the
// window as pageN.bmp in the folder given on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "app/program_start.h"
#include "app/main_window.h"
#include "app_window_test_util.h"
#include "sysaccess/edition.h"
#include "sysaccess/system.h"

namespace {

void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    ProcessPendingMessages();
    Sleep(20);
  }
}

bool SaveScreenRect(const RECT& rect, const std::wstring& path) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  std::vector<std::uint32_t> pixels = CaptureScreen(rect);
  if (pixels.empty()) return false;
  // Opaque: image tools read the fourth byte of a 32-bit bitmap as alpha.
  for (auto& pixel : pixels) pixel |= 0xFF000000u;
  const BITMAPINFO info = TopDownBitmap(width, height);
  const DWORD imageSize = static_cast<DWORD>(pixels.size() * sizeof(pixels[0]));
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
  file.bfSize = file.bfOffBits + imageSize;
  bool ok = false;
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    ok = fwrite(&file, sizeof(file), 1, out) == 1 &&
         fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
         fwrite(pixels.data(), 1, imageSize, out) == imageSize;
    fclose(out);
  }
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    fwprintf(stderr, L"usage: screenshot_tool OUTPUT-FOLDER\n");
    return 2;
  }
  const std::wstring folder = argv[1];
  InitWindowControls();
  MainWindow window(ProgramWorkers(), DetectSystemFacts);
  if (!window.Create(GetModuleHandleW(nullptr))) return 1;
  window.Show(SW_SHOW);
  SetForegroundWindow(window.Handle());
  int failures = 0;
  for (int page = 0; page < 4; ++page) {
    window.SelectPage(page);
    RedrawWindow(window.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(1500);
    RECT rect{};
    GetWindowRect(window.Handle(), &rect);
    const std::wstring path = folder + L"\\page" + std::to_wstring(page + 1) + L".bmp";
    if (!SaveScreenRect(rect, path)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
