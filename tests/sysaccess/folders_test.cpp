#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "sysaccess/system.h"
#include "sysaccess/win_text.h"
#include "support/file_tree.h"

namespace {

class FoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    root_ = Narrow(temp) + "TavikFolders_" +
            testing::UnitTest::GetInstance()->current_test_info()->name();
    RemoveTestTree(root_);
    ASSERT_TRUE(CreateFolder(root_));
  }
  void TearDown() override { RemoveTestTree(root_); }

  void MakeFile(const std::string& relative, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    const std::string path = root_ + "\\" + relative;
    CreateFolder(path.substr(0, path.rfind('\\')));
    HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    CloseHandle(h);
    SetFileAttributesW(Wide(path).c_str(), attributes);
  }
  bool Exists(const std::string& relative) { return FileExists(root_ + "\\" + relative); }


  std::string root_;
};

}  // namespace

TEST_F(FoldersTest, ListFolderFilesTakesOrdinaryFilesDirectlyInTheFolder) {
  MakeFile("a.lnk");
  MakeFile("desktop.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFile("hidden.lnk", FILE_ATTRIBUTE_HIDDEN);
  MakeFile("ro.lnk", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  MakeFile("x\\b.lnk");
  std::vector<std::string> files = ListFolderFiles(root_ + "\\");
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"a.lnk", "hidden.lnk", "ro.lnk"}));
  EXPECT_TRUE(ListFolderFiles(root_ + "\\missing").empty());
}

TEST_F(FoldersTest, DeleteNamedFilesIsExactAndRecursive) {
  MakeFile("a.lnk");
  MakeFile("A.lnk2");
  MakeFile("sub\\a.lnk", FILE_ATTRIBUTE_HIDDEN);
  MakeFile("sub\\deeper\\a.lnk");
  MakeFile("other\\A.lnk");  // file names ignore case on Windows: its own folder
  DeleteNamedFiles(root_, "a.lnk");
  EXPECT_FALSE(Exists("a.lnk"));
  EXPECT_FALSE(Exists("sub\\a.lnk"));
  EXPECT_FALSE(Exists("sub\\deeper\\a.lnk"));
  EXPECT_TRUE(Exists("other\\A.lnk"));
  EXPECT_TRUE(Exists("A.lnk2"));
}

TEST_F(FoldersTest, FindFilesByEndingIgnoresCaseAndHonoursDepth) {
  MakeFile("t.JOB");
  MakeFile("one\\two\\three\\deep.job");
  MakeFile("one\\other.txt");
  std::vector<std::string> paths, names;
  FindFilesByEnding(root_, ".job", 0, paths, names);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"deep", "t"}));
  EXPECT_EQ(paths.size(), 2u);

  paths.clear();
  names.clear();
  // A limit N queues only folders whose path has fewer than N backslashes.
  const int rootDepth = CountChar("\\", root_);
  FindFilesByEnding(root_, ".job", rootDepth + 2, paths, names);
  EXPECT_EQ(names, std::vector<std::string>{"t"});

  paths.clear();
  names.clear();
  FindFilesByEnding(root_, ".*", 0, paths, names);
  EXPECT_EQ(paths.size(), 3u);
}

// The test script builds this fixture with real reparse points (Wine shows a
// Unix symbolic link to a folder as a directory reparse point):
//   walk\sub\x.txt, walk\sub\loop -> walk, walk\link -> outside,
//   outside\victim.lnk
TEST(FolderWalks, NeverFollowReparsePoints) {
  const char* fixture = std::getenv("TAVIK_REPARSE_FIXTURE");
  if (!fixture) GTEST_SKIP() << "run through scripts/test.sh, which builds the fixture";
  const std::string root = fixture;
  const DWORD loop = GetFileAttributesW(Wide(root + "\\walk\\sub\\loop").c_str());
  ASSERT_NE(loop, INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(loop & FILE_ATTRIBUTE_REPARSE_POINT);
  ASSERT_TRUE(FileExists(root + "\\walk\\link\\victim.lnk"));  // reachable through the link

  std::vector<std::string> paths, names;
  FindFilesByEnding(root + "\\walk", ".*", 0, paths, names);  // the loop must not make this endless
  EXPECT_EQ(names, std::vector<std::string>{"x"});
  DeleteNamedFiles(root + "\\walk", "victim.lnk");
  EXPECT_TRUE(FileExists(root + "\\outside\\victim.lnk"));
}
