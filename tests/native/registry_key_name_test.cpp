#include <gtest/gtest.h>

#include "core/registry_key_name.h"

// The name the system reports for an opened key against the path it was
// opened by: Windows' own links on the way are allowed, nothing else.
TEST(RegKernelNameIsPath, AllowsOnlyTheSystemsOwnLinks) {
  const char* sid = "S-1-5-21-1-2-3-1000";
  struct Case {
    const char* path;
    const char* kernelName;
    bool same;
  } cases[] = {
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\Victim)", R"(\REGISTRY\MACHINE\SOFTWARE\Victim)", true},
      {R"(HKEY_LOCAL_MACHINE\software\victim)", R"(\Registry\Machine\SOFTWARE\Victim)", true},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\Victim)", R"(\REGISTRY\MACHINE\SOFTWARE\Other)", false},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\Victim)", R"(\REGISTRY\MACHINE\SOFTWARE\Victim\Sub)", false},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\Victim\Sub)", R"(\REGISTRY\MACHINE\SOFTWARE\Victim)", false},
      // The attack: a link in the user's own keys that leads into the machine's.
      {R"(HKEY_CURRENT_USER\Software\HashTab)", R"(\REGISTRY\MACHINE\SYSTEM\ControlSet001\Services\EvilSvc)", false},
      {R"(HKEY_CURRENT_USER\Software\HashTab\evil)", R"(\REGISTRY\MACHINE\Software\Victim)", false},
      {R"(HKEY_CURRENT_USER\Software\HashTab)", R"(\REGISTRY\USER\S-1-5-21-1-2-3-1000\Software\HashTab)", true},
      {R"(HKEY_CURRENT_USER\Software\HashTab)", R"(\REGISTRY\USER\S-1-5-21-9-9-9-1001\Software\HashTab)", false},
      {R"(HKEY_USERS\S-1-5-21-1-2-3-1000\Software\X)", R"(\REGISTRY\USER\S-1-5-21-1-2-3-1000\Software\X)", true},
      {R"(HKEY_USERS\S-1-5-18\Software\X)", R"(\REGISTRY\USER\.DEFAULT\Software\X)", true},
      {R"(HKEY_USERS\S-1-5-19\Software\X)", R"(\REGISTRY\USER\.DEFAULT\Software\X)", false},
      // The user's classes are a hive of their own.
      {R"(HKEY_CURRENT_USER\Software\Classes\CLSID\{X})", R"(\REGISTRY\USER\S-1-5-21-1-2-3-1000_Classes\CLSID\{X})", true},
      {R"(HKEY_CURRENT_USER\Software\Classes\CLSID\{X})", R"(\REGISTRY\USER\S-1-5-21-1-2-3-1000\Software\Classes\CLSID\{X})", true},
      {R"(HKEY_USERS\S-1-5-21-1-2-3-1000_Classes\Directory)", R"(\REGISTRY\USER\S-1-5-21-1-2-3-1000_Classes\Directory)", true},
      {R"(HKEY_CLASSES_ROOT\Directory\shell\x)", R"(\REGISTRY\MACHINE\SOFTWARE\Classes\Directory\shell\x)", true},
      {R"(HKEY_CLASSES_ROOT\Directory\shell\x)", R"(\REGISTRY\USER\S-1-5-21-1-2-3-1000_Classes\Directory\shell\x)", true},
      {R"(HKEY_CLASSES_ROOT\Directory\shell\x)", R"(\REGISTRY\MACHINE\SOFTWARE\Victim)", false},
      {R"(HKEY_CLASSES_ROOT\Directory\shell\x)", R"(\REGISTRY\USER\S-1-5-21-9-9-9-1001_Classes\Directory\shell\x)", false},
      // The control sets and hardware profiles Windows links to.
      {R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Kbdclass)", R"(\REGISTRY\MACHINE\SYSTEM\ControlSet001\Services\Kbdclass)", true},
      {R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Kbdclass)", R"(\REGISTRY\MACHINE\SYSTEM\ControlSet002\Services\Kbdclass)", true},
      {R"(HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Services\Kbdclass)", R"(\REGISTRY\MACHINE\SYSTEM\ControlSet002\Services\Kbdclass)", false},
      {R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Kbdclass)", R"(\REGISTRY\MACHINE\SYSTEM\ControlSetX01\Services\Kbdclass)", false},
      {R"(HKEY_CURRENT_CONFIG\Software\Fonts)", R"(\REGISTRY\MACHINE\SYSTEM\ControlSet001\Hardware Profiles\0001\Software\Fonts)", true},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Classes\CLSID\{X})", R"(\REGISTRY\MACHINE\SOFTWARE\Classes\Wow6432Node\CLSID\{X})", true},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\X)", R"(\REGISTRY\MACHINE\SOFTWARE\Wow6432Node\Microsoft\X)", true},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Microsoft\X)", R"(\REGISTRY\MACHINE\SOFTWARE\Microsoft\X)", false},
      // Nothing to compare with.
      {R"(HKEY_PERFORMANCE_DATA\X)", R"(\REGISTRY\MACHINE\X)", false},
      {R"(HKLM\SOFTWARE\X)", R"(\REGISTRY\MACHINE\SOFTWARE\X)", false},
      {R"(HKEY_LOCAL_MACHINE\SOFTWARE\X)", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RegKernelNameIsPath(c.kernelName, c.path, sid), c.same) << c.path << " / " << c.kernelName;
  // An account whose SID is not known has no keys under HKEY_CURRENT_USER to compare.
  EXPECT_FALSE(RegKernelNameIsPath(R"(\REGISTRY\USER\\Software\X)", R"(HKEY_CURRENT_USER\Software\X)", ""));
}
