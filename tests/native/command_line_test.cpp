#include <gtest/gtest.h>

#include "core/command_line.h"

namespace {
std::string FakeEnv(const std::string& name) {
  if (name == "SystemRoot") return "C:\\Windows";
  if (name == "ProgramFiles") return "C:\\Program Files";
  return "";
}

// A text given and what the function under test makes of it.
struct TextCase {
  const char* text;
  const char* expected;
};
}  // namespace

TEST(ExeFromCommandLine, Cases) {
  const TextCase cases[] = {
      {"\"C:\\Program Files\\App\\app.exe\" /background -x", "C:\\Program Files\\App\\app.exe"},
      {"%SystemRoot%\\system32\\svchost.exe -k netsvcs", "C:\\Windows\\system32\\svchost.exe"},
      {"C:\\TOOLS\\APP.EXE /run", ""},
      {"rundll32 shell32.dll,Control_RunDLL", ""},
      {"", ""},
      {"C:\\a.exe.exe", "C:\\a.exe"},
      {"%Undefined%\\x.exe", "\\x.exe"},
      {"\"%ProgramFiles%\\v\\v.exe\" -s", "C:\\Program Files\\v\\v.exe"},
      {"%SystemRoot%\\x%y\\z.exe -k", "C:\\Windows\\x%y\\z.exe"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExeFromCommandLineWith(c.text, FakeEnv), c.expected) << c.text;
}

// Only a leading %NAME% is expanded; the rest of the path stays as written,
// percent signs, blanks and quotes in it included.
TEST(ExpandLeadingEnvVar, Cases) {
  const TextCase cases[] = {
      {"%SystemRoot%\\x\\y.dll", "C:\\Windows\\x\\y.dll"},
      {"C:\\plain\\%SystemRoot%", "C:\\plain\\%SystemRoot%"},
      {"%Nope%\\tail", "\\tail"},
      {"%SystemRoot%", "C:\\Windows"},
      {"", ""},
      {"%", "%"},
      {"%%\\x", "%%\\x"},
      {"%Undefined", "%Undefined"},
      {"%SystemRoot%\\a%b\\c.dll", "C:\\Windows\\a%b\\c.dll"},
      {"%SystemRoot%\\%ProgramFiles%", "C:\\Windows\\%ProgramFiles%"},
      {"%SystemRoot% \"quoted\"", "C:\\Windows \"quoted\""},
      {"% SystemRoot%\\x", "\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandLeadingEnvVarWith(c.text, FakeEnv), c.expected) << c.text;
}

TEST(CountChar, Cases) {
  EXPECT_EQ(CountChar("\\", "C:\\a\\b\\c"), 3);
  EXPECT_EQ(CountChar("\\", ""), 0);
  EXPECT_EQ(CountChar("ab", "abab"), 0);
}

// The folder is the program's: a backslash among the arguments (a key path, a
// file given to the tool) must not make it longer.
TEST(FolderOfCommand, Cases) {
  const TextCase cases[] = {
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
  for (const auto& c : cases) EXPECT_EQ(FolderOfCommand(c.text), c.expected) << c.text;
}
