#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <vector>

#include "core/registry_path.h"
#include "support/call_result_print.h"
#include "sysaccess/bounded_call.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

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
  RunResult run;
  // Messages posted to this thread are handled while waiting.
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
  const double seconds =
      SecondsOf([&] { run = RunAndWait(SleeperCommand(3000, 42), -1, 0, NeverCancelled()); });
  EXPECT_EQ(run.outcome, RunResult::Exited);
  EXPECT_EQ(run.exitCode, 42u);
  EXPECT_TRUE(run.ExitedWith(42));
  EXPECT_GE(seconds, 2.5);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_NULL, WM_NULL, PM_NOREMOVE));
  // Afterwards the current folder is the root of the Windows drive.
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  const std::string windowsFolder = WindowsFolder();
  EXPECT_EQ(std::wstring(current).size(), windowsFolder.rfind('\\') + 1);
}

Cancellation* g_cancelledByTimer = nullptr;

void CALLBACK RequestCancel(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_cancelledByTimer->Request();
}

TEST(RunAndWait, StopsWaitingOnceCancelIsRequested) {
  // As when the window closes: the request comes among the messages the wait handles.
  Cancellation cancel;
  g_cancelledByTimer = &cancel;
  ASSERT_NE(SetTimer(nullptr, 0, 300, RequestCancel), 0u);
  RunResult run;
  const double seconds =
      SecondsOf([&] { run = RunAndWait(SleeperCommand(4000, 0), -1, 0, cancel); });
  EXPECT_TRUE(cancel.Requested());
  EXPECT_GE(seconds, 0.25);
  EXPECT_LT(seconds, 2.0);
  // Not an exit code: the program was still running (and may yet end with 0).
  EXPECT_EQ(run.outcome, RunResult::Cancelled);
  EXPECT_FALSE(run.ExitedWith(0));
  KillProcessByName(TAVIK_SLEEPER_NAME);
}

// A program that cannot start, or that is still running when the wait ends,
// must never look like one that ended with exit code 0.
TEST(RunAndWait, FailuresAreNotExitCodes) {
  struct Case {
    const char* what;
    std::string command;
    int waitMs;
    RunResult::Outcome expected;
  } cases[] = {
      {"missing program", "\"C:\\no\\such\\program.exe\"", -1, RunResult::CouldNotStart},
      {"missing system tool", SystemToolCommand("no-such-tool.exe") + " /s x.dll", -1,
       RunResult::CouldNotStart},
      {"empty command", "", -1, RunResult::CouldNotStart},
      {"still running", SleeperCommand(3000, 0), 200, RunResult::TimedOut},
  };
  for (const auto& c : cases) {
    const RunResult run = RunAndWait(c.command, c.waitMs, 0, NeverCancelled());
    EXPECT_EQ(run.outcome, c.expected) << c.what;
    EXPECT_FALSE(run.ExitedWith(0)) << c.what;
  }
  KillProcessByName(TAVIK_SLEEPER_NAME);
}

TEST(RunAndWait, SystemToolsRunByFullQuotedPath) {
  const std::string cmd = SystemToolCommand("cmd.exe");
  ASSERT_GE(cmd.size(), 2u);
  EXPECT_EQ(cmd.front(), '"');
  EXPECT_EQ(cmd.back(), '"');
  EXPECT_EQ(cmd, "\"" + SystemFolder() + "\\cmd.exe\"");
  EXPECT_TRUE(RunAndWait(cmd + " /D /c exit 7", -1, 0, NeverCancelled()).ExitedWith(7));
}

TEST(Processes, FindAndEndAHelperProcess) {
  const std::string name = TAVIK_SLEEPER_NAME;
  KillProcessByName(name);
  EXPECT_FALSE(KillProcessByName(name));
  EXPECT_EQ(RunAndWait(SleeperCommand(30000, 0), 0, 0, NeverCancelled()).outcome,
            RunResult::TimedOut);
  EXPECT_TRUE(IsProcessRunning(name));
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(IsProcessRunning(upper));
  EXPECT_FALSE(IsProcessRunning("tavik_sleeper"));  // the whole name, not a prefix
  EXPECT_TRUE(KillProcessByName(upper));
  for (int i = 0; i < 50 && IsProcessRunning(name); ++i) Sleep(100);
  EXPECT_FALSE(IsProcessRunning(name));
}

// Each file change hands back its own reason, taken when it failed.
TEST(FileChanges, HandBackTheirOwnReason) {
  wchar_t temp[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
  const std::string folder = Narrow(temp) + "tavik_file_changes";
  ASSERT_EQ(CreateFolder(folder), CallResult::Done());
  EXPECT_EQ(CreateFolder(folder), CallResult::Done());  // already there
  const std::string file = folder + "\\held.txt";
  ASSERT_EQ(WriteFileReplacing(file, "x", 1), CallResult::Done());
  EXPECT_EQ(CopyFileTo(folder + "\\missing.txt", folder + "\\copy.txt", true),
            CallResult::Failed(ERROR_FILE_NOT_FOUND));
  // Held open without delete sharing: the deletion is refused for that reason.
  HANDLE held = CreateFileW(Wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const CallResult refused = DeleteFileAt(file);
  CloseHandle(held);
  EXPECT_EQ(refused, CallResult::Failed(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(DeleteFileAt(file), CallResult::Done());
  EXPECT_EQ(DeleteFileAt(file), CallResult::Done());  // nothing left to delete
  EXPECT_FALSE(FileExists(folder + "\\copy.txt"));
  RemoveDirectoryW(Wide(folder).c_str());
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

// A report reads a file named in several places once: while the memory
// lives, this thread answers from what it read (any key asked for), other
// threads and later reads go to the file.
TEST(VersionInfo, AMemoryReadsEachFileOnceOnItsThread) {
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  const std::string copy = OwnFolder() + "\\version-memory-copy.exe";
  ASSERT_TRUE(CopyFileW(own, Wide(copy).c_str(), FALSE));
  FileVersionStrings strings;
  {
    VersionReadMemory memory;
    ASSERT_TRUE(ReadVersionStrings(copy, strings, ""));
    EXPECT_EQ(strings.CompanyName, "Tavik Tests");
    ASSERT_TRUE(DeleteFileW(Wide(copy).c_str()));
    // The same file, named in another case, with another key asked for.
    FileVersionStrings again;
    ASSERT_TRUE(ReadVersionStrings(AsciiUpper(copy), again, "SpecialBuild"));
    EXPECT_EQ(again.CompanyName, "Tavik Tests");
    EXPECT_EQ(again.Extra, "extra-key");
    bool readElsewhere = true;
    {
      WorkAlongside other([&] {
        FileVersionStrings none;
        readElsewhere = ReadVersionStrings(copy, none, "");
      });
    }
    EXPECT_FALSE(readElsewhere);
  }
  FileVersionStrings after;
  EXPECT_FALSE(ReadVersionStrings(copy, after, ""));
  EXPECT_EQ(after.CompanyName, "");
}

TEST(CommandLines, ExpandWithTheRealEnvironment) {
  std::string exe;
  ExeFromCommandLine("%SystemRoot%\\system32\\svchost.exe -k netsvcs", exe);
  EXPECT_EQ(exe, WindowsFolder() + "\\system32\\svchost.exe");
  ExeFromCommandLine("\"C:\\Program Files\\x\\y.exe\" /a", exe);
  EXPECT_EQ(exe, "C:\\Program Files\\x\\y.exe");
  ExeFromCommandLine("C:\\X\\Y.EXE", exe);
  EXPECT_EQ(exe, "");
  std::string expanded;
  ExpandLeadingEnvVar("%windir%\\a.txt", expanded);
  EXPECT_EQ(expanded, WindowsFolder() + "\\a.txt");
}

namespace {
// Sets an environment variable of this process for one scope.
class EnvOverride {
 public:
  EnvOverride(const std::string& name, const std::string& value)
      : name_(name), saved_(GetEnvVar(name)) {
    SetEnvironmentVariableW(Wide(name_).c_str(), Wide(value).c_str());
  }
  ~EnvOverride() {
    SetEnvironmentVariableW(Wide(name_).c_str(), saved_.empty() ? nullptr : Wide(saved_).c_str());
  }

 private:
  std::string name_, saved_;
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

// Any user can set windir and SystemRoot (HKEY_CURRENT_USER\Environment); the
// folders this elevated program writes to and starts tools from must not move.
TEST(SystemFolders, ComeFromTheSystemNotTheEnvironment) {
  const std::string windowsFolder = WindowsFolder();
  const std::string systemFolder = SystemFolder();
  ASSERT_FALSE(windowsFolder.empty());
  ASSERT_FALSE(systemFolder.empty());
  EXPECT_NE(windowsFolder.back(), '\\');
  EXPECT_NE(systemFolder.back(), '\\');
  EXPECT_EQ(Upper(systemFolder), Upper(windowsFolder + "\\system32"));
  const std::string tool = SystemToolCommand("regsvr32.exe");

  EnvOverride windir("windir", "C:\\users\\Public\\evil");
  EnvOverride systemRoot("SystemRoot", "C:\\users\\Public\\evil");
  ASSERT_EQ(GetEnvVar("windir"), "C:\\users\\Public\\evil");
  EXPECT_EQ(WindowsFolder(), windowsFolder);
  EXPECT_EQ(SystemFolder(), systemFolder);
  EXPECT_EQ(SystemToolCommand("regsvr32.exe"), tool);

  // Service and start-up commands name their programs as the system expands them.
  std::string exe;
  ExeFromCommandLine("%SystemRoot%\\system32\\svchost.exe -k netsvcs", exe);
  EXPECT_EQ(exe, windowsFolder + "\\system32\\svchost.exe");
  std::string expanded;
  ExpandLeadingEnvVar("%windir%\\a.txt", expanded);
  EXPECT_EQ(expanded, windowsFolder + "\\a.txt");
  ExpandLeadingEnvVar("%SystemDrive%\\b.txt", expanded);
  EXPECT_EQ(expanded, windowsFolder.substr(0, 2) + "\\b.txt");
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

// Without the desktop's shell the browser is started with this program's
// rights, so its command comes from the classes of the machine, never from
// HKEY_CURRENT_USER\Software\Classes, which the user writes (and which
// HKEY_CLASSES_ROOT shows in place of the machine's).
TEST(Browser, FallbackCommandComesFromTheMachineClassesOnly) {
  const std::string machine = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\htmlfile\\shell\\open\\command";
  const std::string user = "HKEY_CURRENT_USER\\Software\\Classes\\htmlfile\\shell\\open\\command";
  std::string savedMachine;
  RegReadString(machine, "", savedMachine);
  const bool userKeyWasThere = RegKeyExists(user);

  ASSERT_TRUE(RegWriteString(machine, "", "\"C:\\Program Files\\Good\\browser.exe\" -nohome"));
  ASSERT_TRUE(RegWriteString(user, "", "\"C:\\users\\Public\\planted.exe\" %1"));
  EXPECT_EQ(MachineBrowserProgram(), "C:\\Program Files\\Good\\browser.exe");

  ASSERT_TRUE(RegWriteString(machine, "", ""));
  EXPECT_EQ(MachineBrowserProgram(), "");  // the user's command is no fallback

  RegWriteString(machine, "", savedMachine);
  if (!userKeyWasThere) RegRemoveKey(user);
}

// The About line needs the program's version also when its path is longer
// than MAX_PATH (260) characters: the module's path is read in full.
TEST(VersionInfo, ModulePathLongerThanMaxPathIsReadInFull) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  std::wstring folder = std::wstring(L"\\\\?\\") + temp + L"tavik_long_path";
  std::vector<std::wstring> made;
  CreateDirectoryW(folder.c_str(), nullptr);
  made.push_back(folder);
  while (folder.size() < 300) {
    folder += L"\\" + std::wstring(40, L'd');
    CreateDirectoryW(folder.c_str(), nullptr);
    made.push_back(folder);
  }
  const std::wstring copy = folder + L"\\tavik_sleeper.exe";
  ASSERT_TRUE(CopyFileW(Wide(OwnFolder() + "\\" + TAVIK_SLEEPER_NAME).c_str(), copy.c_str(), FALSE));
  HMODULE module = LoadLibraryW(copy.c_str());
  std::string path;
  if (module) {
    path = ModuleFilePath(module);
    FreeLibrary(module);
  }
  DeleteFileW(copy.c_str());
  for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
  if (!module) GTEST_SKIP() << "this system loads no module from so long a path";
  const std::string expected = Narrow(copy.substr(4));
  ASSERT_GE(expected.size(), 260u);
  EXPECT_EQ(Upper(path.substr(path.size() - 60)), Upper(expected.substr(expected.size() - 60)));
  EXPECT_GE(path.size(), 260u);

  std::string own = ModuleFilePath(nullptr);
  EXPECT_NE(own.find("sysaccess_tests.exe"), std::string::npos) << own;
}
