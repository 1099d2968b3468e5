#pragma once
// A registry key's whole tree read into plain data, and written back exactly.
#include <string>

#include "core/reg_key_content.h"
#include "sysaccess/registry.h"

// Absent: there is no such key. Unreadable: some part of the tree refuses to
// be read (or a name cannot be carried as UTF-8), so the copy would be partial.
RegFound RegReadKeyContent(const std::string& path, RegKeyContent& content);

// Makes the key hold exactly content: creates it and its subkeys, writes every
// value with its type and bytes, and removes values and subkeys not in it.
// Done when every step succeeded; otherwise the first step's failure.
CallResult RegWriteKeyContent(const std::string& path, const RegKeyContent& content);
