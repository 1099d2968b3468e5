#pragma once
// Which digests the page shows: one switch per algorithm,
// HKEY_CURRENT_USER\Software\HashTab\Algorithms\<name>, value Enabled (REG_DWORD 1).
#include <vector>

#include "hashtab/hash_engine.h"

// The switched-on algorithms in the page's order; MD5 and SHA-1 when no switch is on.
std::vector<HashAlgorithm> EnabledHashAlgorithms();
