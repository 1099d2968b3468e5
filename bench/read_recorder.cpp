#include "read_recorder.h"

#include <cstring>
#include <map>
#include <string>

#include <windows.h>
#include <wincrypt.h>
#include <wintrust.h>
#include <softpub.h>
#include <aclapi.h>
#include <tlhelp32.h>

namespace {

CRITICAL_SECTION g_lock;
ReadTrace* g_trace = nullptr;  // while recording
int g_redirectionOff = 0;

struct KeyName {
  std::uint32_t root;
  std::wstring path;
  std::uint32_t access;
};
std::map<HKEY, KeyName> g_keys;
std::map<HANDLE, size_t> g_files;          // open file → its 'O' read
std::map<const void*, size_t> g_versions;  // version block → its 'Z' read

class Locked {
 public:
  Locked() { EnterCriticalSection(&g_lock); }
  ~Locked() { LeaveCriticalSection(&g_lock); }
};

bool IsRoot(HKEY key) {
  const auto value = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(key));
  return value >= 0x80000000u && value <= 0x80000006u;
}

size_t AddRead(wchar_t kind, const std::wstring& path, std::uint32_t root = 0,
               std::uint32_t flags = 0, const std::wstring& name = std::wstring()) {
  TraceRead r;
  r.kind = kind;
  r.root = root;
  r.flags = flags;
  r.path = path;
  r.name = name;
  return g_trace->Add(r);
}

size_t AddFileRead(wchar_t kind, const wchar_t* path) {
  return AddRead(kind, path != nullptr ? path : L"", 0, g_redirectionOff > 0 ? 1 : 0);
}

// A read on an open key; false when the key is not one this recording opened.
bool AddKeyRead(wchar_t kind, HKEY key, const wchar_t* name) {
  if (IsRoot(key)) {
    AddRead(kind, L"", static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(key)), 0,
            name != nullptr ? name : L"");
    return true;
  }
  auto found = g_keys.find(key);
  if (found == g_keys.end()) return false;
  AddRead(kind, found->second.path, found->second.root, found->second.access,
          name != nullptr ? name : L"");
  return true;
}

// ---- the originals ----
decltype(&RegOpenKeyExW) realRegOpenKeyExW;
decltype(&RegQueryValueExW) realRegQueryValueExW;
decltype(&RegEnumKeyExW) realRegEnumKeyExW;
decltype(&RegEnumValueW) realRegEnumValueW;
decltype(&RegQueryInfoKeyW) realRegQueryInfoKeyW;
decltype(&RegCloseKey) realRegCloseKey;
decltype(&GetFileAttributesW) realGetFileAttributesW;
decltype(&GetFileAttributesExW) realGetFileAttributesExW;
decltype(&FindFirstFileW) realFindFirstFileW;
decltype(&CreateFileW) realCreateFileW;
decltype(&CloseHandle) realCloseHandle;
decltype(&GetFileInformationByHandle) realGetFileInformationByHandle;
decltype(&GetSecurityInfo) realGetSecurityInfo;
decltype(&CreateToolhelp32Snapshot) realCreateToolhelp32Snapshot;
decltype(&GetProcAddress) realGetProcAddress;
using SizeFn = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
using InfoFn = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
using VerifyFn = LONG(WINAPI*)(HWND, GUID*, LPVOID);
using HashFn = BOOL(WINAPI*)(HANDLE, DWORD*, BYTE*, DWORD);
using Hash2Fn = BOOL(WINAPI*)(HANDLE, HANDLE, DWORD*, BYTE*, DWORD);
using PrintersFn = BOOL(WINAPI*)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);
PrintersFn realPrinters;
using RedirectionFn = BOOL(WINAPI*)(PVOID*);
Hash2Fn realHash2;
SizeFn realVersionSize;
InfoFn realVersionInfo;
QueryFn realVerQuery;
VerifyFn realVerify;
HashFn realHash;
RedirectionFn realDisable, realRevert;

// ---- the recorders ----
LSTATUS WINAPI OpenKey(HKEY parent, LPCWSTR sub, DWORD options, REGSAM access, PHKEY out) {
  const LSTATUS rc = realRegOpenKeyExW(parent, sub, options, access, out);
  Locked lock;
  if (g_trace == nullptr) return rc;
  KeyName name{0, sub != nullptr ? sub : L"", static_cast<std::uint32_t>(access)};
  if (IsRoot(parent)) {
    name.root = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(parent));
  } else {
    auto found = g_keys.find(parent);
    if (found == g_keys.end()) return rc;
    name.root = found->second.root;
    name.path = found->second.path + (name.path.empty() ? L"" : L"\\" + name.path);
  }
  AddRead('K', name.path, name.root, name.access);
  if (rc == ERROR_SUCCESS) g_keys[*out] = name;
  return rc;
}

LSTATUS WINAPI QueryValue(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                          LPDWORD size) {
  {
    Locked lock;
    if (g_trace != nullptr) AddKeyRead('V', key, name);
  }
  return realRegQueryValueExW(key, name, reserved, type, data, size);
}

LSTATUS WINAPI EnumKey(HKEY key, DWORD index, LPWSTR name, LPDWORD length, LPDWORD reserved,
                       LPWSTR cls, LPDWORD classLength, PFILETIME time) {
  {
    Locked lock;
    if (g_trace != nullptr) AddKeyRead('S', key, nullptr);
  }
  return realRegEnumKeyExW(key, index, name, length, reserved, cls, classLength, time);
}

LSTATUS WINAPI EnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD length, LPDWORD reserved,
                         LPDWORD type, LPBYTE data, LPDWORD dataLength) {
  {
    Locked lock;
    if (g_trace != nullptr) AddKeyRead('N', key, nullptr);
  }
  return realRegEnumValueW(key, index, name, length, reserved, type, data, dataLength);
}

LSTATUS WINAPI QueryInfo(HKEY key, LPWSTR cls, LPDWORD classLength, LPDWORD reserved,
                         LPDWORD subkeys, LPDWORD maxSubkey, LPDWORD maxClass, LPDWORD values,
                         LPDWORD maxValueName, LPDWORD maxValue, LPDWORD descriptor,
                         PFILETIME time) {
  {
    Locked lock;
    if (g_trace != nullptr) AddKeyRead('I', key, nullptr);
  }
  return realRegQueryInfoKeyW(key, cls, classLength, reserved, subkeys, maxSubkey, maxClass,
                              values, maxValueName, maxValue, descriptor, time);
}

LSTATUS WINAPI CloseKey(HKEY key) {
  {
    Locked lock;
    g_keys.erase(key);
  }
  return realRegCloseKey(key);
}

DWORD WINAPI Attributes(LPCWSTR path) {
  {
    Locked lock;
    if (g_trace != nullptr) AddFileRead('A', path);
  }
  return realGetFileAttributesW(path);
}

BOOL WINAPI AttributesEx(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID data) {
  {
    Locked lock;
    if (g_trace != nullptr) AddFileRead('X', path);
  }
  return realGetFileAttributesExW(path, level, data);
}

HANDLE WINAPI FindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  {
    Locked lock;
    if (g_trace != nullptr) AddFileRead('F', pattern);
  }
  return realFindFirstFileW(pattern, data);
}

HANDLE WINAPI OpenFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                       DWORD disposition, DWORD attributes, HANDLE model) {
  const HANDLE h = realCreateFileW(path, access, share, security, disposition, attributes, model);
  Locked lock;
  // Only reads: a file created or written is the program's own business.
  if (g_trace == nullptr || disposition != OPEN_EXISTING ||
      (access & (GENERIC_WRITE | FILE_WRITE_DATA | DELETE)) != 0) {
    return h;
  }
  TraceRead r;
  r.kind = 'O';
  r.flags = g_redirectionOff > 0 ? 1 : 0;
  r.path = path != nullptr ? path : L"";
  r.access = access;
  r.share = share;
  r.disposition = disposition;
  r.attributes = attributes;
  const size_t index = g_trace->Add(r);
  if (h != INVALID_HANDLE_VALUE) g_files[h] = index;
  return h;
}

BOOL WINAPI Close(HANDLE h) {
  {
    Locked lock;
    g_files.erase(h);
  }
  return realCloseHandle(h);
}

// Marks what was asked of an open file on its read.
void NoteOnFile(HANDLE h, std::uint32_t extra, std::uint32_t security = 0) {
  Locked lock;
  if (g_trace == nullptr) return;
  auto found = g_files.find(h);
  if (found == g_files.end()) return;
  g_trace->At(found->second).extra |= extra;
  g_trace->At(found->second).security |= security;
}

BOOL WINAPI FileInformation(HANDLE h, LPBY_HANDLE_FILE_INFORMATION info) {
  NoteOnFile(h, 1);
  return realGetFileInformationByHandle(h, info);
}

DWORD WINAPI SecurityOf(HANDLE h, SE_OBJECT_TYPE type, SECURITY_INFORMATION what, PSID* owner,
                        PSID* group, PACL* dacl, PACL* sacl, PSECURITY_DESCRIPTOR* descriptor) {
  if (type == SE_FILE_OBJECT) NoteOnFile(h, 2, what);
  return realGetSecurityInfo(h, type, what, owner, group, dacl, sacl, descriptor);
}

HANDLE WINAPI Snapshot(DWORD flags, DWORD process) {
  {
    Locked lock;
    if (g_trace != nullptr) AddRead('P', L"");
  }
  return realCreateToolhelp32Snapshot(flags, process);
}

DWORD WINAPI VersionSize(LPCWSTR path, LPDWORD handle) {
  {
    Locked lock;
    if (g_trace != nullptr) AddFileRead('Z', path);
  }
  return realVersionSize(path, handle);
}

BOOL WINAPI VersionInfo(LPCWSTR path, DWORD handle, DWORD size, LPVOID data) {
  {
    Locked lock;
    if (g_trace != nullptr) g_versions[data] = AddFileRead('Z', path);
  }
  return realVersionInfo(path, handle, size, data);
}

BOOL WINAPI VersionQuery(LPCVOID block, LPCWSTR sub, LPVOID* value, PUINT length) {
  {
    Locked lock;
    auto found = g_versions.find(block);
    if (g_trace != nullptr && found != g_versions.end() && sub != nullptr) {
      std::wstring& blocks = g_trace->At(found->second).name;
      if (blocks.find(std::wstring(sub) + L"|") == std::wstring::npos) blocks += std::wstring(sub) + L"|";
    }
  }
  return realVerQuery(block, sub, value, length);
}

LONG WINAPI Verify(HWND window, GUID* action, LPVOID data) {
  {
    Locked lock;
    const auto* d = static_cast<const WINTRUST_DATA*>(data);
    if (g_trace != nullptr && d != nullptr && d->dwStateAction != WTD_STATEACTION_CLOSE) {
      if (d->dwUnionChoice == WTD_CHOICE_FILE && d->pFile != nullptr) {
        AddFileRead('T', d->pFile->pcwszFilePath);
      } else if (d->dwUnionChoice == WTD_CHOICE_CATALOG && d->pCatalog != nullptr) {
        AddRead('U', d->pCatalog->pcwszMemberFilePath != nullptr ? d->pCatalog->pcwszMemberFilePath : L"",
                0, 0, d->pCatalog->pcwszCatalogFilePath != nullptr ? d->pCatalog->pcwszCatalogFilePath : L"");
      }
    }
  }
  return realVerify(window, action, data);
}

BOOL WINAPI Hash(HANDLE file, DWORD* size, BYTE* hash, DWORD flags) {
  if (hash != nullptr) NoteOnFile(file, 4);
  return realHash(file, size, hash, flags);
}

BOOL WINAPI Hash2(HANDLE admin, HANDLE file, DWORD* size, BYTE* hash, DWORD flags) {
  if (hash != nullptr) NoteOnFile(file, 8);
  return realHash2(admin, file, size, hash, flags);
}

BOOL WINAPI Printers(DWORD flags, LPWSTR server, DWORD level, LPBYTE data, DWORD size,
                     LPDWORD needed, LPDWORD count) {
  {
    Locked lock;
    if (g_trace != nullptr) {
      TraceRead r;
      r.kind = 'R';
      r.flags = flags;
      r.access = level;
      g_trace->Add(r);
    }
  }
  return realPrinters(flags, server, level, data, size, needed, count);
}

BOOL WINAPI DisableRedirection(PVOID* old) {
  const BOOL ok = realDisable(old);
  if (ok) {
    Locked lock;
    ++g_redirectionOff;
  }
  return ok;
}

BOOL WINAPI RevertRedirection(PVOID old) {
  const BOOL ok = reinterpret_cast<BOOL(WINAPI*)(PVOID)>(reinterpret_cast<void*>(realRevert))(old);
  if (ok) {
    Locked lock;
    --g_redirectionOff;
  }
  return ok;
}

template <class Fn>
FARPROC Swap(FARPROC real, Fn& keep, Fn recorder) {
  if (real == nullptr) return nullptr;
  keep = reinterpret_cast<Fn>(reinterpret_cast<void*>(real));
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(recorder));
}

// Functions the program looks up by name get their recorders instead.
FARPROC WINAPI LookUp(HMODULE module, LPCSTR name) {
  const FARPROC real = realGetProcAddress(module, name);
  if (reinterpret_cast<ULONG_PTR>(name) <= 0xFFFF) return real;
  if (std::strcmp(name, "GetFileVersionInfoSizeW") == 0) return Swap(real, realVersionSize, &VersionSize);
  if (std::strcmp(name, "GetFileVersionInfoW") == 0) return Swap(real, realVersionInfo, &VersionInfo);
  if (std::strcmp(name, "VerQueryValueW") == 0) return Swap(real, realVerQuery, &VersionQuery);
  if (std::strcmp(name, "WinVerifyTrust") == 0) return Swap(real, realVerify, &Verify);
  if (std::strcmp(name, "CryptCATAdminCalcHashFromFileHandle") == 0) return Swap(real, realHash, &Hash);
  if (std::strcmp(name, "EnumPrintersW") == 0) return Swap(real, realPrinters, &Printers);
  if (std::strcmp(name, "CryptCATAdminCalcHashFromFileHandle2") == 0) return Swap(real, realHash2, &Hash2);
  if (std::strcmp(name, "Wow64DisableWow64FsRedirection") == 0) {
    return Swap(real, realDisable, &DisableRedirection);
  }
  if (std::strcmp(name, "Wow64RevertWow64FsRedirection") == 0) {
    return Swap(real, realRevert, reinterpret_cast<RedirectionFn>(reinterpret_cast<void*>(&RevertRedirection)));
  }
  return real;
}

struct Hook {
  const char* name;
  void* recorder;
  void** keep;
};

template <class Fn>
Hook HookOf(const char* name, Fn recorder, Fn& keep) {
  return Hook{name, reinterpret_cast<void*>(recorder), reinterpret_cast<void**>(&keep)};
}

// Points this executable's import slots at the recorders.
void InstallRecorders() {
  const Hook hooks[] = {
      HookOf("RegOpenKeyExW", &OpenKey, realRegOpenKeyExW),
      HookOf("RegQueryValueExW", &QueryValue, realRegQueryValueExW),
      HookOf("RegEnumKeyExW", &EnumKey, realRegEnumKeyExW),
      HookOf("RegEnumValueW", &EnumValue, realRegEnumValueW),
      HookOf("RegQueryInfoKeyW", &QueryInfo, realRegQueryInfoKeyW),
      HookOf("RegCloseKey", &CloseKey, realRegCloseKey),
      HookOf("GetFileAttributesW", &Attributes, realGetFileAttributesW),
      HookOf("GetFileAttributesExW", &AttributesEx, realGetFileAttributesExW),
      HookOf("FindFirstFileW", &FindFirst, realFindFirstFileW),
      HookOf("CreateFileW", &OpenFile, realCreateFileW),
      HookOf("CloseHandle", &Close, realCloseHandle),
      HookOf("GetFileInformationByHandle", &FileInformation, realGetFileInformationByHandle),
      HookOf("GetSecurityInfo", &SecurityOf, realGetSecurityInfo),
      HookOf("CreateToolhelp32Snapshot", &Snapshot, realCreateToolhelp32Snapshot),
      HookOf("GetProcAddress", &LookUp, realGetProcAddress),
  };
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       d->Name != 0; ++d) {
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
        base + (d->OriginalFirstThunk != 0 ? d->OriginalFirstThunk : d->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* name =
          reinterpret_cast<const char*>(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
      for (const Hook& hook : hooks) {
        if (std::strcmp(name, hook.name) != 0) continue;
        DWORD old = 0;
        VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &old);
        *hook.keep = reinterpret_cast<void*>(slots->u1.Function);
        slots->u1.Function = reinterpret_cast<ULONG_PTR>(hook.recorder);
        VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), old, &old);
      }
    }
  }
}

}  // namespace

ReadTrace RecordReads(const std::function<void()>& work) {
  static bool installed = false;
  if (!installed) {
    InitializeCriticalSection(&g_lock);
    InstallRecorders();
    installed = true;
  }
  ReadTrace trace;
  {
    Locked lock;
    g_trace = &trace;
  }
  work();
  Locked lock;
  g_trace = nullptr;
  g_keys.clear();
  g_files.clear();
  g_versions.clear();
  return trace;
}
