#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/system_environment.h"

namespace {

using Values = std::map<std::string, std::string>;

// What a 64-bit (or 32-bit) Windows keeps, beside a user environment that
// says otherwise: none of the user's values may appear in a result.
SystemEnvironmentSources Machine(bool is64Bit, const Values& currentVersion,
                                 const Values& environment, const Values& profiles) {
  SystemEnvironmentSources s;
  s.windowsFolder = "C:\\Windows";
  s.is64BitWindows = is64Bit;
  auto lookup = [](const Values& values) {
    return [values](const std::string& name) {
      for (const auto& v : values) {
        std::string a = v.first, b = name;
        for (char& c : a) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        for (char& c : b) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (a == b) return v.second;
      }
      return std::string();
    };
  };
  s.currentVersion = lookup(currentVersion);
  s.machineEnvironment = lookup(environment);
  s.profileList = lookup(profiles);
  return s;
}

const Values kCurrentVersion64 = {{"ProgramFilesDir", "C:\\Program Files"},
                                  {"CommonFilesDir", "C:\\Program Files\\Common Files"},
                                  {"ProgramFilesDir (x86)", "C:\\Program Files (x86)"},
                                  {"CommonFilesDir (x86)", "C:\\Program Files (x86)\\Common Files"}};
const Values kCurrentVersion32 = {{"ProgramFilesDir", "C:\\Program Files"},
                                  {"CommonFilesDir", "C:\\Program Files\\Common Files"}};
const Values kMachineEnvironment = {{"windir", "%SystemRoot%"},
                                    {"TEMP", "%SystemRoot%\\TEMP"},
                                    {"ComSpec", "%SystemRoot%\\system32\\cmd.exe"},
                                    {"Loop", "%Loop%\\x"},
                                    {"Odd", "%Unknown%\\y"}};
const Values kProfilesVista = {{"ProgramData", "%SystemDrive%\\ProgramData"},
                               {"ProfilesDirectory", "%SystemDrive%\\Users"}};
const Values kProfilesXp = {{"ProfilesDirectory", "%SystemDrive%\\Documents and Settings"},
                            {"AllUsersProfile", "All Users"}};

}  // namespace

TEST(SystemVariableValue, NativeFoldersAndMachineValues) {
  const SystemEnvironmentSources win64 =
      Machine(true, kCurrentVersion64, kMachineEnvironment, kProfilesVista);
  const SystemEnvironmentSources win32 =
      Machine(false, kCurrentVersion32, kMachineEnvironment, kProfilesXp);
  struct Case {
    const SystemEnvironmentSources* machine;
    const char* name;
    const char* expected;
  } cases[] = {
      // A 32-bit process is given "Program Files (x86)"; the service
      // manager, a native process, the native folder.
      {&win64, "ProgramFiles", "C:\\Program Files"},
      {&win64, "PROGRAMFILES", "C:\\Program Files"},
      {&win64, "CommonProgramFiles", "C:\\Program Files\\Common Files"},
      {&win64, "ProgramW6432", "C:\\Program Files"},
      {&win64, "CommonProgramW6432", "C:\\Program Files\\Common Files"},
      {&win64, "ProgramFiles(x86)", "C:\\Program Files (x86)"},
      {&win64, "CommonProgramFiles(x86)", "C:\\Program Files (x86)\\Common Files"},
      {&win32, "ProgramFiles", "C:\\Program Files"},
      {&win32, "ProgramW6432", ""},
      {&win32, "ProgramFiles(x86)", ""},
      {&win64, "SystemRoot", "C:\\Windows"},
      {&win64, "windir", "C:\\Windows"},
      {&win64, "SystemDrive", "C:"},
      {&win64, "TEMP", "C:\\Windows\\TEMP"},
      {&win64, "comspec", "C:\\Windows\\system32\\cmd.exe"},
      {&win64, "ProgramData", "C:\\ProgramData"},
      {&win64, "ALLUSERSPROFILE", "C:\\ProgramData"},
      {&win32, "ALLUSERSPROFILE", "C:\\Documents and Settings\\All Users"},
      {&win32, "ProgramData", ""},
      // Only the machine's values: a user's own variables are not the system's.
      {&win64, "APPDATA", ""},
      {&win64, "TavikUserOnly", ""},
      {&win64, "Loop", ""},
      {&win64, "Odd", "%Unknown%\\y"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SystemVariableValue(c.name, *c.machine), c.expected) << c.name;
}

TEST(SystemVariableValue, MissingSourcesGiveNothing) {
  SystemEnvironmentSources none;
  EXPECT_EQ(SystemVariableValue("ProgramFiles", none), "");
  EXPECT_EQ(SystemVariableValue("TEMP", none), "");
  EXPECT_EQ(SystemVariableValue("SystemDrive", none), "");
}

TEST(ExpandSystemVariables, EveryNameInTheText) {
  const SystemEnvironmentSources win64 =
      Machine(true, kCurrentVersion64, kMachineEnvironment, kProfilesVista);
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%SystemDrive%\\Users\\bob", "C:\\Users\\bob"},
      {"%ProgramFiles%\\a;%SystemRoot%\\b", "C:\\Program Files\\a;C:\\Windows\\b"},
      {"no variables", "no variables"},
      {"%TavikUserOnly%\\x", "%TavikUserOnly%\\x"},
      {"100%\\%SystemRoot%", "100%\\C:\\Windows"},
      {"%Loop%\\a;%SystemRoot%", "%Loop%\\a;%SystemRoot%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandSystemVariables(c.text, win64), c.expected) << c.text;
}

namespace {

// Machine values that name each other: D5 is four D4s, down to D0's 64
// characters (D4: 16 KiB, D5: 64 KiB); F0 is eight F1s, down to F7's 128
// characters (256 MiB in all, 448 bytes stored); C0 to C8 a chain, each
// naming the next; S names itself twice.
Values Multiplying() {
  Values values = kMachineEnvironment;
  values["D0"] = std::string(64, 'd');
  for (int level = 1; level <= 5; ++level) {
    const std::string below = "%D" + std::to_string(level - 1) + "%";
    values["D" + std::to_string(level)] = below + below + below + below;
  }
  values["F7"] = std::string(128, 'f');
  for (int level = 6; level >= 0; --level) {
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += "%F" + std::to_string(level + 1) + "%";
    values["F" + std::to_string(level)] = eight;
  }
  values["C8"] = "leaf";
  for (int level = 7; level >= 0; --level)
    values["C" + std::to_string(level)] = "%C" + std::to_string(level + 1) + "%\\" + std::to_string(level);
  values["S"] = "%S%%S%";
  return values;
}

}  // namespace

// However the machine's values multiply, an expansion stops at its bound:
// the name that would pass it, and the rest of the text, stay as written.
TEST(ExpandSystemVariables, StopsAtItsBoundAndLeavesTheRestAsWritten) {
  const SystemEnvironmentSources machine = Machine(true, kCurrentVersion64, Multiplying(), kProfilesVista);
  const std::string d4(16 * 1024, 'd');
  const std::string past(kMaxExpandedText + 1, 'p');
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"%D4%", d4},
      {"%D5%\\x;%SystemRoot%", "%D5%\\x;%SystemRoot%"},
      {"a%D4%b%D4%c%D4%", "a" + d4 + "b%D4%c%D4%"},
      {"%D4%b%D4%", d4 + "b%D4%"},  // one byte past the bound
      {"%D4%%D4%", d4 + d4},  // the bound exactly
      {"%F0%", "%F0%"},
      {"%F7%", std::string(128, 'f')},
      {"%S%", "%S%"},
      {"%C1%", "leaf\\7\\6\\5\\4\\3\\2\\1"},
      {"%C0%;%SystemDrive%", "%C0%;%SystemDrive%"},  // nine deep
      {"%SystemRoot%\\system32;%TEMP%", "C:\\Windows\\system32;C:\\Windows\\TEMP"},
      {past, past},
      {past + "%SystemRoot%", past + "%SystemRoot%"},
  };
  for (const Case& c : cases) {
    const std::string expanded = ExpandSystemVariables(c.text, machine);
    // Compared whole, shown by their ends: the texts run to tens of KiB.
    const std::string end = expanded.substr(expanded.size() - std::min<std::size_t>(expanded.size(), 40));
    EXPECT_TRUE(expanded == c.expected)
        << c.text.substr(0, 40) << " gave " << expanded.size() << " bytes ending " << end;
    EXPECT_LE(expanded.size(), kMaxExpandedText + c.text.size()) << c.text.substr(0, 40);
  }
}

// A value longer than the bound, or nested too deep, is no value at all.
TEST(SystemVariableValue, AValuePastTheBoundIsNone) {
  const SystemEnvironmentSources machine = Machine(true, kCurrentVersion64, Multiplying(), kProfilesVista);
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"D4", std::string(16 * 1024, 'd')},
      {"D5", ""},
      {"F0", ""},
      {"S", ""},
      {"C0", "leaf\\7\\6\\5\\4\\3\\2\\1\\0"},
      {"TEMP", "C:\\Windows\\TEMP"},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemVariableValue(c.name, machine), c.expected) << c.name;
}

// Values that name each other are read from the registry once per expansion,
// however often they are named: F0's 256 MiB would name F7 two million times.
TEST(ExpandSystemVariables, ReadsEachStoredValueOnce) {
  SystemEnvironmentSources machine = Machine(true, kCurrentVersion64, Multiplying(), kProfilesVista);
  std::map<std::string, int> reads;
  const auto stored = machine.machineEnvironment;
  machine.machineEnvironment = [&](const std::string& name) {
    ++reads[name];
    return stored(name);
  };
  for (const char* text : {"%F0%;%F1%;%TEMP%", "%D4%%D4%%D3%", "%S%", "%C1%%C1%"}) {
    reads.clear();
    ExpandSystemVariables(text, machine);
    for (const auto& read : reads) EXPECT_EQ(read.second, 1) << text << ": " << read.first;
    EXPECT_FALSE(reads.empty()) << text;
  }
}
