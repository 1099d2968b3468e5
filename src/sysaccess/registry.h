#pragma once
// Registry access by full RegistryPath strings ("HKEY_LOCAL_MACHINE\SOFTWARE\...").
// Keys are opened as themselves: a registry link named last is opened as the
// link (REG_OPTION_OPEN_LINK) and never followed, in reads, walks and removals
// alike; a key to be changed must be the key the path names, as the system
// reports its name (only the system's own links, CurrentControlSet and the
// like, may lie on the way), and no link. A removal removes a link inside the
// tree as the link itself.
// Every call opens and closes its own key; on 64-bit Windows every call works in
// the 64-bit view; reads, existence tests and listings ask for read access
// only, writes for full access. Nothing throws: reads give empty / 0 on any
// failure. Texts are UTF-8 here and UTF-16 in the registry. A call that
// changes the registry hands back its outcome with the registry's error code,
// or NotRecorded when the journal refused the change (call_result.h).
#include <cstdint>
#include <string>
#include <vector>

#include "core/registry_path.h"
#include "sysaccess/call_result.h"

// Reads keep the key they last opened for the next read of the same key, per
// thread; a thread the program starts releases its key when its work ends.
void ReleaseThreadReadKey();

constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

// What a read takes at the most. A value of a key a user's program can write
// may be hundreds of megabytes; a command line, a path or a setting needs a
// few kilobytes. Typed reads (the scans' texts, numbers and bytes) take up to
// kTypedValueLimit and fail beyond it; exact copies of any type (what the
// journal keeps: in its record up to 1 MB, beyond that as a kept file) take
// up to kExactValueLimit and are Unreadable beyond it, so a change that would
// need a larger copy is not recorded, and not made.
constexpr std::uint32_t kTypedValueLimit = 256u * 1024u;
constexpr std::uint32_t kExactValueLimit = 64u * 1024u * 1024u;
// Whether the value is there and larger than a typed read takes.
bool RegValueTooLarge(const std::string& path, const std::string& valueName);

// Typed core. Byte strings hold the stored bytes exactly (UTF-16LE with the
// terminating NUL for string values).
bool RegReadTypedString(const std::string& path, const std::string& valueName,
                        std::uint32_t expectedType, std::string& bytes);
CallResult RegWriteTypedString(const std::string& path, const std::string& valueName,
                               std::uint32_t type, const std::string& bytes);
bool RegReadTypedBuffer(const std::string& path, const std::string& valueName,
                        std::uint32_t expectedType, std::vector<std::uint8_t>& buffer);
CallResult RegWriteTypedBuffer(const std::string& path, const std::string& valueName,
                               std::uint32_t type, const void* data, std::uint32_t byteCount);

void RegReadString(const std::string& path, const std::string& valueName, std::string& text);
CallResult RegWriteString(const std::string& path, const std::string& valueName,
                          const std::string& text);
void RegReadExpandString(const std::string& path, const std::string& valueName, std::string& text);
CallResult RegWriteExpandString(const std::string& path, const std::string& valueName,
                                const std::string& text);
std::uint32_t RegReadDword(const std::string& path, const std::string& valueName);
CallResult RegWriteDword(const std::string& path, const std::string& valueName,
                         std::uint32_t number);
bool RegReadBinary(const std::string& path, const std::string& valueName, std::string& bytes);
CallResult RegWriteBinary(const std::string& path, const std::string& valueName,
                          const std::string& bytes);
void RegReadBinaryHex(const std::string& path, const std::string& valueName, std::string& hexText);
CallResult RegWriteBinaryHex(const std::string& path, const std::string& valueName,
                             const std::string& hexText);
// Writes a REG_DWORD into a key that already exists, asking only for the
// right to set values (in the 64-bit view on 64-bit Windows). Nothing is
// created: a missing key fails as not found (CallResult::NotFound); a key or
// value the registry will not let this program change fails with its code.
CallResult RegWriteDwordInExistingKey(const std::string& path, const std::string& valueName,
                                      std::uint32_t number);
// Done only when the key opened and the value was deleted (an absent value
// fails as not found).
CallResult RegRemoveValue(const std::string& path, const std::string& valueName);
// True unless the key is not found: a key that refuses this program's access
// still exists.
bool RegKeyExists(const std::string& path);
// True only when the system answers "not found": the test for a removal that
// must have happened. A key that cannot be read is not absent.
bool RegKeyAbsent(const std::string& path);
// Any type; an empty name tests the key's default value. False also when the
// key cannot be read.
bool RegValueExists(const std::string& path, const std::string& valueName);
// True only when the key or the value is not found.
bool RegValueAbsent(const std::string& path, const std::string& valueName);
// Removes the key and its whole subtree. Fails when the key cannot be opened
// (absent: not found), is a root key, or any part of the tree survives.
CallResult RegRemoveKey(const std::string& path);
// Whether a value is there, and if so its type and bytes exactly (any type).
// Unreadable: the key or value refuses to be read, so nothing is known.
enum class RegFound { Found, Absent, Unreadable };
RegFound RegReadValueAnyType(const std::string& path, const std::string& valueName,
                             std::uint32_t& type, std::string& bytes);
// Whether the key, or the deepest key on its way that is there, is not the
// key its path names: a registry link (named last, or on the way, or leading
// nowhere) that is not one of the system's own. Every change of this layer
// refuses such a key (kRegistryLinkRefused); undo takes it as changed since.
bool RegKeyLeadsElsewhere(const std::string& path);
// Creates the key, and any missing key above it; done when it exists afterwards.
CallResult RegCreateKeyPath(const std::string& path);
// Names of the subkeys (subkeys = true) or values, exactly as stored: a name
// holding a surrogate without its partner comes as its exact form (core/utf.h),
// which every function here takes back as the same name; show it through
// DisplayText. False, with names untouched, when the key cannot be read or
// the listing fails part way.
bool RegListNames(const std::string& path, std::vector<std::string>& names, bool subkeys);

// A settings file loaded under a temporary name (sysaccess/user_hives.h):
// while routed, every path at or below accountKey ("HKEY_USERS\<SID>") is
// opened at loadedKey instead, so the account's keys are reached, and
// recorded, under the account's own name. Ending the route lets go of this
// thread's kept read key, which may be inside the file.
void RegRouteAccount(const std::string& accountKey, const std::string& loadedKey);
void RegEndAccountRoute(const std::string& accountKey);
