#include "payload_files.h"

#include <shellapi.h>

#include <memory>

#include "digest_vectors.h"
#include "page_driver.h"

const std::vector<BuiltPayload>& BuiltPayloads() {
  static const std::vector<BuiltPayload> payloads = {
      {"exe", "jsre", TAVIK_BUILT_INTERNAT},
      {"dll", "jsrd", TAVIK_BUILT_INDICDLL},
      {"mdha", "xhzx", TAVIK_BUILT_HASHTAB32},
      {"mdha", "xhzx64", TAVIK_BUILT_HASHTAB64},
  };
  return payloads;
}

std::string BuiltPayloadFile(const std::string& resourceName) {
  for (const BuiltPayload& payload : BuiltPayloads())
    if (resourceName == payload.name) return payload.builtFile;
  return std::string();
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  unsigned char block[65536];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0) bytes.insert(bytes.end(), block, block + read);
  CloseHandle(file);
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

bool WriteLargeKnownFile(const std::string& path) {
  std::string block(1 << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i & 0xFF);
  HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  unsigned long long left = kLargeFileSize;
  bool ok = true;
  while (left > 0 && ok) {
    DWORD chunk = static_cast<DWORD>(left < block.size() ? left : block.size());
    DWORD written = 0;
    ok = WriteFile(file, block.data(), chunk, &written, nullptr) && written == chunk;
    left -= chunk;
  }
  CloseHandle(file);
  return ok;
}

ScratchFolder::ScratchFolder(const std::string& label) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  path_ = Utf8(temp) + "tavik-" + label + "-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(GetTickCount());
  CreateDirectoryW(Utf16(path_).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  std::wstring from = Utf16(path_);
  from.push_back(L'\0');  // double-terminated list
  SHFILEOPSTRUCTW operation = {};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationW(&operation);
}

namespace {
typedef BOOL(WINAPI* DisableRedirection)(void**);
typedef BOOL(WINAPI* RevertRedirection)(void*);

// Looked up at run time: 32-bit XP has no file-system redirection.
template <typename Function>
Function Kernel32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}
}  // namespace

NativeFileSystem::NativeFileSystem() {
  auto disable = Kernel32Function<DisableRedirection>("Wow64DisableWow64FsRedirection");
  active_ = disable && disable(&previous_);
}

NativeFileSystem::~NativeFileSystem() {
  auto revert = Kernel32Function<RevertRedirection>("Wow64RevertWow64FsRedirection");
  if (active_ && revert) revert(previous_);
}

long RunToEnd(const std::string& commandLine, DWORD timeoutMs, bool nativeSide) {
  std::wstring line = Utf16(commandLine);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process = {};
  BOOL started;
  {
    std::unique_ptr<NativeFileSystem> side;
    if (nativeSide) side.reset(new NativeFileSystem);
    started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
  }
  if (!started) return kCouldNotStart;
  // Messages are handled while waiting: a thread that owns windows (property
  // sheets, COM's apartment window) and stops answering can hold up a child
  // that sends to every window.
  long code = kDidNotEnd;
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) break;
    const DWORD wait = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) {
      DWORD exitCode = 0;
      if (GetExitCodeProcess(process.hProcess, &exitCode)) code = static_cast<long>(exitCode);
      break;
    }
    if (wait != WAIT_OBJECT_0 + 1) break;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

namespace {
HKEY OpenMachineKey(const std::wstring& key, REGSAM view) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | view, &handle) != ERROR_SUCCESS) return nullptr;
  return handle;
}
}  // namespace

bool ReadMachineText(const std::wstring& key, const wchar_t* value, REGSAM view, std::wstring& text) {
  text.clear();
  HKEY handle = OpenMachineKey(key, view);
  if (!handle) return false;
  wchar_t buffer[1024] = {};
  DWORD type = 0, size = sizeof buffer - sizeof(wchar_t);
  LONG status = RegQueryValueExW(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS || type != REG_SZ) return false;
  text = buffer;
  return true;
}

bool MachineKeyExists(const std::wstring& key, REGSAM view) {
  HKEY handle = OpenMachineKey(key, view);
  if (handle) RegCloseKey(handle);
  return handle != nullptr;
}

bool MachineValueExists(const std::wstring& key, const wchar_t* value, REGSAM view) {
  HKEY handle = OpenMachineKey(key, view);
  if (!handle) return false;
  LONG status = RegQueryValueExW(handle, value, nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}
