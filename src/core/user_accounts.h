#pragma once
// The local accounts whose own settings a command reaches beside its own
// (apply, check and undo --all-users), as the machine's profile list names
// them: what an account is called in HKEY_USERS, where its settings file
// lies, and a per-user path led into its keys. Platform-free, so every rule
// is tested on the host; the system is asked through sysaccess/user_hives.h.
#include <string>

// The default profile, which new accounts copy: it has no SID, so its keys
// are named so in HKEY_USERS (and in the journal) while Tavik loads them.
constexpr char kDefaultProfileAccount[] = "DefaultProfile";

// One account whose settings a command reaches.
struct UserAccount {
  std::string account;  // its SID ("S-1-5-21-..."), or kDefaultProfileAccount
  std::string folder;   // its profile folder, as the profile list names it (expanded)
};

// A local or domain user's SID: "S-1-5-21-" and then numbers between
// dashes, of a sane length. The service accounts (S-1-5-18, -19, -20) and
// anything else a profile list may hold are not users.
bool IsUserAccountSid(const std::string& text);

// Whether name is what an account is called in HKEY_USERS here: a user's SID
// or the default profile.
bool IsReachableAccountName(const std::string& name);

// "HKEY_USERS\<account>".
std::string AccountKey(const std::string& account);

// A path under HKEY_CURRENT_USER led to the same place in the account's keys
// ("HKEY_CURRENT_USER\X" -> "HKEY_USERS\<account>\X", the root name in any
// letter case); every other path as given.
std::string PathInAccount(const std::string& path, const std::string& account);

// The default profile's folder: the profile list's "Default" value (Vista
// and later, a full path) or, on XP, its "DefaultUserProfile" value (a name
// inside the profiles folder, "Default User"). "" when neither names one or
// the XP name is not one plain folder name.
std::string DefaultProfileFolder(const std::string& profilesFolder, const std::string& defaultValue,
                                 const std::string& defaultUserProfileValue);

// How the account is named to people: "S-1-5-21-... (C:\Users\bob)", or the
// default profile's words.
std::string AccountLabel(const UserAccount& account);

// The name a settings file is loaded under while Tavik reaches it: never
// the account's own name, which Windows uses when the user signs in.
std::string TemporaryHiveName(const std::string& account);

// Why a settings file could not be loaded, from the system's code: in use
// (by another process: its user is signed in elsewhere, or a program holds
// it), damaged, missing, or the code.
std::string HiveLoadProblem(unsigned long code);
