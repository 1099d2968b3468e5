// Built for x64: shows the registered 64-bit hash page for one file and
// writes what its fields say into a report file, one "name=value" a line.
//   hash_page_probe64.exe FILE REPORT
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "page_driver.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  CoInitialize(nullptr);
  HashPageReading reading = ReadHashPage(argv[1], 60000);
  CoUninitialize();

  char line[64];
  std::string report;
  std::snprintf(line, sizeof line, "created=%08lx\ninitialized=%08lx\nadded=%08lx\n",
                static_cast<unsigned long>(reading.created), static_cast<unsigned long>(reading.initialized),
                static_cast<unsigned long>(reading.added));
  report += line;
  for (const HashPageRow& row : reading.rows) report += row.name + "=" + row.value + "\n";
  report += "status=" + reading.status + "\n";
  HANDLE file = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(file);
  return reading.finished && !reading.rows.empty() ? 0 : 1;
}
