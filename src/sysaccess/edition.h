#pragma once
// The running Windows edition and bitness.
#include <string>

#include "core/edition_classify.h"

// Sets editionName to the running system's OsEditionName, or "" when unsupported.
void GetOsEditionName(std::string& editionName);
// True on 64-bit Windows (also for this 32-bit program running under WOW64).
bool Is64BitWindows();
// The facts the catalogue code decides by, read from the running system.
SystemFacts DetectSystemFacts();
// The version facts as the system reports them (GetVersionExA, SM_SERVERR2,
// the registry's CurrentVersion). False when the version query fails.
bool ReadOsVersionFacts(OsVersionFacts& facts);
