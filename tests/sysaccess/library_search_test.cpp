// The libraries that system DLLs load later by name are in memory from the
// system folder before the window exists, so a copy planted beside the
// program is never the one taken.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sysaccess/library_search.h"
#include "sysaccess/system.h"
#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

// The folders a 32-bit system library may be reported from: the system folder,
// and on 64-bit Windows its 32-bit counterpart.
std::vector<std::string> SystemLibraryFolders() {
  std::vector<std::string> folders{Upper(SystemFolder())};
  using Wow64FolderFn = UINT(WINAPI*)(LPWSTR, UINT);
  const auto wow64Folder = reinterpret_cast<Wow64FolderFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemWow64DirectoryW")));
  wchar_t buffer[MAX_PATH];
  if (wow64Folder) {
    const UINT length = wow64Folder(buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH) folders.push_back(Upper(Narrow(buffer)));
  }
  return folders;
}

}  // namespace

TEST(LibrarySearch, LibrariesLoadedAheadComeFromTheSystemFolder) {
  RestrictDllSearchToSystemFolder();
  const std::vector<std::string> folders = SystemLibraryFolders();
  int loaded = 0;
  for (const std::string& name : LibrariesLoadedAhead()) {
    // Present in the folder this 32-bit program sees: it must be in memory now.
    if (GetFileAttributesW(Wide(SystemFolder() + "\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES)
      continue;
    HMODULE module = GetModuleHandleW(Wide(name).c_str());
    ASSERT_NE(module, nullptr) << name;
    ++loaded;
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH * 2);
    ASSERT_GT(length, 0u) << name;
    std::string folder = Upper(Narrow(std::wstring(path, length)));
    folder.resize(folder.rfind('\\'));
    EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << name << ": " << folder;
  }
  EXPECT_GT(loaded, 0);
}

// The libraries the program does not import are taken, when a function of
// theirs is first asked for, from the system folder; a missing library or
// function is nullptr, not a failure.
TEST(LibrarySearch, FunctionsOfLibrariesNotImportedComeFromTheSystemFolder) {
  const std::vector<std::string> folders = SystemLibraryFolders();
  struct Case {
    const char* library;
    const char* function;
    bool present;
  };
  const Case cases[] = {
      {"shell32.dll", "SHGetFolderPathW", true},
      {"comdlg32.dll", "GetOpenFileNameW", true},
      {"crypt32.dll", "CertGetNameStringW", true},
      {"winspool.drv", "EnumPrintersW", true},
      {"shell32.dll", "NoSuchFunctionInShell32", false},
      {"tavik-no-such-library.dll", "GetOpenFileNameW", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.library) + " " + c.function);
    void* function = SystemLibraryFunction(c.library, c.function);
    if (!c.present) {
      EXPECT_EQ(function, nullptr);
      continue;
    }
    ASSERT_NE(function, nullptr);
    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   static_cast<LPCWSTR>(function), &module));
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH * 2);
    ASSERT_GT(length, 0u);
    std::string folder = Upper(Narrow(std::wstring(path, length)));
    folder.resize(folder.rfind('\\'));
    EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << folder;
    // The same address the library itself gives.
    EXPECT_EQ(function, reinterpret_cast<void*>(GetProcAddress(module, c.function)));
  }
}
