#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>

#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

std::string OwnFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  p.resize(p.rfind(L'\\'));
  std::string out;
  for (wchar_t c : p) out.push_back(static_cast<char>(c));  // build folder is ASCII
  return out;
}

std::string SleeperCommand(int ms, int exitCode) {
  return "\"" + OwnFolder() + "\\" + TAVIK_SLEEPER_NAME + "\" " + std::to_string(ms) + " " +
         std::to_string(exitCode);
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(RunAndWait, WaitsForTheProgramAndReturnsItsExitCode) {
  std::uint32_t code = 0;
  // Messages posted to this thread are handled while waiting.
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
  const double seconds = SecondsOf([&] { code = RunAndWait(SleeperCommand(3000, 42), -1, 0); });
  EXPECT_EQ(code, 42u);
  EXPECT_GE(seconds, 2.5);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_NULL, WM_NULL, PM_NOREMOVE));
  // Afterwards the current folder is the root of the Windows drive.
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  const std::string windir = WindowsFolder();
  EXPECT_EQ(std::wstring(current).size(), windir.rfind('\\') + 1);
}

TEST(RunAndWait, StopsWaitingWhenTheWindowCloses) {
  AppClosing = true;
  std::uint32_t code = 0;
  const double seconds = SecondsOf([&] { code = RunAndWait(SleeperCommand(4000, 5), -1, 0); });
  AppClosing = false;
  EXPECT_LT(seconds, 2.0);
  EXPECT_EQ(code, static_cast<std::uint32_t>(STILL_ACTIVE));
  KillProcessByName(TAVIK_SLEEPER_NAME);
}

TEST(RunAndWait, CommandThatCannotStartGivesZero) {
  EXPECT_EQ(RunAndWait("\"C:\\no\\such\\program.exe\"", -1, 0), 0u);
}

TEST(RunAndWait, SystemToolsRunByFullQuotedPath) {
  const std::string cmd = SystemToolCommand("cmd.exe");
  ASSERT_GE(cmd.size(), 2u);
  EXPECT_EQ(cmd.front(), '"');
  EXPECT_EQ(cmd.back(), '"');
  EXPECT_NE(cmd.find(":\\"), std::string::npos);
  EXPECT_EQ(RunAndWait(cmd + " /c exit 7", -1, 0), 7u);
}

TEST(Processes, FindAndEndAHelperProcess) {
  const std::string name = TAVIK_SLEEPER_NAME;
  KillProcessByName(name);
  EXPECT_FALSE(KillProcessByName(name));
  RunAndWait(SleeperCommand(30000, 0), 0, 0);  // start without waiting
  EXPECT_TRUE(IsProcessRunning(name));
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(IsProcessRunning(upper));
  EXPECT_FALSE(IsProcessRunning("tavik_sleeper"));  // the whole name, not a prefix
  EXPECT_TRUE(KillProcessByName(upper));
  for (int i = 0; i < 50 && IsProcessRunning(name); ++i) Sleep(100);
  EXPECT_FALSE(IsProcessRunning(name));
}

TEST(VersionInfo, ReadsTheStringsOfATestModule) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::string own;
  for (wchar_t c : std::wstring(path)) own.push_back(static_cast<char>(c));
  FileVersionStrings strings;
  ASSERT_TRUE(ReadVersionStrings(own, strings, "SpecialBuild"));
  EXPECT_EQ(strings.CompanyName, "Tavik Tests");
  EXPECT_EQ(strings.FileDescription, "System-access tests");
  EXPECT_EQ(strings.FileVersion, "1.2.3.4");
  EXPECT_EQ(strings.OriginalFileName, "sysaccess_tests.exe");
  EXPECT_EQ(strings.Comments, "Only for tests");
  EXPECT_EQ(strings.LegalTrademarks, "");
  EXPECT_EQ(strings.Extra, "extra-key");
  std::string version;
  GetOwnFileVersion(version);
  EXPECT_EQ(version, "1.2.3.4");

  FileVersionStrings none;
  EXPECT_FALSE(ReadVersionStrings(OwnFolder() + "\\no-such-file.dll", none, ""));
  EXPECT_EQ(none.CompanyName, "");
}

TEST(CommandLines, ExpandWithTheRealEnvironment) {
  std::string exe;
  ExeFromCommandLine("%SystemRoot%\\system32\\svchost.exe -k netsvcs", exe);
  EXPECT_EQ(exe, GetEnvVar("SystemRoot") + "\\system32\\svchost.exe");
  ExeFromCommandLine("\"C:\\Program Files\\x\\y.exe\" /a", exe);
  EXPECT_EQ(exe, "C:\\Program Files\\x\\y.exe");
  ExeFromCommandLine("C:\\X\\Y.EXE", exe);
  EXPECT_EQ(exe, "");
  std::string expanded;
  ExpandLeadingEnvVar("%windir%\\a.txt", expanded);
  EXPECT_EQ(expanded, WindowsFolder() + "\\a.txt");
  EXPECT_FALSE(WindowsFolder().empty());
  EXPECT_NE(WindowsFolder().back(), '\\');
}


// The desktop's shell opens the address (so the browser does not inherit this
// program's elevation); the registered htmlfile command is not needed then.
TEST(Browser, OpensThroughTheDesktopShell) {
  const std::string commandKey = "HKEY_CLASSES_ROOT\\htmlfile\\shell\\open\\command";
  std::string saved;
  RegReadString(commandKey, "", saved);
  ASSERT_TRUE(RegWriteString(commandKey, "", ""));
  KillProcessByName(TAVIK_SLEEPER_NAME);
  // Any target works for the shell; the sleeper shows that it really ran.
  const bool opened = OpenUrlInBrowser(OwnFolder() + "\\" + TAVIK_SLEEPER_NAME);
  bool ran = false;
  for (int i = 0; i < 50 && !(ran = IsProcessRunning(TAVIK_SLEEPER_NAME)); ++i) Sleep(100);
  KillProcessByName(TAVIK_SLEEPER_NAME);
  RegWriteString(commandKey, "", saved);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(ran);
}
