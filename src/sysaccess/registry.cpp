#include "sysaccess/registry.h"

#include <windows.h>

#include <cstring>
#include <memory>

#include "core/utf.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/edition.h"
#include "sysaccess/win_text.h"

namespace {

// On 64-bit Windows every operation works in the native view (KEY_WOW64_64KEY),
// so this 32-bit program sees the keys the system itself uses. Reads ask for
// read access only: many system keys grant an administrator nothing more, and
// asking for more would make them look absent. Writes keep full access there.
constexpr REGSAM kAllAccess = 0xF003F;     // KEY_ALL_ACCESS
constexpr REGSAM kRead = 0x20019;          // KEY_READ
constexpr REGSAM kWrite = 0x20006;         // KEY_WRITE
constexpr REGSAM kRemoveTree = 0x2000E;    // KEY_WRITE | KEY_ENUMERATE_SUB_KEYS
constexpr REGSAM kWow64_64Key = 0x0100;

enum class Access { Read, Write, RemoveValue, RemoveTree };

REGSAM AccessMask(Access access) {
  if (Is64BitWindows()) return (access == Access::Read ? kRead : kAllAccess) | kWow64_64Key;
  switch (access) {
    case Access::Read: return kRead;
    case Access::Write: return kWrite;
    case Access::RemoveValue: return kWrite;
    case Access::RemoveTree: return kRemoveTree;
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

// One open key; closed when it goes out of scope.
class OpenKey {
 public:
  OpenKey(const std::string& path, Access access, bool create) {
    RootHandleValue root = 0;
    std::string sub;
    if (!RegSplitPath(path, root, sub)) {
      error_ = ERROR_BAD_PATHNAME;
      underRoot_ = false;
      return;
    }
    const std::wstring wsub = Wide(sub);
    const REGSAM mask = AccessMask(access);
    LONG rc;
    if (create) {
      rc = RegCreateKeyExW(RootHandle(root), wsub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           mask, nullptr, &key_, nullptr);
    } else {
      rc = RegOpenKeyExW(RootHandle(root), wsub.c_str(), 0, mask, &key_);
    }
    if (rc != ERROR_SUCCESS) key_ = nullptr;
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
LONG OnReadKey(const std::string& path, Query query) {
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
// for a value too large for it (again if it grew meanwhile).
LONG QueryAny(HKEY key, const std::wstring& name, DWORD& type, std::string& bytes) {
  char small[512];
  DWORD size = sizeof small;
  LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(small),
                             &size);
  if (rc == ERROR_SUCCESS) bytes.assign(small, size);
  for (int attempt = 0; rc == ERROR_MORE_DATA && attempt < 4; ++attempt) {
    std::string data(size, '\0');
    DWORD read = size;
    rc = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                          size ? reinterpret_cast<BYTE*>(&data[0]) : nullptr, &read);
    if (rc == ERROR_SUCCESS) {
      data.resize(read < size ? read : size);
      bytes = data;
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
  const LONG rc = QueryAny(key, name, type, bytes);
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
  bytes = read;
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

using RegDeleteKeyExWFn = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);

// Deletes an empty key in the view it was opened in.
CallResult DeleteEmptyKey(const std::string& path) {
  RootHandleValue root = 0;
  std::string sub;
  if (!RegSplitPath(path, root, sub) || sub.empty()) return CallResult::Failed(0);
  const std::wstring wsub = Wide(sub);
  if (Is64BitWindows()) {
    static const auto deleteKeyEx = reinterpret_cast<RegDeleteKeyExWFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegDeleteKeyExW")));
    if (deleteKeyEx) return Result(deleteKeyEx(RootHandle(root), wsub.c_str(), kWow64_64Key, 0));
  }
  return Result(RegDeleteKeyW(RootHandle(root), wsub.c_str()));
}

// Registry keys nest at most 512 levels deep.
constexpr int kMaxKeyDepth = 600;

CallResult RemoveKeyTree(const std::string& path, int depth) {
  if (depth > kMaxKeyDepth) return CallResult::Failed(0);
  {
    OpenKey key(path, Access::RemoveTree, false);
    if (!key) return key.result();
    // Always take the subkey at index 0: removing it shifts the others down.
    DWORD capacity = NameBufferLength(key.get(), true);
    for (;;) {
      std::wstring child;
      const LONG rc = EnumName(key.get(), 0, true, capacity, child);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      if (rc != ERROR_SUCCESS) return Result(rc);
      const CallResult removed = RemoveKeyTree(path + "\\" + NarrowExact(child), depth + 1);
      if (!removed) return removed;
    }
  }
  return DeleteEmptyKey(path);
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
  RootHandleValue root = 0;
  std::string sub;
  // A path under no root names no key there could be.
  if (!RegSplitPath(path, root, sub)) return CallResult::Failed(ERROR_PATH_NOT_FOUND);
  const REGSAM mask = KEY_SET_VALUE | (Is64BitWindows() ? kWow64_64Key : 0);
  HKEY key = nullptr;
  const LONG rc = RegOpenKeyExW(RootHandle(root), Wide(sub).c_str(), 0, mask, &key);
  if (rc != ERROR_SUCCESS) return Result(rc);
  const std::string bytes(reinterpret_cast<const char*>(&number), sizeof number);
  if (!NoteValueChange(path, valueName, IntendedState::ValueOf(REG_DWORD, bytes))) {
    RegCloseKey(key);
    return CallResult::NotRecorded();
  }
  const LONG set = RegSetValueExW(key, Wide(valueName).c_str(), 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&number), sizeof(number));
  RegCloseKey(key);
  return Result(set);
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
  return RemoveKeyTree(path, 0);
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
      OnReadKey(path, [&](HKEY key) { return QueryAny(key, name, storedType, data); });
  if (IsNotFound(rc)) return RegFound::Absent;
  if (rc != ERROR_SUCCESS) return RegFound::Unreadable;
  type = storedType;
  bytes = data;
  return RegFound::Found;
}

CallResult RegCreateKeyPath(const std::string& path) {
  OpenKey key(path, Access::Write, true);
  return key.result();
}
