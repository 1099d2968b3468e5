/*
 * Lists printer names through EnumPrintersW, looked up in winspool.drv on first use rather than
 * imported. It uses two calls: one to learn the needed buffer size, one to fill the buffer.
 */
#include "sysaccess/printers.h"

#include <windows.h>

#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

// The spooler library is not imported (system_library.h).
using EnumPrintersFn = BOOL(WINAPI*)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);

// Level 4 carries names only and never contacts the printers themselves.
struct PrinterInfo4 {
  LPWSTR printerName;
  LPWSTR serverName;
  DWORD attributes;
};
constexpr DWORD kEnumLocal = 0x2;        // PRINTER_ENUM_LOCAL
constexpr DWORD kEnumConnections = 0x4;  // PRINTER_ENUM_CONNECTIONS

}  // namespace

std::vector<std::string> InstalledPrinterNames() {
  std::vector<std::string> names;
  static const auto enumPrinters = SystemFunction<EnumPrintersFn>("winspool.drv", "EnumPrintersW");
  if (!enumPrinters) return names;
  const DWORD flags = kEnumLocal | kEnumConnections;
  DWORD needed = 0, count = 0;
  // With no buffer this call only reports needed. A needed of 0 leaves nothing to read, and the
  // function returns an empty list.
  enumPrinters(flags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  if (!enumPrinters(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  // The buffer starts with count PrinterInfo4 records, and the strings they point to also lie
  // inside buffer. The names are therefore copied before buffer goes out of scope.
  const auto* printers = reinterpret_cast<const PrinterInfo4*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (printers[i].printerName) names.push_back(Narrow(printers[i].printerName));
  return names;
}
