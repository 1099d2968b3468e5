#pragma once
// Helpers of the XP-family catalogue tests: facts for an edition of the family
// on the prefix's real bitness, and a start menu the shortcut items can act on.
#include <windows.h>

#include <string>

#include "catalogue/scan_sandbox.h"
#include "catalogue/start_menu_shortcuts.h"
#include "sysaccess/edition.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/system.h"

inline SystemFacts XpFacts(const std::string& edition = "WindowsXP") {
  SystemFacts facts;
  facts.editionName = edition;
  facts.is64BitWindows = Is64BitWindows();
  return facts;
}

// Points "Common Start Menu" at a folder of the test's own holding the three
// shortcuts the start-menu items move, with no backups of them; all of it is
// put back when the sandbox ends.
// Removes an empty folder that CreateFolder made: on 64-bit Windows in the
// native system folder, where the program writes.
inline void RemoveNativeFolder(const std::string& path) {
  NativeFileSystemScope native;
  RemoveDirectoryW(Wide(path).c_str());
}

inline void StartMenuWithShortcuts(RegistrySandbox& box) {
  const std::string folder = WindowsFolder() + "\\Temp\\tavik_start_menu";
  CreateFolder(WindowsFolder() + "\\Temp");
  CreateFolder(folder);
  box.Text(kShellFoldersKey, kCommonStartMenuValue, folder);
  for (const char* file : {"设定程序访问和默认值.lnk", "Windows Update.lnk", "Windows Catalog.lnk"}) {
    box.WindirFile(std::string("\\Temp\\tavik_start_menu\\") + file, true);
    box.WindirFile(std::string(kShortcutBackupSuffix) + "\\" + file, false);
  }
}
