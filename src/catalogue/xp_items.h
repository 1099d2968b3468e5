#pragma once
// The 48 items that only the XP-family catalogue shows, each one block with its
// texts, test and action lists, in the order of that catalogue's first list.
#include <vector>

#include "catalogue/tweak_catalogue.h"

std::vector<TweakItem> XpOwnItems();

// Where the old-style input-language indicator goes, under %windir%.
constexpr char kIndicatorProgramSuffix[] = "\\system32\\internat.exe";
constexpr char kIndicatorLibrarySuffix[] = "\\system32\\indicdll.dll";
constexpr char kLanguageBarProgramSuffix[] = "\\system32\\ctfmon.exe";
