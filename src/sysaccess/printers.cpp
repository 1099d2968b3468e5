#include "sysaccess/printers.h"

#include <windows.h>

#include "sysaccess/win_text.h"

namespace {

// The spooler library is not imported: loaded by full path from the system
// folder, no copy beside the elevated program can stand in for it.
using EnumPrintersFn = BOOL(WINAPI*)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);

EnumPrintersFn LoadEnumPrinters() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  HMODULE module = LoadLibraryW((std::wstring(folder) + L"\\winspool.drv").c_str());
  if (!module) return nullptr;
  return reinterpret_cast<EnumPrintersFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "EnumPrintersW")));
}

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
  static const EnumPrintersFn enumPrinters = LoadEnumPrinters();
  if (!enumPrinters) return names;
  const DWORD flags = kEnumLocal | kEnumConnections;
  DWORD needed = 0, count = 0;
  enumPrinters(flags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  if (!enumPrinters(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  const auto* printers = reinterpret_cast<const PrinterInfo4*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (printers[i].printerName) names.push_back(Narrow(printers[i].printerName));
  return names;
}
