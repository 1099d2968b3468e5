// A tavikc that is killed in the middle of a command, as a crash or a power
// cut would end it: the next undo takes the whole command back, exit code 0.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/tavikc_runner.h"
#include "core/json_value.h"
#include "journal/journal_store.h"
#include "sysaccess/win_text.h"

namespace {

// Each registry item's state as the scan reports it.
std::map<std::string, std::string> RegistryStates() {
  const TavikcRun scan = RunTavikc("scan --json");
  JsonValue document;
  std::map<std::string, std::string> states;
  if (scan.exitCode != 0 || !ParseJson(scan.out, document)) return states;
  for (const JsonValue& row : document["rows"].items)
    if (row["page"].text == "registry" && row["state"].text != "information")
      states[row["id"].text] = row["state"].text;
  return states;
}

std::uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Starts tavikc with arguments and ends it at once when the open record has
// grown past size (or lets it end by itself first).
void KillWhenTheOpenRecordPasses(const std::string& arguments, std::uint64_t size) {
  const std::string open = JournalStore::OnThisMachine().OpenCommandFile();
  std::wstring commandLine = L"\"" + tavikc_runner::ProgramPath() + L"\" " + Wide(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &startup, &process));
  while (WaitForSingleObject(process.hProcess, 2) == WAIT_TIMEOUT) {
    if (FileSize(open) < size) continue;
    TerminateProcess(process.hProcess, 9);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace

// Optimising every item, killed once its open record has passed a size: the
// kill falls between any two steps (a key made and not yet filled, a tree
// part removed), and undo still finds nothing changed since and puts every
// item back as the scan found it.
TEST(TavikcKilled, ACommandKilledPartWayIsUndoneWhole) {
  const std::map<std::string, std::string> before = RegistryStates();
  ASSERT_FALSE(before.empty());
  std::string ids;
  for (const auto& item : before) ids += " " + item.first;
  for (const std::uint64_t size : {2000u, 6000u, 12000u}) {
    SCOPED_TRACE(size);
    KillWhenTheOpenRecordPasses("optimise" + ids, size);
    const TavikcRun undo = RunTavikc("undo");
    EXPECT_EQ(undo.exitCode, 0u) << undo.err;
    EXPECT_EQ(undo.err.find("changed again since"), std::string::npos) << undo.err;
    EXPECT_EQ(RegistryStates(), before);
  }
}
