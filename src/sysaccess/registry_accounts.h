#pragma once
// The keys a write really reaches. HKEY_CURRENT_USER is whoever runs the
// program (under Run-as, the administrator, not the desktop user), and
// HKEY_CLASSES_ROOT is a merged view whose writes land in the user's classes
// or the machine's: the journal records the real key, so an undo by another
// account, or under Run-as, puts back the same key and no other.
#include <string>

// The path a write into path reaches (the account is OwnAccountSid's):
//   HKEY_CURRENT_USER\X  -> HKEY_USERS\<sid>\X
//   HKEY_CLASSES_ROOT\X  -> HKEY_USERS\<sid>_Classes\X when the user's classes
//                           hold the deepest existing key on the way, else
//                           HKEY_LOCAL_MACHINE\SOFTWARE\Classes\X
// Other paths, and paths whose account's keys are not loaded, are kept as given.
std::string RegKeyWrittenBy(const std::string& path);

// For a path under HKEY_USERS\<sid> (or the default profile's name there,
// core/user_accounts.h): the account when its keys are not loaded now ("" when
// they are, or the path names no account).
std::string RegAccountNotLoaded(const std::string& path);
