#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>

#include "sysaccess/resources.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(Wide(path).c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
std::string ResourceBytes() {
  HRSRC r = FindResourceW(nullptr, L"BLOB", L"TESTDATA");
  if (!r) return std::string();
  return std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, r))),
                     SizeofResource(nullptr, r));
}
std::string TempPath(const std::string& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return Narrow(temp) + name;
}
}  // namespace

TEST(ExtractResourceToFile, WritesTheExactBytesAndOverwrites) {
  const std::string target = TempPath("tavik_extract_test.bin");
  DeleteFileAt(target);
  const std::string expected = ResourceBytes();
  ASSERT_EQ(expected.size(), 3000u);
  // Asked in lower case, stored in upper case.
  ASSERT_TRUE(ExtractResourceToFile("testdata", "blob", target));
  EXPECT_EQ(ReadAll(target), expected);
  ASSERT_TRUE(ExtractResourceToFile("TESTDATA", "BLOB", target));
  EXPECT_EQ(ReadAll(target), expected);
  EXPECT_TRUE(DeleteFileAt(target));
}

TEST(ExtractResourceToFile, FailuresLeaveNoFile) {
  const std::string target = TempPath("tavik_extract_missing.bin");
  DeleteFileAt(target);
  EXPECT_FALSE(ExtractResourceToFile("testdata", "nosuch", target));
  EXPECT_FALSE(FileExists(target));
  EXPECT_FALSE(ExtractResourceToFile("testdata", "blob", TempPath("no\\such\\folder\\x.bin")));
  EXPECT_FALSE(ExtractResourceToFile("testdata", "blob", ""));
}

TEST(ExtractResourceToFile, FileInUseFailsAndKeepsItsContent) {
  const std::string target = TempPath("tavik_extract_locked.bin");
  {
    std::ofstream out(Wide(target).c_str(), std::ios::binary);
    out << "original";
  }
  HANDLE lock = CreateFileW(Wide(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ExtractResourceToFile("testdata", "blob", target));
  CloseHandle(lock);
  EXPECT_EQ(ReadAll(target), "original");
  DeleteFileAt(target);
}

// A write that fails half way (here: the source bytes cannot be read) must not
// leave the payload empty or cut short: the old file stays whole, and nothing
// is left beside it.
TEST(ExtractResourceToFile, FailedWriteKeepsTheOldFileWhole) {
  const std::string folder = TempPath("tavik_replace_test");
  CreateFolder(folder);
  const std::string target = folder + "\\payload.dll";
  {
    std::ofstream out(Wide(target).c_str(), std::ios::binary);
    out << "old payload";
  }
  void* unreadable = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(unreadable, nullptr);
  EXPECT_FALSE(WriteFileReplacing(target, unreadable, 4096));
  VirtualFree(unreadable, 0, MEM_RELEASE);
  EXPECT_EQ(ReadAll(target), "old payload");
  EXPECT_EQ(ListFolderFiles(folder), std::vector<std::string>{"payload.dll"});

  ASSERT_TRUE(ExtractResourceToFile("testdata", "blob", target));
  EXPECT_EQ(ReadAll(target), ResourceBytes());
  EXPECT_EQ(ListFolderFiles(folder), std::vector<std::string>{"payload.dll"});
  DeleteFileAt(target);
  RemoveDirectoryW(Wide(folder).c_str());
}
