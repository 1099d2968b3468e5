#pragma once
// The XP family's start-menu shortcut items: a shortcut is moved into a backup
// folder under the system folder and copied back from there on revert.
#include <string>

#include "sysaccess/call_result.h"

constexpr char kShellFoldersKey[] =
    R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)";
constexpr char kCommonStartMenuValue[] = "Common Start Menu";
constexpr char kShortcutBackupSuffix[] = "\\system32\\smbak";

// The common Start Menu folder as the registry names it (read afresh, not
// expanded); "" when the value is missing.
std::string CommonStartMenuFolder();

// Copies the shortcut into the backup folder, then deletes it from the start
// menu. Done when the shortcut is gone from the start menu afterwards. With
// no start-menu folder known there is nothing to remove, and a failure says so.
CallResult BackUpStartMenuShortcut(const std::string& fileName);

// A shortcut already in the start menu is left alone (done). Otherwise it is
// copied back from the backup, which is deleted once the copy succeeded;
// fails when there is no backup or the copy fails (the backup is kept).
CallResult CopyBackStartMenuShortcut(const std::string& fileName);
