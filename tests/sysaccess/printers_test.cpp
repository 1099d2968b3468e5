// The printer list through the spooler library loaded from the system folder
// agrees with what the spooler reports to a program that imports it.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "sysaccess/printers.h"
#include "sysaccess/win_text.h"

TEST(Printers, LocalPrintersAndConnectionsAsTheSpoolerListsThem) {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<std::string> expected;
  if (needed > 0) {
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count));
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) expected.push_back(Narrow(printers[i].pPrinterName));
  }
  EXPECT_EQ(InstalledPrinterNames(), expected);
}
