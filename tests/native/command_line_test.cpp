#include <gtest/gtest.h>

#include "core/command_line.h"

namespace {
std::string FakeEnv(const std::string& name) {
  if (name == "SystemRoot") return "C:\\Windows";
  if (name == "ProgramFiles") return "C:\\Program Files";
  return "";
}
}  // namespace

TEST(ExeFromCommandLine, Cases) {
  struct Case {
    const char* commandLine;
    const char* expected;
  } cases[] = {
      {"\"C:\\Program Files\\App\\app.exe\" /background -x", "C:\\Program Files\\App\\app.exe"},
      {"%SystemRoot%\\system32\\svchost.exe -k netsvcs", "C:\\Windows\\system32\\svchost.exe"},
      {"C:\\TOOLS\\APP.EXE /run", ""},
      {"rundll32 shell32.dll,Control_RunDLL", ""},
      {"", ""},
      {"C:\\a.exe.exe", "C:\\a.exe"},
      {"%Undefined%\\x.exe", "\\x.exe"},
      {"\"%ProgramFiles%\\v\\v.exe\" -s", "C:\\Program Files\\v\\v.exe"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExeFromCommandLineWith(c.commandLine, FakeEnv), c.expected) << c.commandLine;
}

TEST(ExpandLeadingEnvVar, Cases) {
  EXPECT_EQ(ExpandLeadingEnvVarWith("%SystemRoot%\\x\\y.dll", FakeEnv), "C:\\Windows\\x\\y.dll");
  EXPECT_EQ(ExpandLeadingEnvVarWith("C:\\plain\\%SystemRoot%", FakeEnv), "C:\\plain\\%SystemRoot%");
  EXPECT_EQ(ExpandLeadingEnvVarWith("%Nope%\\tail", FakeEnv), "\\tail");
  EXPECT_EQ(ExpandLeadingEnvVarWith("%", FakeEnv), "");
  EXPECT_EQ(ExpandLeadingEnvVarWith("%SystemRoot%", FakeEnv), "C:\\Windows");
  EXPECT_EQ(ExpandLeadingEnvVarWith("", FakeEnv), "");
}

TEST(CountChar, Cases) {
  EXPECT_EQ(CountChar("\\", "C:\\a\\b\\c"), 3);
  EXPECT_EQ(CountChar("\\", ""), 0);
  EXPECT_EQ(CountChar("ab", "abab"), 0);
}

// The folder is the program's: a backslash among the arguments (a key path, a
// file given to the tool) must not make it longer.
TEST(FolderOfCommand, Cases) {
  struct Case {
    const char* commandLine;
    const char* expected;
  } cases[] = {
      {"\"C:\\Windows\\system32\\regsvr32.exe\" /s \"C:\\Windows\\system32\\x.dll\"",
       "C:\\Windows\\system32"},
      {"\"C:\\Windows\\system32\\cmd.exe\" /D /c \"reg delete \"HKEY_LOCAL_MACHINE\\SOFTWARE\\A\" /f \"",
       "C:\\Windows\\system32"},
      {"C:\\tools\\a.exe C:\\data\\more\\file.txt", "C:\\tools"},
      {"\"C:\\Program Files\\A B\\b.exe\"", "C:\\Program Files\\A B"},
      {"notepad.exe C:\\x\\y.txt", ""},
      {"\"unterminated\\path\\p.exe", "unterminated\\path"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOfCommand(c.commandLine), c.expected) << c.commandLine;
}
