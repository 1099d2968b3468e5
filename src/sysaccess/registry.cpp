#include "sysaccess/registry.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/registry_key_name.h"
#include "core/utf.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/edition.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/win_text.h"

namespace {

// On 64-bit Windows every operation works in the native view (KEY_WOW64_64KEY),
// so this 32-bit program sees the keys the system itself uses. Reads ask for
// read access only: many system keys grant an administrator nothing more, and
// asking for more would make them look absent. Writes keep full access there.
constexpr REGSAM kAllAccess = 0xF003F;     // KEY_ALL_ACCESS
constexpr REGSAM kRead = 0x20019;          // KEY_READ
constexpr REGSAM kQueryValue = 0x0001;     // KEY_QUERY_VALUE: a link is told by its value
constexpr REGSAM kSetValue = 0x0002;       // KEY_SET_VALUE
constexpr REGSAM kCreateSubKey = 0x0004;   // KEY_CREATE_SUB_KEY
constexpr REGSAM kEnumerate = 0x0008;      // KEY_ENUMERATE_SUB_KEYS
constexpr REGSAM kDelete = 0x10000;        // DELETE
constexpr REGSAM kWrite = 0x20006 | kQueryValue;                 // KEY_WRITE
constexpr REGSAM kRemoveTree = 0x2000E | kQueryValue | kDelete;  // KEY_WRITE, enumerate, delete
constexpr REGSAM kWow64_64Key = 0x0100;
constexpr DWORD kOpenLink = 0x0008;        // REG_OPTION_OPEN_LINK

enum class Access { Read, Write, RemoveValue, RemoveTree, SetValueOnly };

// Accounts whose settings file is loaded under a temporary name: each path
// under HKEY_USERS\<account> is opened there, so callers and the journal name
// the account's keys by the account alone.
struct AccountRoutes {
  std::mutex lock;
  std::vector<std::pair<std::string, std::string>> routes;  // account key, loaded key
  std::atomic<bool> any{false};
};

AccountRoutes& Routes() {
  static AccountRoutes routes;
  return routes;
}

std::string Routed(const std::string& path) {
  AccountRoutes& table = Routes();
  if (!table.any.load()) return path;
  std::lock_guard<std::mutex> guard(table.lock);
  for (const auto& route : table.routes)
    if (RegPathIsAtOrBelow(path, route.first)) return route.second + path.substr(route.first.size());
  return path;
}

REGSAM ViewFlag() { return Is64BitWindows() ? kWow64_64Key : 0; }

REGSAM AccessMask(Access access) {
  if (access == Access::SetValueOnly) return kSetValue | kQueryValue | ViewFlag();
  if (Is64BitWindows()) return (access == Access::Read ? kRead : kAllAccess) | kWow64_64Key;
  switch (access) {
    case Access::Read: return kRead;
    case Access::Write: return kWrite;
    case Access::RemoveValue: return kWrite;
    case Access::RemoveTree: return kRemoveTree;
    case Access::SetValueOnly: break;
  }
  return kRead;
}

// The registry functions return their error code; it goes back with the outcome.
CallResult Result(LONG rc) {
  return rc == ERROR_SUCCESS ? CallResult::Done() : CallResult::Failed(static_cast<DWORD>(rc));
}

bool IsNotFound(LONG rc) { return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND; }

HKEY RootHandle(RootHandleValue value) {
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(value)));
}

// ntdll's key calls: the key's full name, and removing the key a handle
// holds (a link opened as itself is removed as the link, never its target).
using NtQueryKeyFn = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);
using RtlNtStatusToDosErrorFn = ULONG(WINAPI*)(LONG);

template <class Fn>
Fn NtdllFunction(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

// The key's name as the system keeps it ("\REGISTRY\MACHINE\SOFTWARE\X");
// "" when it cannot be asked.
std::string KernelName(HKEY key) {
  static const auto query = NtdllFunction<NtQueryKeyFn>("NtQueryKey");
  if (query == nullptr) return std::string();
  constexpr int kKeyNameInformation = 3;
  std::vector<unsigned char> buffer(1024);
  for (int attempt = 0; attempt < 4; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(key, kKeyNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      ULONG length = 0;
      std::memcpy(&length, buffer.data(), sizeof length);
      if (length > buffer.size() - sizeof length) return std::string();
      std::wstring name(length / sizeof(wchar_t), L'\0');
      if (!name.empty()) std::memcpy(&name[0], buffer.data() + sizeof length, name.size() * sizeof(wchar_t));
      return NarrowExact(name);
    }
    // STATUS_BUFFER_OVERFLOW, STATUS_BUFFER_TOO_SMALL: a longer name than asked for
    if (status != static_cast<LONG>(0x80000005) && status != static_cast<LONG>(0xC0000023)) return std::string();
    buffer.resize(needed > buffer.size() ? needed : buffer.size() * 2);
  }
  return std::string();
}

// Removes the key the handle holds (it must have been opened with DELETE).
LONG DeleteHeldKey(HKEY key) {
  static const auto remove = NtdllFunction<NtDeleteKeyFn>("NtDeleteKey");
  static const auto toError = NtdllFunction<RtlNtStatusToDosErrorFn>("RtlNtStatusToDosError");
  if (remove == nullptr || toError == nullptr) return ERROR_CALL_NOT_IMPLEMENTED;
  const LONG status = remove(key);
  return status == 0 ? ERROR_SUCCESS : static_cast<LONG>(toError(status));
}

// A link is a key whose SymbolicLinkValue says where it leads.
bool IsLinkKey(HKEY key) {
  DWORD type = 0;
  return RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
         type == REG_LINK;
}

const std::string& ProcessAccountSid() {
  static const std::string sid = OwnAccountSid();
  return sid;
}

// A key opened to be changed must be the key path names, in the hive it
// names: a registry link that the user's account made among its own keys would
// otherwise lead this elevated program's writes into HKEY_LOCAL_MACHINE.
LONG CheckNamedKey(HKEY key, const std::string& path) {
  if (!RegKernelNameIsPath(KernelName(key), path, ProcessAccountSid())) return kRegistryLinkRefused;
  return ERROR_SUCCESS;
}

std::string PathBelow(const std::string& rootName, const std::vector<std::string>& names, std::size_t count) {
  std::string path = rootName;
  for (std::size_t i = 0; i < count; ++i) path += "\\" + names[i];
  return path;
}

// Makes the missing keys of path one by one, below the deepest key that is
// there. That key is opened as the system leads to it and must be the one
// its path names (the system's own links, CurrentControlSet and the like, lead
// to the named key; a link of anyone else's, or one that leads nowhere, does
// not); each key below it is made as a key of its own, never through a link.
LONG CreateBelowDeepestKey(const std::string& path, RootHandleValue root, const std::string& sub,
                           REGSAM mask, HKEY& made) {
  const std::vector<std::string> names = RegPathNames(sub);
  const std::string rootName = path.substr(0, path.find('\\'));
  if (names.empty()) return ERROR_BAD_PATHNAME;
  std::size_t there = names.size() - 1;  // the key itself was not found
  HKEY parent = nullptr;
  while (there > 0) {
    const std::wstring above = Wide(PathBelow("", names, there).substr(1));
    HKEY probe = nullptr;
    const LONG rc = RegOpenKeyExW(RootHandle(root), above.c_str(), kOpenLink, ViewFlag(), &probe);
    if (rc == ERROR_SUCCESS) {
      RegCloseKey(probe);
      const LONG followed = RegOpenKeyExW(RootHandle(root), above.c_str(), 0,
                                           kCreateSubKey | kQueryValue | ViewFlag(), &parent);
      if (IsNotFound(followed)) return kRegistryLinkRefused;  // a link that leads nowhere
      if (followed != ERROR_SUCCESS) return followed;
      const LONG named = CheckNamedKey(parent, PathBelow(rootName, names, there));
      if (named != ERROR_SUCCESS) {
        RegCloseKey(parent);
        return named;
      }
      break;
    }
    if (!IsNotFound(rc)) return rc;
    --there;
  }
  HKEY at = parent != nullptr ? parent : RootHandle(root);
  for (std::size_t i = there; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    HKEY next = nullptr;
    const LONG rc = RegCreateKeyExW(at, Wide(names[i]).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    last ? mask : (kCreateSubKey | kQueryValue | ViewFlag()), nullptr, &next, nullptr);
    if (at != RootHandle(root)) RegCloseKey(at);
    if (rc != ERROR_SUCCESS) return rc;
    at = next;
  }
  if (at == RootHandle(root)) return ERROR_BAD_PATHNAME;  // a root names no key to make
  made = at;
  return ERROR_SUCCESS;
}

// Every key is opened here. A link named last is opened as itself
// (REG_OPTION_OPEN_LINK), never as the key it leads to. A key opened to be
// changed must be the key the path names (CheckNamedKey) and, unless it is to
// be removed, no link; create makes missing keys only below such a key.
class OpenKey {
 public:
  OpenKey(const std::string& givenPath, Access access, bool create) {
    const std::string path = Routed(givenPath);
    RootHandleValue root = 0;
    std::string sub;
    if (!RegSplitPath(path, root, sub)) {
      error_ = ERROR_BAD_PATHNAME;
      underRoot_ = false;
      return;
    }
    const REGSAM mask = AccessMask(access);
    LONG rc = RegOpenKeyExW(RootHandle(root), Wide(sub).c_str(), kOpenLink, mask, &key_);
    if (rc != ERROR_SUCCESS) key_ = nullptr;
    if (create && IsNotFound(rc) && !sub.empty()) rc = CreateBelowDeepestKey(path, root, sub, mask, key_);
    if (rc == ERROR_SUCCESS && access != Access::Read && !sub.empty()) {
      rc = CheckNamedKey(key_, path);
      if (rc == ERROR_SUCCESS && access != Access::RemoveTree && IsLinkKey(key_)) rc = kRegistryLinkRefused;
    }
    if (rc != ERROR_SUCCESS && key_ != nullptr) {
      RegCloseKey(key_);
      key_ = nullptr;
    }
    error_ = rc;
  }
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  explicit operator bool() const { return key_ != nullptr; }
  HKEY get() const { return key_; }
  // The system's answer to the open: ERROR_SUCCESS, or why it failed.
  LONG error() const { return error_; }
  // A path under no root never reached the system: it gave no code.
  CallResult result() const { return underRoot_ ? Result(error_) : CallResult::Failed(0); }

 private:
  HKEY key_ = nullptr;
  LONG error_ = ERROR_SUCCESS;
  bool underRoot_ = true;
};

// The key the last read opened, kept open for the reads after it: a scan reads
// several values of one key in a row, and every open and close is a round trip
// to the registry. Kept per thread. A handle whose key has been removed since
// (by anyone) answers ERROR_KEY_DELETED; the read then opens the key afresh,
// so a kept handle never stands for a key that is gone.
struct KeptReadKey {
  std::string path;
  std::unique_ptr<OpenKey> key;
};

// The system's own thread-local slot, not C++ thread_local: with this
// toolchain, a thread that used thread_local data and ended left the
// runtime's exit waiting for a lock forever. The program's threads release
// their key when their work ends (ReleaseThreadReadKey).
DWORD KeptReadKeySlot() {
  static const DWORD slot = TlsAlloc();
  return slot;
}

KeptReadKey* ThreadKeptReadKey() {
  const DWORD slot = KeptReadKeySlot();
  if (slot == TLS_OUT_OF_INDEXES) return nullptr;
  auto* kept = static_cast<KeptReadKey*>(TlsGetValue(slot));
  if (kept == nullptr) {
    kept = new KeptReadKey;
    if (!TlsSetValue(slot, kept)) {
      delete kept;
      return nullptr;
    }
  }
  return kept;
}

// Runs query (LONG(HKEY)) on path opened for reading and returns its answer,
// or the open's error when the key cannot be opened.
template <class Query>
LONG OnReadKey(const std::string& givenPath, Query query) {
  const std::string path = Routed(givenPath);
  KeptReadKey* thread = ThreadKeptReadKey();
  if (thread == nullptr) {
    const OpenKey key(path, Access::Read, false);
    if (!key) return key.error() == ERROR_SUCCESS ? ERROR_BAD_PATHNAME : key.error();
    return query(key.get());
  }
  KeptReadKey& kept = *thread;
  if (kept.key && kept.path == path) {
    const LONG rc = query(kept.key->get());
    if (rc != ERROR_KEY_DELETED) return rc;
  }
  kept.key.reset();
  auto fresh = std::make_unique<OpenKey>(path, Access::Read, false);
  if (!*fresh) return fresh->error() == ERROR_SUCCESS ? ERROR_BAD_PATHNAME : fresh->error();
  const LONG rc = query(fresh->get());
  kept.path = path;
  kept.key = std::move(fresh);
  return rc;
}

// Reads a value with its type: one query into a small buffer, a second only
// for a value too large for it (again if it grew meanwhile). A value larger
// than limit is not read at all (ERROR_FILE_TOO_LARGE): a user's program can
// store hundreds of megabytes in a value of its own keys.
LONG QueryAny(HKEY key, const std::wstring& name, DWORD& type, std::string& bytes, DWORD limit) {
  char small[512];
  DWORD size = sizeof small;
  LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(small),
                             &size);
  if (rc == ERROR_SUCCESS) bytes.assign(small, size);
  for (int attempt = 0; rc == ERROR_MORE_DATA && attempt < 4; ++attempt) {
    if (size > limit) return ERROR_FILE_TOO_LARGE;
    std::string data(size, '\0');
    DWORD read = size;
    rc = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                          size ? reinterpret_cast<BYTE*>(&data[0]) : nullptr, &read);
    if (rc == ERROR_SUCCESS) {
      data.resize(read < size ? read : size);
      bytes.swap(data);
    } else if (rc == ERROR_MORE_DATA) {
      size = read;
    }
  }
  return rc;
}

// The same for a value that must be of the expected type.
LONG QueryTyped(HKEY key, const std::wstring& name, std::uint32_t expectedType,
                std::string& bytes) {
  DWORD type = 0;
  const LONG rc = QueryAny(key, name, type, bytes, kTypedValueLimit);
  if (rc == ERROR_SUCCESS && type != expectedType) return ERROR_INVALID_DATA;
  return rc;
}

bool ReadRaw(const std::string& path, const std::string& valueName, std::uint32_t expectedType,
             std::string& bytes) {
  bytes.clear();
  const std::wstring name = Wide(valueName);
  std::string read;
  if (OnReadKey(path, [&](HKEY key) { return QueryTyped(key, name, expectedType, read); }) !=
      ERROR_SUCCESS)
    return false;
  bytes.swap(read);
  return true;
}

CallResult WriteRaw(const std::string& path, const std::string& valueName, std::uint32_t type,
                    const void* data, std::uint32_t byteCount) {
  const IntendedState intended =
      ChangesAreWatched()
          ? IntendedState::ValueOf(type, std::string(static_cast<const char*>(data), byteCount))
          : IntendedState();
  if (!NoteValueChange(path, valueName, intended)) return CallResult::NotRecorded();
  OpenKey key(path, Access::Write, true);
  if (!key) return key.result();
  const std::wstring name = Wide(valueName);
  return Result(
      RegSetValueExW(key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), byteCount));
}

// A stored string value (UTF-16LE bytes) as UTF-8 text, first line only.
std::string BytesToText(const std::string& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  if (!text.empty()) std::memcpy(&text[0], bytes.data(), text.size() * 2);
  return Utf16ToUtf8(RegCleanText(text));
}

CallResult WriteText(const std::string& path, const std::string& valueName, std::uint32_t type,
                     const std::string& text) {
  const std::wstring wide = Wide(text);
  const std::u16string stored = RegTerminateText(std::u16string(wide.begin(), wide.end()));
  return WriteRaw(path, valueName, type, stored.data(),
                  static_cast<std::uint32_t>(stored.size() * sizeof(char16_t)));
}

// Longest subkey or value name the key reports, plus room for the NUL.
DWORD NameBufferLength(HKEY key, bool subkeys) {
  DWORD maxSubkey = 0, maxValueName = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &maxSubkey, nullptr, nullptr,
                       &maxValueName, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return 1024;
  }
  const DWORD longest = subkeys ? maxSubkey : maxValueName;
  return (longest < 1024 ? 1024 : longest) + 1;
}

// The name at index; capacity (from NameBufferLength) grows when the key has
// gained a longer name since it was asked.
LONG EnumName(HKEY key, DWORD index, bool subkeys, DWORD& capacity, std::wstring& name) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::wstring buffer(capacity, L'\0');
    DWORD length = capacity;
    const LONG rc = subkeys ? RegEnumKeyExW(key, index, &buffer[0], &length, nullptr, nullptr,
                                            nullptr, nullptr)
                            : RegEnumValueW(key, index, &buffer[0], &length, nullptr, nullptr,
                                            nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) {  // the key changed since we asked for its sizes
      capacity *= 2;
      continue;
    }
    if (rc == ERROR_SUCCESS) name.assign(buffer.c_str(), length);
    return rc;
  }
  return ERROR_MORE_DATA;
}

// Registry keys nest at most 512 levels deep.
constexpr int kMaxKeyDepth = 600;

// Removes what the held key holds, then the key. Each subkey is opened below
// the handle of its parent and as itself: a link inside the tree is removed as
// the link, never followed, and renaming a key on the way during the walk
// leads it nowhere else.
LONG RemoveHeldTree(HKEY key, int depth) {
  if (depth > kMaxKeyDepth) return ERROR_BAD_PATHNAME;
  // Always take the subkey at index 0: removing it shifts the others down.
  DWORD capacity = NameBufferLength(key, true);
  for (;;) {
    std::wstring child;
    const LONG rc = EnumName(key, 0, true, capacity, child);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return rc;
    HKEY sub = nullptr;
    const LONG opened = RegOpenKeyExW(key, child.c_str(), kOpenLink,
                                       kDelete | kEnumerate | kQueryValue | ViewFlag(), &sub);
    if (opened != ERROR_SUCCESS) return opened;
    const LONG removed = RemoveHeldTree(sub, depth + 1);
    RegCloseKey(sub);
    if (removed != ERROR_SUCCESS) return removed;
  }
  return DeleteHeldKey(key);
}

}  // namespace

void ReleaseThreadReadKey() {
  const DWORD slot = KeptReadKeySlot();
  if (slot == TLS_OUT_OF_INDEXES) return;
  delete static_cast<KeptReadKey*>(TlsGetValue(slot));
  TlsSetValue(slot, nullptr);
}


bool RegReadTypedString(const std::string& path, const std::string& valueName,
                        std::uint32_t expectedType, std::string& bytes) {
  return ReadRaw(path, valueName, expectedType, bytes);
}

CallResult RegWriteTypedString(const std::string& path, const std::string& valueName,
                               std::uint32_t type, const std::string& bytes) {
  return WriteRaw(path, valueName, type, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

bool RegReadTypedBuffer(const std::string& path, const std::string& valueName,
                        std::uint32_t expectedType, std::vector<std::uint8_t>& buffer) {
  std::string bytes;
  const bool ok = ReadRaw(path, valueName, expectedType, bytes);
  buffer.assign(bytes.begin(), bytes.end());
  return ok;
}

CallResult RegWriteTypedBuffer(const std::string& path, const std::string& valueName,
                               std::uint32_t type, const void* data, std::uint32_t byteCount) {
  return WriteRaw(path, valueName, type, data, byteCount);
}

void RegReadString(const std::string& path, const std::string& valueName, std::string& text) {
  std::string bytes;
  text = ReadRaw(path, valueName, kRegSz, bytes) ? BytesToText(bytes) : std::string();
}

CallResult RegWriteString(const std::string& path, const std::string& valueName,
                          const std::string& text) {
  return WriteText(path, valueName, kRegSz, text);
}

void RegReadExpandString(const std::string& path, const std::string& valueName, std::string& text) {
  std::string bytes;
  text = ReadRaw(path, valueName, kRegExpandSz, bytes) ? BytesToText(bytes) : std::string();
}

CallResult RegWriteExpandString(const std::string& path, const std::string& valueName,
                                const std::string& text) {
  return WriteText(path, valueName, kRegExpandSz, text);
}

std::uint32_t RegReadDword(const std::string& path, const std::string& valueName) {
  std::string bytes;
  if (!ReadRaw(path, valueName, kRegDword, bytes)) return 0;
  // A malformed REG_DWORD may hold fewer than four bytes: use what is there.
  std::uint32_t number = 0;
  std::memcpy(&number, bytes.data(), bytes.size() < 4 ? bytes.size() : 4);
  return number;
}

CallResult RegWriteDword(const std::string& path, const std::string& valueName,
                         std::uint32_t number) {
  return WriteRaw(path, valueName, kRegDword, &number, 4);
}

CallResult RegWriteDwordInExistingKey(const std::string& path, const std::string& valueName,
                                      std::uint32_t number) {
  // A path under no root names no key there could be.
  RootHandleValue root = 0;
  std::string sub;
  if (!RegSplitPath(path, root, sub)) return CallResult::Failed(ERROR_PATH_NOT_FOUND);
  OpenKey key(path, Access::SetValueOnly, false);
  if (!key) return key.result();
  const std::string bytes(reinterpret_cast<const char*>(&number), sizeof number);
  if (!NoteValueChange(path, valueName, IntendedState::ValueOf(REG_DWORD, bytes)))
    return CallResult::NotRecorded();
  return Result(RegSetValueExW(key.get(), Wide(valueName).c_str(), 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&number), sizeof(number)));
}

bool RegReadBinary(const std::string& path, const std::string& valueName, std::string& bytes) {
  return ReadRaw(path, valueName, kRegBinary, bytes);
}

CallResult RegWriteBinary(const std::string& path, const std::string& valueName,
                          const std::string& bytes) {
  return WriteRaw(path, valueName, kRegBinary, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void RegReadBinaryHex(const std::string& path, const std::string& valueName, std::string& hexText) {
  std::string bytes;
  hexText = ReadRaw(path, valueName, kRegBinary, bytes) ? BinToHexText(bytes) : std::string();
}

CallResult RegWriteBinaryHex(const std::string& path, const std::string& valueName,
                             const std::string& hexText) {
  return RegWriteBinary(path, valueName, HexTextToBin(hexText));
}

CallResult RegRemoveValue(const std::string& path, const std::string& valueName) {
  // A value that is there (or cannot be read) is recorded before it goes.
  // Asked on a read handle: the removal's handle may not be allowed to read.
  if (!RegValueAbsent(path, valueName) &&
      !NoteValueChange(path, valueName, IntendedState::Removal()))
    return CallResult::NotRecorded();
  OpenKey key(path, Access::RemoveValue, false);
  if (!key) return key.result();
  return Result(RegDeleteValueW(key.get(), Wide(valueName).c_str()));
}

bool RegKeyExists(const std::string& path) {
  // A key that refuses to be opened is there all the same.
  OpenKey key(path, Access::Read, false);
  return !IsNotFound(key.error()) && key.error() != ERROR_BAD_PATHNAME;
}

bool RegKeyAbsent(const std::string& path) {
  OpenKey key(path, Access::Read, false);
  // A path that names no root names no key that could be there.
  return IsNotFound(key.error()) || key.error() == ERROR_BAD_PATHNAME;
}

bool RegValueExists(const std::string& path, const std::string& valueName) {
  const std::wstring name = Wide(valueName);
  return OnReadKey(path, [&](HKEY key) {
           return RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr);
         }) == ERROR_SUCCESS;
}

bool RegValueAbsent(const std::string& path, const std::string& valueName) {
  const std::wstring name = Wide(valueName);
  // Absent when the key is, or the value: a key that refuses to be read may
  // hold it.
  return IsNotFound(OnReadKey(path, [&](HKEY key) {
    return RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr);
  }));
}

CallResult RegRemoveKey(const std::string& path) {
  // A root key itself is never removed: its whole hive would go with it.
  RootHandleValue root = 0;
  std::string sub;
  if (!RegSplitPath(path, root, sub) || sub.empty()) return CallResult::Failed(0);
  if (!RegKeyAbsent(path) && !NoteKeyChange(path, IntendedState::Removal()))
    return CallResult::NotRecorded();
  OpenKey key(path, Access::RemoveTree, false);
  if (!key) return key.result();
  return Result(RemoveHeldTree(key.get(), 0));
}

bool RegListNames(const std::string& path, std::vector<std::string>& names, bool subkeys) {
  std::vector<std::string> list;
  const LONG rc = OnReadKey(path, [&](HKEY key) {
    list.clear();
    DWORD capacity = NameBufferLength(key, subkeys);
    for (DWORD index = 0;; ++index) {
      std::wstring name;
      const LONG enumerated = EnumName(key, index, subkeys, capacity, name);
      if (enumerated == ERROR_NO_MORE_ITEMS) return static_cast<LONG>(ERROR_SUCCESS);
      if (enumerated != ERROR_SUCCESS) return enumerated;  // a partial list is no list
      // A name with a surrogate that has no partner is kept exactly (core/utf.h),
      // so that acting on it acts on this name and not on another, and one
      // such name does not hide the others.
      list.push_back(NarrowExact(name));
    }
  });
  if (rc != ERROR_SUCCESS) return false;
  names.swap(list);
  return true;
}

RegFound RegReadValueAnyType(const std::string& path, const std::string& valueName,
                             std::uint32_t& type, std::string& bytes) {
  type = 0;
  bytes.clear();
  const std::wstring name = Wide(valueName);
  DWORD storedType = 0;
  std::string data;
  const LONG rc =
      OnReadKey(path, [&](HKEY key) { return QueryAny(key, name, storedType, data, kExactValueLimit); });
  if (IsNotFound(rc)) return RegFound::Absent;
  if (rc != ERROR_SUCCESS) return RegFound::Unreadable;
  type = storedType;
  bytes.swap(data);
  return RegFound::Found;
}

bool RegValueTooLarge(const std::string& path, const std::string& valueName) {
  const std::wstring name = Wide(valueName);
  DWORD size = 0;
  return OnReadKey(path, [&](HKEY key) {
           return RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, &size);
         }) == ERROR_SUCCESS &&
         size > kTypedValueLimit;
}

CallResult RegCreateKeyPath(const std::string& path) {
  OpenKey key(path, Access::Write, true);
  return key.result();
}

bool RegKeyLeadsElsewhere(const std::string& givenPath) {
  const std::string path = Routed(givenPath);
  RootHandleValue root = 0;
  std::string sub;
  if (!RegSplitPath(path, root, sub)) return false;
  const std::vector<std::string> names = RegPathNames(sub);
  const std::string rootName = path.substr(0, path.find('\\'));
  for (std::size_t there = names.size(); there > 0; --there) {
    const std::string named = PathBelow(rootName, names, there);
    const std::wstring wsub = Wide(named.substr(rootName.size() + 1));
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyExW(RootHandle(root), wsub.c_str(), kOpenLink, kQueryValue | ViewFlag(), &key);
    if (IsNotFound(rc)) continue;
    if (rc != ERROR_SUCCESS) return false;  // not to be read: nothing to tell
    bool elsewhere = CheckNamedKey(key, named) != ERROR_SUCCESS;
    if (!elsewhere && IsLinkKey(key)) {
      // The key itself is a link; one on the way is judged by where it leads
      // (the system's own, like CurrentControlSet, lead to the named key).
      HKEY followed = nullptr;
      elsewhere = there == names.size() ||
                  RegOpenKeyExW(RootHandle(root), wsub.c_str(), 0, kQueryValue | ViewFlag(), &followed) != ERROR_SUCCESS ||
                  CheckNamedKey(followed, named) != ERROR_SUCCESS;
      if (followed != nullptr) RegCloseKey(followed);
    }
    RegCloseKey(key);
    return elsewhere;
  }
  return false;
}

void RegRouteAccount(const std::string& accountKey, const std::string& loadedKey) {
  AccountRoutes& table = Routes();
  std::lock_guard<std::mutex> guard(table.lock);
  table.routes.emplace_back(accountKey, loadedKey);
  table.any = true;
}

void RegEndAccountRoute(const std::string& accountKey) {
  ReleaseThreadReadKey();
  AccountRoutes& table = Routes();
  std::lock_guard<std::mutex> guard(table.lock);
  for (auto route = table.routes.begin(); route != table.routes.end(); ++route) {
    if (!RegNamesEqual(route->first, accountKey)) continue;
    table.routes.erase(route);
    break;
  }
  table.any = !table.routes.empty();
}
