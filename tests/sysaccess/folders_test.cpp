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

// Only the one file of that name directly in the folder goes, and only when
// it is a plain file with one name; nothing below the folder is looked at.
TEST_F(FoldersTest, RemoveFileDirectlyInTakesOnlyThatPlainFile) {
  MakeFile("a.lnk");
  MakeFile("A.lnk2");
  MakeFile("sub\\a.lnk");
  MakeFile("sub\\deeper\\a.lnk");
  MakeFile("other\\target.dat");
  MakeFile("locked.lnk");
  ASSERT_TRUE(CreateHardLinkW(Wide(root_ + "\\linked.lnk").c_str(),
                              Wide(root_ + "\\other\\target.dat").c_str(), nullptr));
  const HANDLE lock = CreateFileW(Wide(root_ + "\\locked.lnk").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  struct Case {
    const char* name;
    FileShape shape;
    CallResult::Kind result;
    bool removed;  // what the name led to is gone afterwards; otherwise it is as it was
  };
  const Case cases[] = {
      {"a.lnk", FileShape::Plain, CallResult::Kind::Done, true},
      {"missing.lnk", FileShape::Absent, CallResult::Kind::Done, true},
      {"linked.lnk", FileShape::SeveralNames, CallResult::Kind::Failed, false},
      {"sub", FileShape::Folder, CallResult::Kind::Failed, false},
      {"locked.lnk", FileShape::Plain, CallResult::Kind::Failed, false},
      // Never a path, a stream or a step up: no such name is directly here.
      {"sub\\a.lnk", FileShape::Absent, CallResult::Kind::Done, false},
      {"..", FileShape::Absent, CallResult::Kind::Done, false},
      {"a.lnk2:stream", FileShape::Absent, CallResult::Kind::Done, false},
  };
  for (const Case& c : cases) {
    const std::wstring path = Wide(root_ + "\\" + c.name);
    const bool there = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(ExamineFileDirectlyIn(root_, c.name), c.shape) << c.name;
    const FileRemoval removal = RemoveFileDirectlyIn(root_, c.name);
    EXPECT_EQ(removal.shape, c.shape) << c.name;
    EXPECT_EQ(removal.result.kind(), c.result) << c.name;
    EXPECT_EQ(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES, there && !c.removed) << c.name;
  }
  CloseHandle(lock);
  EXPECT_TRUE(Exists("sub\\a.lnk"));
  EXPECT_TRUE(Exists("sub\\deeper\\a.lnk"));
  EXPECT_TRUE(Exists("A.lnk2"));
  EXPECT_TRUE(Exists("other\\target.dat"));
  EXPECT_TRUE(Exists("linked.lnk"));
  EXPECT_EQ(RemoveFileDirectlyIn(root_ + "\\missing", "a.lnk").shape, FileShape::Absent);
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
  // A name that is a link, or a folder that is one, is never gone through.
  EXPECT_EQ(RemoveFileDirectlyIn(root + "\\walk", "link").shape, FileShape::Link);
  EXPECT_EQ(RemoveFileDirectlyIn(root + "\\walk\\link", "victim.lnk").shape, FileShape::Link);
  EXPECT_EQ(ExamineFileDirectlyIn(root + "\\walk\\link", "victim.lnk"), FileShape::Link);
  EXPECT_TRUE(FileExists(root + "\\outside\\victim.lnk"));
  EXPECT_NE(GetFileAttributesW(Wide(root + "\\walk\\link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
}
