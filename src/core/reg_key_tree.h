#pragma once
// Key trees worked on in memory: what a command's writes make of a key it
// creates (the journal's model of a tree being written), and what undo's
// put-backs leave of a place (a dry run's view). Names are compared as the
// registry compares them for ASCII: letter case ignored.
#include <string>
#include <vector>

#include "core/reg_key_content.h"

// The names from top down to key, which is top or lies below it:
// "T\A\B" below "T" gives {"A", "B"}, top itself {}.
std::vector<std::string> KeyNamesBelow(const std::string& key, const std::string& top);

// The key at names below content; nullptr when it is not there.
const RegKeyContent* SubkeyAt(const RegKeyContent& content, const std::vector<std::string>& names);
// The key at names below content, each missing key on the way made empty.
RegKeyContent& MadeSubkey(RegKeyContent& content, const std::vector<std::string>& names);
// Removes the key at names (not empty) below content, with its tree, if it is there.
void RemoveSubkey(RegKeyContent& content, const std::vector<std::string>& names);

// Writes a value of key (added when missing); value nullptr removes it.
void SetKeyValue(RegKeyContent& key, const std::string& name, const RegValueData* value);

// The value or subkey of key named name; nullptr when key is nullptr or has none.
const RegValueData* ValueNamed(const RegKeyContent* key, const std::string& name);
const RegKeyContent* SubkeyNamed(const RegKeyContent* key, const std::string& name);

// Whether now is a state that a command taking a key from before to intended
// (nullptr: absent) can leave when it is stopped part way: every value now
// holds is as before or as intended (same type and bytes), and every subkey
// is in one of them and lies between them too, letter case of names ignored.
// What either holds may be missing (not written yet, or removed already);
// nothing else may be there: a value of another name, or other data, is
// someone else's change.
bool KeyLiesBetween(const RegKeyContent& now, const RegKeyContent* before,
                    const RegKeyContent* intended);
