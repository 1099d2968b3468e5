// Per-user places as a hostile or unlucky user leaves them: a Startup folder
// that the user's own settings point elsewhere, and a Run value whose name
// holds a surrogate without its partner.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/page_scans.h"
#include "app/page_view.h"
#include "core/registry_path.h"
#include "core/utf.h"
#include "startup/startup_entries.h"
#include "startup/startup_fixture.h"
#include "startup/startup_page.h"
#include "support/file_tree.h"
#include "support/recording_host.h"
#include "support/under_wine.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

// What the row with this button would remove.
std::string Preview(const StartupPage& page, const std::string& button) {
  for (const ResultRow& row : page.Shown().rows)
    if (row.controls.button == button) return PreviewStartupRow(row);
  return "";
}

std::string ShownName(const RecordingHost& host, std::size_t row) {
  return host.GetCaption("cssr" + std::to_string(201 + row));
}

int RowOf(const StartupPage& page, const std::string& name) {
  const auto& names = page.StartupNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// Run values written with their exact UTF-16 names, removed at the end.
class ExactRunValues {
 public:
  void Add(const std::wstring& name, const std::wstring& command) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    names_.push_back(name);
  }
  ~ExactRunValues() {
    for (const auto& name : names_) RegRemoveValue(kUserRunKey, NarrowExact(name));
  }

 private:
  std::vector<std::wstring> names_;
};

bool RunValueThere(const std::wstring& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  const bool there =
      RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return there;
}

}  // namespace

// The per-user Startup folder is named in HKEY_CURRENT_USER, which any
// program of the user can change. Its files are removed with administrator
// rights only where the folder lies inside the user's own profile; pointed
// anywhere else, the row fails and says why, and nothing there is touched.
TEST(PerUserPlaces, StartupFilesAreRemovedOnlyInsideTheUsersProfile) {
  const std::string profile = OwnProfileFolder();
  ASSERT_FALSE(profile.empty());
  const std::string victim = "C:\\tavik_victim";
  struct Case {
    const char* what;
    std::string folder;  // "" : the fixture's folder inside the profile
    bool removed;
  } cases[] = {
      {"a folder elsewhere on the disk", victim, false},
      {"a path that climbs out of the profile", profile + "\\..\\..\\tavik_victim", false},
      {"a folder inside the profile", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartupFixture f;
    RemoveTestTree(victim);
    const std::string folder = c.folder.empty() ? f.userFolder : c.folder;
    f.File(victim + "\\k.dat");
    f.File(victim + "\\sub\\k.dat");
    f.File(folder + "\\k.dat");
    f.File(folder + "\\sub\\k.dat");
    f.UserStartupFolderAt(folder);
    RecordingHost host;
    StartupPage page;
    ShowStartupScan(host, page, EditionFamily::Vista);
    // Listing stays as it is: the entry is shown wherever it lies.
    ASSERT_EQ(page.StartupNames(), std::vector<std::string>{"k.dat"});
    const std::string tip = Preview(page, "clsr201");

    PressRowButton(host, page.Shown(), "clsr201", RemoveStartupRow);
    EXPECT_EQ(host.GetCaption("clsr201"), c.removed ? "执行成功" : "执行失败");
    EXPECT_EQ(FileExists(folder + "\\k.dat"), !c.removed);
    EXPECT_TRUE(FileExists(folder + "\\sub\\k.dat"));  // only the listed top-level file is an entry
    if (!c.removed) {
      EXPECT_TRUE(FileExists(victim + "\\k.dat"));
      EXPECT_TRUE(FileExists(victim + "\\sub\\k.dat"));
      EXPECT_NE(tip.find("不在当前用户的配置文件夹内"), std::string::npos) << tip;
      EXPECT_EQ(tip.find("删除文件"), std::string::npos) << tip;
    } else {
      EXPECT_NE(tip.find("删除文件 " + folder + "\\k.dat"), std::string::npos) << tip;
    }
    RemoveTestTree(victim);
  }
}

// Built by the test script: tavik_startup_link in the profile is a link to
// C:\tavik_fixture\outside, which holds victim.lnk.
TEST(PerUserPlaces, NoLinkBelowTheProfileLeadsTheRemovalOut) {
  const char* link = std::getenv("TAVIK_PROFILE_LINK");
  if (!link) GTEST_SKIP() << "run through scripts/wine-test.sh, which builds the link";
  const std::string victim = std::string(std::getenv("TAVIK_REPARSE_FIXTURE")) + "\\outside\\victim.lnk";
  ASSERT_TRUE(FileExists(victim));
  const std::string profile = OwnProfileFolder();
  // The link is made in the folder Wine gives the account; the program must
  // name the same one.
  ASSERT_EQ(AsciiUpper(profile + "\\tavik_startup_link"), AsciiUpper(link));
  for (const std::string& folder : {std::string(link), std::string(link) + "\\."}) {
    StartupFixture f;
    f.UserStartupFolderAt(folder);
    RecordingHost host;
    StartupPage page;
    ShowStartupScan(host, page, EditionFamily::Vista);
    ASSERT_EQ(page.StartupNames(), std::vector<std::string>{"victim.lnk"}) << folder;
    PressRowButton(host, page.Shown(), "clsr201", RemoveStartupRow);
    EXPECT_EQ(host.GetCaption("clsr201"), "执行失败") << folder;
    EXPECT_TRUE(FileExists(victim)) << folder;
  }
  EXPECT_EQ(HeldPerUserFolder(link).verdict(), PlaceVerdict::ReparsePointOnTheWay);
  EXPECT_EQ(HeldPerUserFolder(std::string(link) + "\\deeper").verdict(),
            PlaceVerdict::ReparsePointOnTheWay);
}

// While a trusted folder is held, no folder between the profile and it can
// be renamed away and replaced by a link.
TEST(PerUserPlaces, AHeldFolderCannotBeSwappedMeanwhile) {
  if (RunningUnderWine()) GTEST_SKIP() << "Wine lets a folder with open handles be renamed";
  StartupFixture f;
  const std::string inner = f.userFolder + "\\a\\b";
  f.File(inner + "\\k.dat");
  {
    HeldPerUserFolder held(inner);
    ASSERT_TRUE(held.trusted());
    EXPECT_FALSE(MoveFileW(Wide(f.userFolder + "\\a").c_str(), Wide(f.userFolder + "\\moved").c_str()));
    EXPECT_FALSE(MoveFileW(Wide(inner).c_str(), Wide(f.userFolder + "\\moved").c_str()));
  }
  EXPECT_TRUE(MoveFileW(Wide(inner).c_str(), Wide(f.userFolder + "\\moved").c_str()));
}

// One odd name must not hide the other entries of the user Run key; it is
// shown with U+FFFD and its row removes exactly that value, even beside a
// name that shows the same.
TEST(PerUserPlaces, AnOddRunNameHidesNothingAndIsRemovedExactly) {
  StartupFixture f;
  ExactRunValues values;
  const std::wstring odd = L"Acc\xD800Odd";
  const std::wstring twin = L"Acc\xD801Odd";
  const std::wstring lowFirst = std::wstring(1, wchar_t(0xDC00)) + L"low";
  values.Add(L"AccNormal", L"C:\\tools\\normal.exe");
  values.Add(odd, L"C:\\tools\\odd.exe");
  values.Add(twin, L"C:\\tools\\twin.exe");
  values.Add(lowFirst, L"C:\\tools\\low.exe");

  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.StartupNames().size(), 4u);
  const int normalRow = RowOf(page, "AccNormal");
  const int oddRow = RowOf(page, NarrowExact(odd));
  const int twinRow = RowOf(page, NarrowExact(twin));
  const int lowRow = RowOf(page, NarrowExact(lowFirst));
  ASSERT_TRUE(normalRow >= 0 && oddRow >= 0 && twinRow >= 0 && lowRow >= 0);
  EXPECT_EQ(ShownName(host, normalRow), "AccNormal");
  EXPECT_EQ(ShownName(host, oddRow), "Acc\xEF\xBF\xBDOdd");
  EXPECT_EQ(ShownName(host, twinRow), "Acc\xEF\xBF\xBDOdd");
  EXPECT_EQ(ShownName(host, lowRow), "\xEF\xBF\xBDlow");
  EXPECT_EQ(host.GetCaption("yssr" + std::to_string(201 + oddRow)), "路径:C:\\tools\\odd.exe");
  EXPECT_EQ(DisplayText(Preview(page, "clsr" + std::to_string(201 + oddRow))),
            Preview(page, "clsr" + std::to_string(201 + oddRow)));

  PressRowButton(host, page.Shown(), "clsr" + std::to_string(201 + oddRow), RemoveStartupRow);
  EXPECT_EQ(host.GetCaption("clsr" + std::to_string(201 + oddRow)), "执行成功");
  EXPECT_FALSE(RunValueThere(odd));
  EXPECT_TRUE(RunValueThere(twin));
  EXPECT_TRUE(RunValueThere(L"AccNormal"));
  EXPECT_TRUE(RunValueThere(lowFirst));

  PressRowButton(host, page.Shown(), "clsr" + std::to_string(201 + lowRow), RemoveStartupRow);
  EXPECT_EQ(host.GetCaption("clsr" + std::to_string(201 + lowRow)), "执行成功");
  EXPECT_FALSE(RunValueThere(lowFirst));

  ShowStartupScan(host, page, EditionFamily::Vista);
  EXPECT_EQ(page.StartupNames().size(), 2u);
  EXPECT_GE(RowOf(page, "AccNormal"), 0);
  EXPECT_GE(RowOf(page, NarrowExact(twin)), 0);
}

// A Run value far larger than any command is not read whole: it is listed as
// too large, the entries beside it as they are, and its row still removes it.
TEST(PerUserPlaces, AHugeRunValueIsShownAsTooLargeAndHidesNothing) {
  StartupFixture f;
  ExactRunValues values;
  values.Add(L"AccNormal", L"C:\\tools\\normal.exe");
  values.Add(L"AccHuge", std::wstring(kTypedValueLimit, L'x'));

  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  ASSERT_EQ(page.StartupNames().size(), 2u);
  const int normalRow = RowOf(page, "AccNormal");
  const int hugeRow = RowOf(page, "AccHuge");
  ASSERT_TRUE(normalRow >= 0 && hugeRow >= 0);
  EXPECT_EQ(host.GetCaption("yssr" + std::to_string(201 + normalRow)), "路径:C:\\tools\\normal.exe");
  EXPECT_EQ(host.GetCaption("yssr" + std::to_string(201 + hugeRow)), std::string("路径:") + kTooLargeValueText);

  PressRowButton(host, page.Shown(), "clsr" + std::to_string(201 + hugeRow), RemoveStartupRow);
  EXPECT_EQ(host.GetCaption("clsr" + std::to_string(201 + hugeRow)), "执行成功");
  EXPECT_FALSE(RunValueThere(L"AccHuge"));
  EXPECT_TRUE(RunValueThere(L"AccNormal"));
}

// The same for a Startup-folder file, where the file system can hold such a
// name (NTFS can; Wine's Unix names cannot).
TEST(PerUserPlaces, AnOddFileNameIsShownAndRemovedExactly) {
  StartupFixture f;
  f.File(f.userFolder + "\\AccNormal.lnk");
  const std::wstring odd = L"Acc\xD800Odd.lnk";
  const std::wstring oddPath = Wide(f.userFolder) + L"\\" + odd;
  HANDLE file = CreateFileW(oddPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this file system holds no such name";
  CloseHandle(file);
  if (GetFileAttributesW(oddPath.c_str()) == INVALID_FILE_ATTRIBUTES ||
      ListFolderFiles(f.userFolder).size() != 2)
    GTEST_SKIP() << "this file system changed the name";
  RecordingHost host;
  StartupPage page;
  ShowStartupScan(host, page, EditionFamily::Vista);
  const int oddRow = RowOf(page, NarrowExact(odd));
  ASSERT_GE(oddRow, 0);
  ASSERT_GE(RowOf(page, "AccNormal.lnk"), 0);
  EXPECT_EQ(ShownName(host, oddRow), "Acc\xEF\xBF\xBDOdd.lnk");
  PressRowButton(host, page.Shown(), "clsr" + std::to_string(201 + oddRow), RemoveStartupRow);
  EXPECT_EQ(host.GetCaption("clsr" + std::to_string(201 + oddRow)), "执行成功");
  EXPECT_EQ(GetFileAttributesW(oddPath.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(FileExists(f.userFolder + "\\AccNormal.lnk"));
}
