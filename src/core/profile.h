#pragma once
// A profile: the state chosen for one machine, saved as a small versioned
// JSON document so that other machines of the same edition family can be
// brought to it and checked against it (docs/profile.md). Pure: the console
// reads the machine and applies; this only reads and writes the document.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/edition_classify.h"

constexpr int kProfileSchema = 1;

// A start-up entry to remove, named exactly as the scan lists it.
struct StartupRemoval {
  std::string name;    // the entry's name, task name or module's display name
  std::string source;  // where it was found: its Run key, Startup folder, ...
};

struct Profile {
  EditionFamily family = EditionFamily::Unsupported;
  std::string savedOn;  // the edition it was saved on ("Windows7"); for people only
  // Registry items by id: true optimised, false left at (or put back to) the default.
  std::vector<std::pair<std::string, bool>> registry;
  // Catalogue services by key name, with the Start value chosen (2, 3 or 4).
  std::vector<std::pair<std::string, std::uint32_t>> services;
  std::string servicePlan;  // "" or a plan key (jia, qiye, jixian, cg, defaults)
  std::vector<StartupRemoval> removeStartup;
};

// The ids a profile may name for the family being read: registry items by
// their id (spelt exactly); services by key name (in any letter case): the
// services page's catalogue and every service the family's plans set. The
// caller knows the catalogues.
struct ProfileKnownIds {
  std::set<std::string> registryItems;
  std::set<std::string> services;
};

// "xp" or "vista"; "" for an unsupported family.
const char* ProfileFamilyWord(EditionFamily family);

// Reads a profile for a machine of runningFamily from the file's bytes:
// UTF-8 with or without a byte-order mark, or UTF-16 with one. Refuses
// (false, and a problem of the form "line N: field: what is wrong") another
// encoding, a document that is not JSON, a name given twice, a string that
// is not UTF-8 or holds U+0000, an unknown field, an id not in known, a
// value of the wrong type (a number that is not a whole number in range
// included; 4.0 is 4), an unknown schema and a profile of the other family.
bool ParseProfile(const std::string& text, EditionFamily runningFamily,
                  const ProfileKnownIds& known, Profile& profile, std::string& problem);

// The document: fields in a fixed order, one item per line, entries in the
// order given, so that two saves of the same state are the same file.
std::string WriteProfile(const Profile& profile);
