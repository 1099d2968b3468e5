#include "sysaccess/system.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "sysaccess/win_text.h"

bool AppClosing = false;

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
    static const VersionLibrary library = Load();
    return library;
  }

 private:
  static VersionLibrary Load() {
    VersionLibrary v;
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return v;
    HMODULE module = LoadLibraryW((std::wstring(folder) + L"\\version.dll").c_str());
    if (!module) return v;
    v.getSize = reinterpret_cast<SizeFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetFileVersionInfoSizeW")));
    v.getInfo = reinterpret_cast<InfoFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetFileVersionInfoW")));
    v.query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "VerQueryValueW")));
    return v;
  }
};

// Receives the previous redirection state; nobody reads it back.
PVOID g_previousRedirection = nullptr;

std::string FolderOfCommand(const std::string& commandLine) {
  std::string text = commandLine;
  if (!text.empty() && text[0] == '"') text.erase(0, 1);
  const auto slash = text.rfind('\\');
  return slash == std::string::npos ? std::string() : text.substr(0, slash);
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

std::string WindowsFolder() {
  std::string windir = GetEnvVar("windir");
  while (!windir.empty() && (windir.back() == '\\' || windir.back() == '/')) windir.pop_back();
  return windir;
}

std::string SystemToolCommand(const std::string& exeName) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  std::string path = (length > 0 && length < MAX_PATH) ? Narrow(folder) : WindowsFolder() + "\\system32";
  return "\"" + path + "\\" + exeName + "\"";
}

void ProcessPendingMessages() {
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

std::uint32_t RunAndWait(const std::string& commandLine, int waitMs, int showState) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showState);
  SetCurrentDirectoryW(Wide(FolderOfCommand(commandLine)).c_str());

  std::wstring mutableLine = Wide(commandLine);
  mutableLine.push_back(L'\0');
  PROCESS_INFORMATION process = {};
  DWORD exitCode = 0;
  if (CreateProcessW(nullptr, &mutableLine[0], nullptr, nullptr, FALSE,
                     CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                     &process)) {
    if (waitMs == -1) {
      DWORD wait;
      do {
        if (AppClosing) break;
        wait = WaitForSingleObject(process.hProcess, 100);
        ProcessPendingMessages();
      } while (wait == WAIT_TIMEOUT);
    } else {
      WaitForSingleObject(process.hProcess, static_cast<DWORD>(waitMs));
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  const std::string windir = WindowsFolder();
  const auto slash = windir.rfind('\\');
  if (slash != std::string::npos) SetCurrentDirectoryW(Wide(windir.substr(0, slash + 1)).c_str());
  return exitCode;
}

bool DisableFsRedirection() {
  using DisableFn = BOOL(WINAPI*)(PVOID*);
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (!kernel32) return true;
  const auto disable = reinterpret_cast<DisableFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "Wow64DisableWow64FsRedirection")));
  if (disable) disable(&g_previousRedirection);
  return true;
}

void GetOwnFileVersion(std::string& version) {
  version.clear();
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  FileVersionStrings strings;
  if (!ReadVersionStrings(Narrow(path), strings, "")) return;
  VS_FIXEDFILEINFO fixed;
  static_assert(sizeof(fixed) == sizeof(strings.FixedInfo), "fixed block is 52 bytes");
  memcpy(&fixed, strings.FixedInfo, sizeof(fixed));
  if (fixed.dwSignature != 0xFEEF04BD) return;
  version = std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." +
            std::to_string(LOWORD(fixed.dwFileVersionMS)) + "." +
            std::to_string(HIWORD(fixed.dwFileVersionLS)) + "." +
            std::to_string(LOWORD(fixed.dwFileVersionLS));
}

bool ReadVersionStrings(const std::string& filePath, FileVersionStrings& strings,
                        const std::string& extraKey) {
  strings = FileVersionStrings();
  const VersionLibrary& api = VersionLibrary::Get();
  if (!api.getSize || !api.getInfo || !api.query) return false;
  const std::wstring path = Wide(filePath);
  DWORD handle = 0;
  const DWORD size = api.getSize(path.c_str(), &handle);
  if (size == 0) return false;
  std::vector<BYTE> data(size);
  if (!api.getInfo(path.c_str(), 0, size, data.data())) return false;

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

void ExpandLeadingEnvVar(const std::string& path, std::string& expanded) {
  expanded = ExpandLeadingEnvVarWith(path, GetEnvVar);
}

void ExeFromCommandLine(const std::string& commandLine, std::string& exePath) {
  // Long command lines are rare; one pump keeps the window responsive.
  ProcessPendingMessages();
  exePath = ExeFromCommandLineWith(commandLine, GetEnvVar);
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty()) return false;
  if (FolderExists(folder)) return true;
  const auto slash = folder.rfind('\\');
  if (slash != std::string::npos && slash > 2) CreateFolder(folder.substr(0, slash));
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  return FolderExists(folder);
}

bool DeleteFileAt(const std::string& path) {
  DeleteFileW(Wide(path).c_str());
  return GetFileAttributesW(Wide(path).c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
  return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), overwrite ? FALSE : TRUE) != FALSE;
}

void NotifyShellAssociationsChanged() {
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}
