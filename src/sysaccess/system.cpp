#include "sysaccess/system.h"

#include <windows.h>
#include <shlobj.h>

#include <map>
#include <optional>
#include <vector>

#include "core/registry_path.h"
#include "core/system_environment.h"
#include "sysaccess/edition.h"
#include "sysaccess/registry.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

// version.dll is not one of the system's known DLLs: imported by name, an
// elevated program started from a downloads folder would load a planted copy
// from there before its first line runs. It is loaded from the system folder.
struct VersionLibrary {
  using SizeFn = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
  using InfoFn = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
  using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
  SizeFn getSize = nullptr;
  InfoFn getInfo = nullptr;
  QueryFn query = nullptr;

  static const VersionLibrary& Get() {
    static const VersionLibrary library{
        SystemFunction<SizeFn>("version.dll", "GetFileVersionInfoSizeW"),
        SystemFunction<InfoFn>("version.dll", "GetFileVersionInfoW"),
        SystemFunction<QueryFn>("version.dll", "VerQueryValueW")};
    return library;
  }
};

// A folder from one of the Get...Directory functions, without a trailing
// separator; "" when the call fails.
template <typename GetFolderFn>
std::string FolderFromSystem(GetFolderFn getFolder) {
  std::wstring buffer(MAX_PATH, L'\0');
  UINT length = getFolder(&buffer[0], static_cast<UINT>(buffer.size()));
  if (length >= buffer.size()) {  // too small: length is the size needed
    buffer.assign(length + 1, L'\0');
    length = getFolder(&buffer[0], static_cast<UINT>(buffer.size()));
    if (length >= buffer.size()) return std::string();
  }
  buffer.resize(length);
  while (!buffer.empty() && (buffer.back() == L'\\' || buffer.back() == L'/')) buffer.pop_back();
  return Narrow(buffer);
}

}  // namespace

std::string GetEnvVar(const std::string& name) {
  const std::wstring wname = Wide(name);
  DWORD size = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (size == 0) return std::string();
  std::wstring value(size, L'\0');
  size = GetEnvironmentVariableW(wname.c_str(), &value[0], size);
  value.resize(size);
  return Narrow(value);
}

std::string WindowsFolder() { return FolderFromSystem(GetSystemWindowsDirectoryW); }

std::string SystemFolder() { return FolderFromSystem(GetSystemDirectoryW); }

std::string SystemToolCommand(const std::string& exeName) {
  // Without a system folder the command names no file at all, so it cannot start.
  const std::string folder = SystemFolder();
  return "\"" + (folder.empty() ? std::string() : folder + "\\" + exeName) + "\"";
}

void ProcessPendingMessages() {
  // A thread without windows has nothing to pump; asking would make it one
  // (with its own display connection under Wine), for nothing.
  if (!IsGUIThread(FALSE)) return;
  MSG msg;
  // Bounded: a flood of posted messages must not keep the caller here forever.
  for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

RunResult RunAndWait(const std::string& commandLine, int waitMs, int showState,
                     const Cancellation& cancel) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showState);

  std::wstring mutableLine = Wide(commandLine);
  mutableLine.push_back(L'\0');
  PROCESS_INFORMATION process = {};
  BOOL started;
  {
    NativeFileSystemScope native;
    SetCurrentDirectoryW(Wide(FolderOfCommand(commandLine)).c_str());
    started = CreateProcessW(nullptr, &mutableLine[0], nullptr, nullptr, FALSE,
                             CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                             &startup, &process);
  }
  RunResult result;
  if (started) {
    DWORD wait = WAIT_TIMEOUT;
    if (waitMs == -1) {
      // Messages are processed outside any native-folder scope: what they
      // load must be the program's own 32-bit libraries.
      while (!cancel.Requested()) {
        wait = WaitForSingleObject(process.hProcess, 100);
        if (wait != WAIT_TIMEOUT) break;
        ProcessPendingMessages();
      }
    } else {
      wait = WaitForSingleObject(process.hProcess, static_cast<DWORD>(waitMs));
    }
    DWORD exitCode = 0;
    if (wait == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &exitCode)) {
      result.outcome = RunResult::Exited;
      result.exitCode = exitCode;
    } else {
      result.outcome =
          waitMs == -1 && cancel.Requested() ? RunResult::Cancelled : RunResult::TimedOut;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  const std::string windowsFolder = WindowsFolder();
  const auto slash = windowsFolder.rfind('\\');
  if (slash != std::string::npos) SetCurrentDirectoryW(Wide(windowsFolder.substr(0, slash + 1)).c_str());
  return result;
}

std::string ModuleFilePath(const void* module) {
  HMODULE handle = static_cast<HMODULE>(const_cast<void*>(module));
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(handle, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) return Narrow(path.substr(0, length));
    if (path.size() >= 32768) return std::string();  // no longer path exists
    path.resize(path.size() * 2);
  }
}

void GetOwnFileVersion(std::string& version) {
  version.clear();
  const std::string path = ModuleFilePath(nullptr);
  if (path.empty()) return;
  FileVersionStrings strings;
  if (!ReadVersionStrings(path, strings, "")) return;
  VS_FIXEDFILEINFO fixed;
  static_assert(sizeof(fixed) == sizeof(strings.FixedInfo), "fixed block is 52 bytes");
  memcpy(&fixed, strings.FixedInfo, sizeof(fixed));
  if (fixed.dwSignature != 0xFEEF04BD) return;
  version = std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." +
            std::to_string(LOWORD(fixed.dwFileVersionMS)) + "." +
            std::to_string(HIWORD(fixed.dwFileVersionLS)) + "." +
            std::to_string(LOWORD(fixed.dwFileVersionLS));
}

namespace {

// A file's version block as read, or none when it has none; by upper-case path.
using VersionBlocks = std::map<std::string, std::optional<std::vector<BYTE>>>;

// This thread's VersionReadMemory's blocks, when one lives.
DWORD VersionMemorySlot() {
  static const DWORD slot = TlsAlloc();
  return slot;
}

std::optional<std::vector<BYTE>> ReadVersionBlock(const VersionLibrary& api,
                                                  const std::string& filePath) {
  const std::wstring path = Wide(filePath);
  std::vector<BYTE> data;
  NativeFileSystemScope native;
  DWORD handle = 0;
  const DWORD size = api.getSize(path.c_str(), &handle);
  if (size == 0) return std::nullopt;
  data.resize(size);
  if (!api.getInfo(path.c_str(), 0, size, data.data())) return std::nullopt;
  return data;
}

bool VersionStringsOf(const VersionLibrary& api, std::vector<BYTE>& data,
                      FileVersionStrings& strings, const std::string& extraKey) {
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translation = nullptr;
  UINT translationLength = 0;
  // Without a translation table the strings cannot be located: treat the file
  // as one without version information.
  if (!api.query(data.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &translationLength) ||
      translationLength < sizeof(Translation)) {
    return false;
  }
  wchar_t prefix[64];
  wsprintfW(prefix, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
  auto query = [&](const std::string& key) {
    wchar_t* text = nullptr;
    UINT textLength = 0;
    const std::wstring subBlock = prefix + Wide(key);
    if (api.query(data.data(), subBlock.c_str(), reinterpret_cast<void**>(&text), &textLength) &&
        text && textLength > 0) {
      UINT n = 0;
      while (n < textLength && text[n] != L'\0') ++n;
      return Narrow(std::wstring(text, n));
    }
    return std::string();
  };
  strings.CompanyName = query("CompanyName");
  strings.FileDescription = query("FileDescription");
  strings.FileVersion = query("FileVersion");
  strings.InternalName = query("InternalName");
  strings.LegalCopyright = query("LegalCopyright");
  strings.LegalTrademarks = query("LegalTrademarks");
  strings.OriginalFileName = query("OriginalFileName");
  strings.ProductName = query("ProductName");
  strings.ProductVersion = query("ProductVersion");
  strings.Comments = query("Comments");
  void* fixed = nullptr;
  UINT fixedLength = 0;
  if (api.query(data.data(), L"\\", &fixed, &fixedLength) && fixed &&
      fixedLength >= sizeof(strings.FixedInfo)) {
    memcpy(strings.FixedInfo, fixed, sizeof(strings.FixedInfo));
  }
  if (!extraKey.empty()) strings.Extra = query(extraKey);
  return true;
}

}  // namespace

bool ReadVersionStrings(const std::string& filePath, FileVersionStrings& strings,
                        const std::string& extraKey) {
  strings = FileVersionStrings();
  const VersionLibrary& api = VersionLibrary::Get();
  if (!api.getSize || !api.getInfo || !api.query) return false;
  VersionBlocks* memory = static_cast<VersionBlocks*>(TlsGetValue(VersionMemorySlot()));
  const std::string key = memory != nullptr ? AsciiUpper(filePath) : std::string();
  if (memory != nullptr) {
    const auto found = memory->find(key);
    if (found != memory->end()) {
      if (!found->second) return false;
      return VersionStringsOf(api, *found->second, strings, extraKey);
    }
  }
  std::optional<std::vector<BYTE>> data = ReadVersionBlock(api, filePath);
  if (memory != nullptr) memory->emplace(key, data);
  if (!data) return false;
  return VersionStringsOf(api, *data, strings, extraKey);
}

VersionReadMemory::VersionReadMemory()
    : previous_(TlsGetValue(VersionMemorySlot())), blocks_(new VersionBlocks) {
  TlsSetValue(VersionMemorySlot(), blocks_);
}

VersionReadMemory::~VersionReadMemory() {
  TlsSetValue(VersionMemorySlot(), previous_);
  delete static_cast<VersionBlocks*>(blocks_);
}

namespace {

// Services, Run commands and shell modules are started by native processes
// with the machine's environment: their paths are expanded with the
// machine's values, read where the system keeps them (the registry's native
// view, administrators only), never with this process's environment, which
// is the 32-bit one and partly the user's.
SystemEnvironmentSources MachineEnvironment() {
  auto stored = [](const char* key) {
    return [key](const std::string& valueName) {
      std::string text;
      RegReadString(key, valueName, text);
      if (text.empty()) RegReadExpandString(key, valueName, text);
      return text;
    };
  };
  SystemEnvironmentSources sources;
  sources.windowsFolder = WindowsFolder();
  sources.is64BitWindows = Is64BitWindows();
  sources.currentVersion = stored("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  sources.machineEnvironment = stored(
      "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment");
  sources.profileList =
      stored("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList");
  return sources;
}

}  // namespace

std::string SystemAwareEnvVar(const std::string& name) {
  return SystemVariableValue(name, MachineEnvironment());
}

std::string ExpandWithSystemValues(const std::string& text) {
  return ExpandSystemVariables(text, MachineEnvironment());
}

void ExpandLeadingEnvVar(const std::string& path, std::string& expanded) {
  expanded = ExpandLeadingEnvVarWith(path, SystemAwareEnvVar);
}

void ExeFromCommandLine(const std::string& commandLine, std::string& exePath) {
  // Long command lines are rare; one pump keeps the window responsive.
  ProcessPendingMessages();
  exePath = ExeFromCommandLineWith(commandLine, SystemAwareEnvVar);
}

namespace {
DWORD NativeAttributes(const std::string& path) {
  NativeFileSystemScope native;
  return GetFileAttributesW(Wide(path).c_str());
}
}  // namespace

bool FileExists(const std::string& path) {
  const DWORD attributes = NativeAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = NativeAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CallResult CreateFolder(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty()) return CallResult::Failed(0);
  if (FolderExists(folder)) return CallResult::Done();
  const auto slash = folder.rfind('\\');
  // A parent that cannot be made fails this folder's creation below, with its own reason.
  if (slash != std::string::npos && slash > 2) CreateFolder(folder.substr(0, slash));
  if (!NoteFolderCreation(folder)) return CallResult::NotRecorded();
  DWORD error = ERROR_SUCCESS;
  {
    NativeFileSystemScope native;
    if (!CreateDirectoryW(Wide(folder).c_str(), nullptr)) error = GetLastError();
  }
  // Made by someone else meanwhile is as good: what counts is that it is there.
  if (FolderExists(folder)) return CallResult::Done();
  return CallResult::Failed(error);
}

CallResult DeleteFileAt(const std::string& path) {
  if (FileExists(path) && !NoteFileChange(path, IntendedState::Removal()))
    return CallResult::NotRecorded();
  NativeFileSystemScope native;
  const std::wstring wide = Wide(path);
  const DWORD deleteError = DeleteFileW(wide.c_str()) ? ERROR_SUCCESS : GetLastError();
  // Only a file that is not found is gone; one that cannot be read stays.
  if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES)
    return CallResult::Failed(deleteError);
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return CallResult::Done();
  return CallResult::Failed(error);
}

CallResult CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
  // What the copy will hold is the source's bytes, read before anything changes.
  const IntendedState intended =
      ChangesAreWatched() ? IntendedState::Print(FingerprintOfFile(from)) : IntendedState();
  if (!NoteFileChange(to, intended)) return CallResult::NotRecorded();
  NativeFileSystemScope native;
  if (CopyFileW(Wide(from).c_str(), Wide(to).c_str(), overwrite ? FALSE : TRUE))
    return CallResult::Done();
  return CallResult::Failed(GetLastError());
}

void NotifyShellAssociationsChanged() {
  static const auto changeNotify =
      SystemFunction<decltype(&SHChangeNotify)>("shell32.dll", "SHChangeNotify");
  if (changeNotify != nullptr) changeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}
