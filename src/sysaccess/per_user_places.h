#pragma once
// The places that belong to the account this program runs as, as the system
// names them, and the check that keeps this elevated program's file changes
// there: a folder that the user's own settings name is touched only inside
// the user's profile folder, with no reparse point below the profile.
#include <memory>
#include <string>
#include <vector>

#include "core/per_user_place.h"

// The account's SID in text form ("S-1-5-21-..."), from the process token; ""
// on failure.
std::string OwnAccountSid();
// The account's name as the system gives it ("PC\admin"); "" on failure.
std::string OwnAccountName();

// The account's profile folder as the system records it: the ProfileList
// entry of the token's SID (ProfileImagePath, its variables expanded with the
// machine's values), or, where that entry is missing, the profiles folder of
// ProfileList followed by the account's name. Never the environment
// (USERPROFILE is the user's to set). "" when the system names none.
std::string OwnProfileFolder();

// A folder the machine's profile list names: the value of its entry (a SID;
// "" for the list's own values: "ProfilesDirectory", "Default"), variables
// expanded with the machine's values, no trailing separator; "" when absent
// or a name stays unexpanded.
std::string ProfileListFolder(const std::string& entry, const std::string& valueName);
// A value of the profile list itself as stored ("DefaultUserProfile"); "" when absent.
std::string ProfileListText(const std::string& valueName);
// The profile list's entries (SIDs and whatever else it holds); false when unreadable.
bool ProfileListEntries(std::vector<std::string>& entries);

// Judges a per-user folder and, when it is trusted, keeps every folder from
// below the profile down to it open without delete sharing until destroyed:
// while held, none of them can be renamed, removed or swapped for a link, so
// the check still holds when the files inside are changed.
class HeldPerUserFolder {
 public:
  // profile "" asks the system (OwnProfileFolder).
  explicit HeldPerUserFolder(const std::string& folder, const std::string& profile = "");
  ~HeldPerUserFolder();
  HeldPerUserFolder(const HeldPerUserFolder&) = delete;
  HeldPerUserFolder& operator=(const HeldPerUserFolder&) = delete;

  PlaceVerdict verdict() const { return verdict_; }
  bool trusted() const { return verdict_ == PlaceVerdict::Trusted; }

 private:
  PlaceVerdict verdict_ = PlaceVerdict::Unreadable;
  std::vector<void*> handles_;
};

// What one folder is, asked without following a reparse point. When held is
// given and the folder is a plain one, its handle (opened without delete
// sharing) is handed over there instead of being closed.
FolderKind ExamineFolder(const std::string& path, void** held = nullptr);
// Closes a handle ExamineFolder handed over.
void ReleaseFolder(void* handle);
