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
