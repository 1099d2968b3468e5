// File-system redirection is off only inside the helpers: what they write to
// the system folder lands in the native folder, and afterwards the thread
// sees the 32-bit folder again, so libraries it loads by name are 32-bit ones.
#include <gtest/gtest.h>
#include <windows.h>

#include "sysaccess/edition.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

bool SeenByThisThread(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

WORD MachineOf(HMODULE module) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->FileHeader.Machine;
}

}  // namespace

TEST(NativeFileSystem, HelpersWriteToTheNativeSystemFolderAndLeaveRedirectionOn) {
  const std::string probe = SystemFolder() + "\\tavik_native_probe.txt";
  DeleteFileAt(probe);
  ASSERT_TRUE(WriteFileReplacing(probe, "probe", 5));
  EXPECT_TRUE(FileExists(probe));
  EXPECT_EQ(ListFolderFiles(SystemFolder()).size() > 0, true);
  RunAndWait(SystemToolCommand("cmd.exe") + " /D /c exit 0", -1, 0, NeverCancelled());
  FileVersionStrings strings;
  ReadVersionStrings(SystemFolder() + "\\kernel32.dll", strings, "");

  // Outside the helpers the thread is redirected again: on 64-bit Windows the
  // file is not in the 32-bit folder it now sees.
  EXPECT_EQ(SeenByThisThread(probe), !Is64BitWindows());
  {
    NativeFileSystemScope native;
    EXPECT_EQ(native.active(), Is64BitWindows());
    EXPECT_TRUE(SeenByThisThread(probe));
  }
  EXPECT_EQ(SeenByThisThread(probe), !Is64BitWindows());

  // A system library loaded by name now is this program's own kind.
  HMODULE library = LoadLibraryW(L"mpr.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(MachineOf(library), IMAGE_FILE_MACHINE_I386);
  FreeLibrary(library);

  EXPECT_TRUE(DeleteFileAt(probe));
  EXPECT_FALSE(FileExists(probe));
}

// Scopes nest: an inner one ending does not switch redirection back on for
// the outer one.
TEST(NativeFileSystem, ScopesNest) {
  const std::string probe = SystemFolder() + "\\tavik_nested_probe.txt";
  ASSERT_TRUE(WriteFileReplacing(probe, "x", 1));
  {
    NativeFileSystemScope outer;
    { NativeFileSystemScope inner; }
    EXPECT_TRUE(SeenByThisThread(probe));
  }
  EXPECT_EQ(SeenByThisThread(probe), !Is64BitWindows());
  EXPECT_TRUE(DeleteFileAt(probe));
}
