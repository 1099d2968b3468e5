#include "read_trace.h"

#include <map>
#include <unordered_map>

#include <windows.h>
#include <wincrypt.h>
#include <wintrust.h>
#include <softpub.h>
#include <mscat.h>
#include <aclapi.h>
#include <tlhelp32.h>

namespace {

std::wstring Lower(std::wstring text) {
  if (!text.empty()) CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

std::wstring Number(std::uint32_t n) { return std::to_wstring(n); }

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts(1);
  for (wchar_t c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::uint32_t ToNumber(const std::wstring& text) {
  return static_cast<std::uint32_t>(wcstoul(text.c_str(), nullptr, 10));
}

}  // namespace

std::wstring TraceRead::Identity() const {
  std::wstring id(1, kind);
  id += L'\t' + Number(root) + L'\t' + Number(flags) + L'\t' + Lower(path);
  if (kind == 'O') id += L'\t' + Number(access) + L'\t' + Number(attributes);
  if (kind == 'V' || kind == 'U') id += L'\t' + Lower(name);
  return id;
}

size_t ReadTrace::Add(const TraceRead& read) {
  ++asked_;
  const std::wstring id = read.Identity();
  for (size_t i = identities_.size(); i-- > 0;) {
    if (identities_[i] == id) return i;
  }
  reads_.push_back(read);
  identities_.push_back(id);
  return reads_.size() - 1;
}

void ReadTrace::Merge(const ReadTrace& other) {
  for (const TraceRead& read : other.reads_) {
    if (read.kind == 'C') continue;
    TraceRead& mine = reads_[Add(read)];
    mine.extra |= read.extra;
    mine.security |= read.security;
    if (read.kind == 'Z') {
      for (const std::wstring& block : Split(read.name, L'|')) {
        if (!block.empty() && mine.name.find(block + L"|") == std::wstring::npos) {
          mine.name += block + L"|";
        }
      }
    }
  }
}

size_t ReadTrace::CountOf(wchar_t kind) const {
  size_t n = 0;
  for (const TraceRead& read : reads_) n += read.kind == kind;
  return n;
}

bool ReadTrace::Save(const std::wstring& file) const {
  std::wstring text;
  for (const TraceRead& r : reads_) {
    text += std::wstring(1, r.kind) + L'\t' + Number(r.root) + L'\t' + Number(r.flags) + L'\t' +
            Number(r.access) + L'\t' + Number(r.share) + L'\t' + Number(r.disposition) + L'\t' +
            Number(r.attributes) + L'\t' + Number(r.extra) + L'\t' + Number(r.security) + L'\t' +
            r.path + L'\t' + r.name + L'\n';
  }
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  const bool ok = WriteFile(h, text.data(), bytes, &written, nullptr) && written == bytes;
  CloseHandle(h);
  return ok;
}

bool ReadTrace::Load(const std::wstring& file) {
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(h, nullptr);
  std::wstring text(size / sizeof(wchar_t), L'\0');
  DWORD got = 0;
  const bool ok = size == 0 || ReadFile(h, &text[0], size, &got, nullptr);
  CloseHandle(h);
  if (!ok) return false;
  for (const std::wstring& line : Split(text, L'\n')) {
    const std::vector<std::wstring> f = Split(line, L'\t');
    if (f.size() != 11 || f[0].size() != 1) continue;
    TraceRead r;
    r.kind = f[0][0];
    r.root = ToNumber(f[1]);
    r.flags = ToNumber(f[2]);
    r.access = ToNumber(f[3]);
    r.share = ToNumber(f[4]);
    r.disposition = ToNumber(f[5]);
    r.attributes = ToNumber(f[6]);
    r.extra = ToNumber(f[7]);
    r.security = ToNumber(f[8]);
    r.path = f[9];
    r.name = f[10];
    reads_.push_back(r);
    identities_.push_back(r.Identity());
  }
  return true;
}

namespace {

using RedirectionFn = BOOL(WINAPI*)(PVOID*);

// File reads the program made with the 64-bit system folder in view are
// replayed the same way.
class Redirection {
 public:
  explicit Redirection(bool off) {
    static const auto disable = reinterpret_cast<RedirectionFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "Wow64DisableWow64FsRedirection")));
    revert_ = reinterpret_cast<RedirectionFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "Wow64RevertWow64FsRedirection")));
    off_ = off && disable != nullptr && disable(&old_);
  }
  ~Redirection() {
    if (off_ && revert_ != nullptr) revert_(&old_);
  }

 private:
  RedirectionFn revert_ = nullptr;
  PVOID old_ = nullptr;
  bool off_ = false;
};

void ReadValue(HKEY key, const std::wstring& name) {
  BYTE small[4096];
  DWORD type = 0, size = sizeof(small);
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, small, &size) == ERROR_MORE_DATA) {
    std::vector<BYTE> large(size);
    RegQueryValueExW(key, name.c_str(), nullptr, &type, large.data(), &size);
  }
}

void ListSubkeys(HKEY key) {
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
  }
}

void ListValueNames(HKEY key) {
  wchar_t name[16384];
  for (DWORD i = 0;; ++i) {
    DWORD length = 16384;
    if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
  }
}

void ReadVersion(const std::wstring& path, const std::wstring& blocks) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return;
  for (const std::wstring& block : Split(blocks, L'|')) {
    if (block.empty()) continue;
    void* value = nullptr;
    UINT length = 0;
    VerQueryValueW(data.data(), block.c_str(), &value, &length);
  }
}

void VerifyEmbedded(const std::wstring& path) {
  WINTRUST_FILE_INFO file{};
  file.cbStruct = sizeof(file);
  file.pcwszFilePath = path.c_str();
  WINTRUST_DATA data{};
  data.cbStruct = sizeof(data);
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
}

// The system's catalogues asked for a file's hash, as a signature check does
// for a file without an embedded one.
void LookUpCatalogue(HANDLE file, bool sha256) {
  using Acquire2Fn = BOOL(WINAPI*)(HCATADMIN*, const GUID*, PCWSTR, const void*, DWORD);
  using Hash2Fn = BOOL(WINAPI*)(HCATADMIN, HANDLE, DWORD*, BYTE*, DWORD);
  static const HMODULE wintrust = GetModuleHandleW(L"wintrust.dll");
  static const auto acquire2 = reinterpret_cast<Acquire2Fn>(
      reinterpret_cast<void*>(GetProcAddress(wintrust, "CryptCATAdminAcquireContext2")));
  static const auto hash2 = reinterpret_cast<Hash2Fn>(
      reinterpret_cast<void*>(GetProcAddress(wintrust, "CryptCATAdminCalcHashFromFileHandle2")));
  if (sha256 && (acquire2 == nullptr || hash2 == nullptr)) return;
  HCATADMIN admin = nullptr;
  GUID driverAction = DRIVER_ACTION_VERIFY;
  if (!(sha256 ? acquire2(&admin, &driverAction, L"SHA256", nullptr, 0)
               : CryptCATAdminAcquireContext(&admin, &driverAction, 0))) {
    return;
  }
  BYTE hash[64];
  DWORD size = sizeof(hash);
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  if (sha256 ? hash2(admin, file, &size, hash, 0)
             : CryptCATAdminCalcHashFromFileHandle(file, &size, hash, 0)) {
    HCATINFO info = CryptCATAdminEnumCatalogFromHash(admin, hash, size, 0, nullptr);
    if (info != nullptr) CryptCATAdminReleaseCatalogContext(admin, info, 0);
  }
  CryptCATAdminReleaseContext(admin, 0);
}

void OpenFile(const TraceRead& r) {
  HANDLE h = CreateFileW(r.path.c_str(), r.access, r.share, nullptr, r.disposition, r.attributes,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  if (r.extra & 1) {
    BY_HANDLE_FILE_INFORMATION info;
    GetFileInformationByHandle(h, &info);
  }
  if (r.extra & 2) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(h, SE_FILE_OBJECT, r.security, nullptr, nullptr, nullptr, nullptr,
                        &descriptor) == ERROR_SUCCESS) {
      LocalFree(descriptor);
    }
  }
  if (r.extra & 8) LookUpCatalogue(h, true);
  if (r.extra & 4) LookUpCatalogue(h, false);
  CloseHandle(h);
}

void ListFolder(const std::wstring& pattern) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(pattern.c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  while (FindNextFileW(find, &entry)) {
  }
  FindClose(find);
}

// The spooler's printer list, its library loaded by full path as a program
// must, once.
void ListPrinters(DWORD flags, DWORD level) {
  using PrintersFn = BOOL(WINAPI*)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);
  static const PrintersFn enumPrinters = [] {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    HMODULE spooler = LoadLibraryW((std::wstring(folder) + L"\\winspool.drv").c_str());
    return reinterpret_cast<PrintersFn>(
        reinterpret_cast<void*>(GetProcAddress(spooler, "EnumPrintersW")));
  }();
  if (enumPrinters == nullptr) return;
  DWORD needed = 0, count = 0;
  enumPrinters(flags, nullptr, level, nullptr, 0, &needed, &count);
  if (needed == 0) return;
  std::vector<BYTE> data(needed);
  enumPrinters(flags, nullptr, level, data.data(), needed, &needed, &count);
}

void ListProcesses() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
  }
  CloseHandle(snapshot);
}

}  // namespace

int ReplayReads(const ReadTrace& trace) {
  int skipped = 0;
  std::unordered_map<std::wstring, HKEY> keys;
  const auto keyOf = [&](const TraceRead& r) {
    const std::wstring id = Number(r.root) + L'\t' + Number(r.flags) + L'\t' + r.path;
    auto found = keys.find(id);
    if (found != keys.end()) return found->second;
    HKEY key = nullptr;
    if (RegOpenKeyExW(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(r.root)), r.path.c_str(), 0,
                      r.flags, &key) != ERROR_SUCCESS) {
      key = nullptr;
    }
    keys.emplace(id, key);
    return key;
  };
  for (const TraceRead& r : trace.Reads()) {
    switch (r.kind) {
      case 'K': keyOf(r); break;
      case 'V': if (HKEY k = keyOf(r)) ReadValue(k, r.name); break;
      case 'S': if (HKEY k = keyOf(r)) ListSubkeys(k); break;
      case 'N': if (HKEY k = keyOf(r)) ListValueNames(k); break;
      case 'I':
        if (HKEY k = keyOf(r)) {
          RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr);
        }
        break;
      case 'A': {
        Redirection scope(r.flags != 0);
        GetFileAttributesW(r.path.c_str());
        break;
      }
      case 'X': {
        Redirection scope(r.flags != 0);
        WIN32_FILE_ATTRIBUTE_DATA data;
        GetFileAttributesExW(r.path.c_str(), GetFileExInfoStandard, &data);
        break;
      }
      case 'F': { Redirection scope(r.flags != 0); ListFolder(r.path); break; }
      case 'O': { Redirection scope(r.flags != 0); OpenFile(r); break; }
      case 'Z': { Redirection scope(r.flags != 0); ReadVersion(r.path, r.name); break; }
      case 'P': ListProcesses(); break;
      case 'R': ListPrinters(r.flags, r.access); break;
      case 'T': { Redirection scope(r.flags != 0); VerifyEmbedded(r.path); break; }
      case 'U': ++skipped; break;
      default: break;
    }
  }
  for (auto& key : keys) {
    if (key.second != nullptr) RegCloseKey(key.second);
  }
  return skipped;
}
