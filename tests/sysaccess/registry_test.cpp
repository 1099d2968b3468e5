#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <cstring>

#include "sysaccess/bounded_call.h"
#include "sysaccess/edition.h"
#include "core/utf.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_content.h"
#include "sysaccess/win_text.h"
#include "support/call_result_print.h"
#include "support/key_access_list.h"

namespace {

// A disposable key per test, removed at the end.
class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = std::string("HKEY_CURRENT_USER\\Software\\TavikTests\\") +
            testing::UnitTest::GetInstance()->current_test_info()->name();
    RegRemoveKey(base_);
  }
  void TearDown() override { RegRemoveKey(base_); }
  std::string base_;
};

// Reads a value with the plain Windows API, to check what was really stored.
bool RawQuery(HKEY root, const std::wstring& sub, const std::wstring& name, DWORD& type,
              std::string& bytes, REGSAM view = 0) {
  HKEY key;
  if (RegOpenKeyExW(root, sub.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
  DWORD size = 0;
  LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
  bytes.assign(size, '\0');
  if (rc == ERROR_SUCCESS && size)
    rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

}  // namespace

TEST_F(RegistryTest, PathFormsAddressTheSameKey) {
  ASSERT_TRUE(RegWriteDword(base_, "v", 7));
  EXPECT_EQ(RegReadDword(base_ + "\\", "v"), 7u);
  std::string lower = base_;
  lower.replace(0, std::strlen("HKEY_CURRENT_USER"), "hkey_current_user");
  EXPECT_EQ(RegReadDword(lower, "v"), 7u);
  EXPECT_TRUE(RegKeyExists(lower + "\\"));
}

TEST_F(RegistryTest, AbbreviatedRootFailsEverywhereAndCreatesNothing) {
  const std::string abbreviated = "HKCU\\Software\\TavikTests\\Abbreviated";
  std::string text = "x";
  RegReadString(abbreviated, "v", text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(RegReadDword(abbreviated, "v"), 0u);
  EXPECT_FALSE(RegWriteDword(abbreviated, "v", 1));
  EXPECT_FALSE(RegWriteString(abbreviated, "v", "x"));
  EXPECT_FALSE(RegKeyExists(abbreviated));
  EXPECT_FALSE(RegRemoveKey(abbreviated));
  std::vector<std::string> names{"kept"};
  EXPECT_FALSE(RegListNames(abbreviated, names, true));
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
  EXPECT_FALSE(RegKeyExists("HKEY_CURRENT_USER\\Software\\TavikTests\\Abbreviated"));
}

TEST_F(RegistryTest, TextIsCutAtCrLfAndNulAndStoredWithOneNul) {
  ASSERT_TRUE(RegWriteString(base_, "two", "a\r\nsecond line"));
  std::string raw;
  ASSERT_TRUE(RegReadTypedString(base_, "two", kRegSz, raw));
  EXPECT_EQ(raw, std::string("a\0\0\0", 4));  // one UTF-16 character + one NUL
  std::string text;
  RegReadString(base_, "two", text);
  EXPECT_EQ(text, "a");

  // A stored value with two lines and an inner NUL reads as its first line.
  const std::u16string stored = u"first\r\nsecond";
  ASSERT_TRUE(RegWriteTypedBuffer(base_, "raw", kRegSz, stored.data(),
                                  static_cast<std::uint32_t>(stored.size() * 2)));
  RegReadString(base_, "raw", text);
  EXPECT_EQ(text, "first");
  const std::u16string withNul(u"ab\0cd", 5);
  ASSERT_TRUE(RegWriteTypedBuffer(base_, "nul", kRegSz, withNul.data(), 10));
  RegReadString(base_, "nul", text);
  EXPECT_EQ(text, "ab");
}

TEST_F(RegistryTest, ChineseNamesAndTextsAreStoredAsUnicode) {
  ASSERT_TRUE(RegWriteString(base_ + "\\子键", "名称", "宋体 (&R)"));
  DWORD type = 0;
  std::string bytes;
  const std::wstring sub = L"Software\\TavikTests\\ChineseNamesAndTextsAreStoredAsUnicode\\子键";
  ASSERT_TRUE(RawQuery(HKEY_CURRENT_USER, sub, L"名称", type, bytes));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  const std::wstring expected = L"宋体 (&R)";
  ASSERT_EQ(bytes.size(), (expected.size() + 1) * 2);
  EXPECT_EQ(std::memcmp(bytes.data(), expected.c_str(), expected.size() * 2), 0);
  std::string back;
  RegReadString(base_ + "\\子键", "名称", back);
  EXPECT_EQ(back, "宋体 (&R)");
}

TEST_F(RegistryTest, TypedReadsNeedTheExactType) {
  ASSERT_TRUE(RegWriteString(base_, "sz", "text"));
  ASSERT_TRUE(RegWriteExpandString(base_, "expand", "%windir%\\x"));
  ASSERT_TRUE(RegWriteDword(base_, "zero", 0));
  std::string text = "junk";
  RegReadString(base_, "expand", text);
  EXPECT_EQ(text, "");
  RegReadExpandString(base_, "sz", text);
  EXPECT_EQ(text, "");
  RegReadExpandString(base_, "expand", text);
  EXPECT_EQ(text, "%windir%\\x");  // left unexpanded
  EXPECT_EQ(RegReadDword(base_, "missing"), 0u);
  EXPECT_EQ(RegReadDword(base_, "zero"), 0u);
  EXPECT_EQ(RegReadDword(base_, "sz"), 0u);
  std::string bytes = "junk";
  EXPECT_FALSE(RegReadBinary(base_, "sz", bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_TRUE(RegValueExists(base_, "sz"));
  EXPECT_FALSE(RegValueExists(base_, "missing"));
  EXPECT_FALSE(RegValueExists(base_, ""));
  ASSERT_TRUE(RegWriteString(base_, "", "default"));
  EXPECT_TRUE(RegValueExists(base_, ""));
}

TEST_F(RegistryTest, ShortDwordIsReadWithoutReadingPastItsData) {
  const unsigned char two[2] = {0x34, 0x12};
  ASSERT_TRUE(RegWriteTypedBuffer(base_, "short", kRegDword, two, 2));
  EXPECT_EQ(RegReadDword(base_, "short"), 0x1234u);
  ASSERT_TRUE(RegWriteTypedBuffer(base_, "empty", kRegDword, two, 0));
  EXPECT_EQ(RegReadDword(base_, "empty"), 0u);
  ASSERT_TRUE(RegWriteDword(base_, "full", 0xDEADBEEF));
  EXPECT_EQ(RegReadDword(base_, "full"), 0xDEADBEEFu);
}

TEST_F(RegistryTest, WritesCreateMissingKeys) {
  const std::string deep = base_ + "\\one\\two";
  EXPECT_FALSE(RegKeyExists(base_ + "\\one"));
  ASSERT_TRUE(RegWriteDword(deep, "n", 5));
  EXPECT_TRUE(RegKeyExists(base_ + "\\one"));
  EXPECT_EQ(RegReadDword(deep, "n"), 5u);
}

TEST_F(RegistryTest, HexInBothCases) {
  ASSERT_TRUE(RegWriteBinaryHex(base_, "bin", "0aff"));
  std::string hex;
  RegReadBinaryHex(base_, "bin", hex);
  EXPECT_EQ(hex, "0AFF");
  std::string bytes;
  ASSERT_TRUE(RegReadBinary(base_, "bin", bytes));
  EXPECT_EQ(bytes, std::string("\x0A\xFF", 2));
  ASSERT_TRUE(RegWriteBinaryHex(base_, "upper", "15000000"));
  RegReadBinaryHex(base_, "upper", hex);
  EXPECT_EQ(hex, "15000000");
  RegReadBinaryHex(base_, "missing", hex);
  EXPECT_EQ(hex, "");
}

TEST_F(RegistryTest, RemovalsOfAbsentThingsAreFalse) {
  EXPECT_FALSE(RegRemoveValue(base_, "v"));
  EXPECT_FALSE(RegRemoveKey(base_));
  ASSERT_TRUE(RegWriteDword(base_, "v", 1));
  EXPECT_TRUE(RegRemoveValue(base_, "v"));
  EXPECT_FALSE(RegRemoveValue(base_, "v"));
  // A root key is never removed, whatever the path's form.
  EXPECT_FALSE(RegRemoveKey("HKEY_CURRENT_USER"));
  EXPECT_FALSE(RegRemoveKey("HKEY_CURRENT_USER\\"));
  EXPECT_TRUE(RegKeyExists("HKEY_CURRENT_USER\\Software"));
}

TEST_F(RegistryTest, KeyAbsentOnlyWhenNotThere) {
  EXPECT_TRUE(RegKeyAbsent(base_));
  EXPECT_TRUE(RegKeyAbsent(base_ + "\\deeper\\still"));
  EXPECT_TRUE(RegKeyAbsent("HKCU\\Software"));  // no such root name
  ASSERT_TRUE(RegWriteDword(base_, "v", 1));
  EXPECT_FALSE(RegKeyAbsent(base_));
  EXPECT_FALSE(RegKeyAbsent(base_ + "\\"));
  EXPECT_FALSE(RegKeyAbsent("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services"));
}

TEST_F(RegistryTest, RemoveKeyTakesTheWholeTree) {
  for (const char* sub : {"\\a\\b\\c", "\\a\\d", "\\e", "\\a\\b\\f\\g"})
    ASSERT_TRUE(RegWriteString(base_ + sub, "v", "x"));
  EXPECT_TRUE(RegRemoveKey(base_ + "\\a"));
  EXPECT_FALSE(RegKeyExists(base_ + "\\a"));
  EXPECT_TRUE(RegKeyExists(base_ + "\\e"));
  EXPECT_TRUE(RegRemoveKey(base_));
  EXPECT_FALSE(RegKeyExists(base_));
}

TEST_F(RegistryTest, ListNames) {
  std::vector<std::string> names{"untouched"};
  EXPECT_FALSE(RegListNames(base_, names, true));
  EXPECT_EQ(names, std::vector<std::string>{"untouched"});
  ASSERT_TRUE(RegWriteDword(base_, "x", 1));
  ASSERT_TRUE(RegRemoveValue(base_, "x"));
  EXPECT_TRUE(RegListNames(base_, names, true));
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(RegListNames(base_, names, false));
  EXPECT_TRUE(names.empty());

  // A value name longer than 1024 characters must not hide the names after it.
  const std::string longName(1500, 'L');
  ASSERT_TRUE(RegWriteString(base_, "first", "1"));
  ASSERT_TRUE(RegWriteString(base_, longName, "2"));
  ASSERT_TRUE(RegWriteString(base_, "last", "3"));
  ASSERT_TRUE(RegWriteDword(base_ + "\\k1", "v", 1));
  ASSERT_TRUE(RegWriteDword(base_ + "\\k2", "v", 1));
  ASSERT_TRUE(RegListNames(base_, names, false));
  EXPECT_EQ(names.size(), 3u);
  EXPECT_NE(std::find(names.begin(), names.end(), longName), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "last"), names.end());
  ASSERT_TRUE(RegListNames(base_, names, true));
  EXPECT_EQ(names, (std::vector<std::string>{"k1", "k2"}));
}

// Work beside the caller runs on a thread of its own and reads there with its
// own kept key; the caller's kept key is not disturbed by it.
TEST_F(RegistryTest, WorkAlongsideReadsOnItsOwnThread) {
  const std::string key = base_ + "\\Alongside";
  ASSERT_TRUE(RegWriteDword(key, "Number", 7));
  EXPECT_EQ(RegReadDword(key, "Number"), 7u);  // this thread keeps the key
  DWORD worker = 0;
  std::uint32_t read = 0;
  {
    WorkAlongside work([&] {
      worker = GetCurrentThreadId();
      read = RegReadDword(key, "Number");
    });
    work.Wait();
    EXPECT_EQ(read, 7u);
  }
  EXPECT_NE(worker, 0u);
  EXPECT_NE(worker, GetCurrentThreadId());
  // The caller's own kept key still reads what is written now.
  ASSERT_TRUE(RegWriteDword(key, "Number", 8));
  EXPECT_EQ(RegReadDword(key, "Number"), 8u);
}

// On 64-bit Windows this 32-bit program works in the native view: a value
// written under HKLM\SOFTWARE lands in the 64-bit key, not in Wow6432Node.
// Reads keep the last key they opened. Another program's removal of that key,
// or its removal and re-creation, must show at the next read, and a value too
// large for the first query's buffer is read whole.
TEST_F(RegistryTest, ReadsSeeAKeyAnotherProgramRemovedOrMadeAgain) {
  const std::string key = base_ + "\\Kept";
  const std::wstring sub = Wide(key.substr(std::strlen("HKEY_CURRENT_USER\\")));
  ASSERT_TRUE(RegWriteDword(key, "Number", 1));
  ASSERT_TRUE(RegWriteString(key, "Long", std::string(3000, 'x')));
  EXPECT_EQ(RegReadDword(key, "Number"), 1u);
  std::string text;
  RegReadString(key, "Long", text);
  EXPECT_EQ(text, std::string(3000, 'x'));

  // Removed with the plain API, as another program would.
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, (sub).c_str()), ERROR_SUCCESS);
  EXPECT_EQ(RegReadDword(key, "Number"), 0u);
  EXPECT_TRUE(RegValueAbsent(key, "Number"));
  EXPECT_FALSE(RegValueExists(key, "Number"));
  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(RegListNames(key, names, false));
  EXPECT_EQ(names, std::vector<std::string>{"stale"});

  EXPECT_EQ(RegReadDword(key, "Number"), 0u);  // the kept handle is now the key's absence
  HKEY made = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &made, nullptr),
            ERROR_SUCCESS);
  const DWORD two = 2;
  RegSetValueExW(made, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), sizeof two);
  RegCloseKey(made);
  EXPECT_EQ(RegReadDword(key, "Number"), 2u);
  ASSERT_TRUE(RegListNames(key, names, false));
  EXPECT_EQ(names, std::vector<std::string>{"Number"});
  std::uint32_t type = 0;
  std::string bytes;
  EXPECT_EQ(RegReadValueAnyType(key, "Number", type, bytes), RegFound::Found);
  EXPECT_EQ(type, static_cast<std::uint32_t>(REG_DWORD));
}

TEST(RegistryView, MachineKeysUseTheNativeView) {
  const std::string path = "HKEY_LOCAL_MACHINE\\SOFTWARE\\TavikViewTest";
  RegRemoveKey(path);
  ASSERT_TRUE(RegWriteDword(path, "v", 64));
  DWORD type = 0;
  std::string bytes;
  const bool inNative = RawQuery(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TavikViewTest", L"v", type, bytes,
                                 Is64BitWindows() ? KEY_WOW64_64KEY : 0);
  EXPECT_TRUE(inNative);
  if (Is64BitWindows()) {
    EXPECT_FALSE(RawQuery(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TavikViewTest", L"v", type, bytes,
                          KEY_WOW64_32KEY));
  }
  EXPECT_TRUE(RegRemoveKey(path));
  EXPECT_FALSE(RegKeyExists(path));
  EXPECT_FALSE(RawQuery(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TavikViewTest", L"v", type, bytes,
                        Is64BitWindows() ? KEY_WOW64_64KEY : 0));
}

TEST_F(RegistryTest, WriteIntoExistingKeyCreatesNothingAndTellsRefusalApart) {
  const std::string missing = base_ + "\\missing";
  EXPECT_TRUE(RegWriteDwordInExistingKey(missing, "Start", 4).NotFound());
  EXPECT_FALSE(RegKeyExists(missing));
  EXPECT_FALSE(RegKeyExists(base_));

  ASSERT_TRUE(RegWriteDword(base_, "Start", 2));
  EXPECT_EQ(RegWriteDwordInExistingKey(base_, "Start", 4), CallResult::Done());
  EXPECT_EQ(RegReadDword(base_, "Start"), 4u);

  // A key that only lets everyone read it: the write is refused, not missing.
  const std::wstring sub = L"Software\\TavikTests\\WriteIntoExistingKeyCreatesNothingAndTellsRefusalApart";
  const auto setDacl = [&sub](const wchar_t* sddl) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS)
      return false;
    PSECURITY_DESCRIPTOR sd = nullptr;
    bool done = false;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr)) {
      done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd) == ERROR_SUCCESS;
      LocalFree(sd);
    }
    RegCloseKey(key);
    return done;
  };
  ASSERT_TRUE(setDacl(L"D:P(A;;KR;;;WD)"));
  EXPECT_EQ(RegWriteDwordInExistingKey(base_, "Start", 3), CallResult::Failed(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(setDacl(L"D:P(A;;KA;;;WD)"));
  EXPECT_EQ(RegReadDword(base_, "Start"), 4u);
}

// A key that grants only read access (as many system keys grant an
// administrator) reads normally, and a removal it refuses is never taken for
// one that happened.
TEST_F(RegistryTest, ReadOnlyKeyReadsButRefusedRemovalsAreNotAbsence) {
  const std::string key = base_ + "\\ReadOnly";
  ASSERT_TRUE(RegWriteDword(key, "v", 5));
  ASSERT_TRUE(RegWriteString(key + "\\child", "t", "x"));
  KeyAccessList readOnly(key, L"D:P(A;OICI;KR;;;WD)");
  ASSERT_TRUE(readOnly.applied());

  EXPECT_EQ(RegReadDword(key, "v"), 5u);
  EXPECT_TRUE(RegValueExists(key, "v"));
  EXPECT_TRUE(RegKeyExists(key));
  std::vector<std::string> names;
  EXPECT_TRUE(RegListNames(key, names, true));
  EXPECT_EQ(names, std::vector<std::string>{"child"});

  // Each refusal comes back with the system's own reason.
  EXPECT_EQ(RegRemoveValue(key, "v"), CallResult::Failed(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(RegValueAbsent(key, "v"));
  EXPECT_EQ(RegRemoveKey(key), CallResult::Failed(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(RegKeyAbsent(key));
  EXPECT_EQ(RegWriteDword(key, "w", 1), CallResult::Failed(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(RegRemoveValue(key + "\\NoSuchKey", "v").NotFound());
}

// A key that refuses even reading still exists; only "not found" is absent.
TEST_F(RegistryTest, KeyThatRefusesEverythingIsNotAbsent) {
  const std::string key = base_ + "\\Closed";
  ASSERT_TRUE(RegWriteDword(key, "v", 5));
  KeyAccessList closed(key, L"D:P");
  ASSERT_TRUE(closed.applied());

  EXPECT_TRUE(RegKeyExists(key));
  EXPECT_FALSE(RegKeyAbsent(key));
  EXPECT_FALSE(RegValueAbsent(key, "v"));
  EXPECT_EQ(RegRemoveKey(key), CallResult::Failed(ERROR_ACCESS_DENIED));
  std::vector<std::string> names{"kept"};
  EXPECT_FALSE(RegListNames(key, names, false));
  EXPECT_EQ(names, std::vector<std::string>{"kept"});

  EXPECT_TRUE(RegKeyAbsent(base_ + "\\NoSuchKey"));
  EXPECT_TRUE(RegValueAbsent(base_ + "\\NoSuchKey", "v"));
  EXPECT_FALSE(RegKeyExists(base_ + "\\NoSuchKey"));
  EXPECT_TRUE(RegRemoveKey(base_ + "\\NoSuchKey").NotFound());
}

// A name with a lone surrogate must neither hide the other names of its key
// nor come back as another name: listed, it names exactly that key or value,
// so acting on it acts on it alone, even beside a name that shows the same.
TEST_F(RegistryTest, ListingKeepsOddNamesExactAndAllOthers) {
  const std::string sub = base_.substr(base_.find('\\') + 1);
  const std::wstring wideBase(sub.begin(), sub.end());
  const std::wstring oddNames[] = {L"a\xD800z", L"a\xD801z", L"\xDC00", L"x\xDBFF"};
  for (const std::wstring& odd : oddNames) {
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (wideBase + L"\\" + odd).c_str(), 0, nullptr, 0,
                              KEY_WRITE, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    ASSERT_EQ(RegSetValueExW(created, odd.c_str(), 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&one), sizeof one),
              ERROR_SUCCESS);
    RegCloseKey(created);
  }
  ASSERT_TRUE(RegWriteDword(base_ + "\\plain", "AccNormal", 1));

  std::vector<std::string> keys;
  ASSERT_TRUE(RegListNames(base_, keys, true));
  ASSERT_EQ(keys.size(), 5u);
  std::vector<std::wstring> listed;
  for (const std::string& name : keys) listed.push_back(Wide(name));
  for (const std::wstring& odd : oddNames)
    EXPECT_NE(std::find(listed.begin(), listed.end(), odd), listed.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "plain"), keys.end());

  // Each listed odd name reaches its own key and value, and only those.
  for (const std::string& name : keys) {
    if (name == "plain") continue;
    std::vector<std::string> values;
    ASSERT_TRUE(RegListNames(base_ + "\\" + name, values, false));
    ASSERT_EQ(values, std::vector<std::string>{name});
    EXPECT_EQ(RegReadDword(base_ + "\\" + name, values[0]), 1u);
  }
  const std::string first = Utf16ToExactUtf8(u"a\xD800z");
  EXPECT_TRUE(RegRemoveValue(base_ + "\\" + first, first));
  EXPECT_TRUE(RegValueAbsent(base_ + "\\" + first, first));
  EXPECT_TRUE(RegRemoveKey(base_ + "\\" + first));
  ASSERT_TRUE(RegListNames(base_, keys, true));
  EXPECT_EQ(keys.size(), 4u);
  const std::string neighbour = Utf16ToExactUtf8(u"a\xD801z");
  EXPECT_EQ(RegReadDword(base_ + "\\" + neighbour, neighbour), 1u);
}

// A value a user's program stores can be hundreds of megabytes: its size is
// asked first, and one beyond what a read takes is not read at all, while
// the values beside it read as ever.
TEST_F(RegistryTest, OversizedValuesAreNotReadWhole) {
  const std::wstring text(kTypedValueLimit / 2 + 16, L'x');  // UTF-16: past the typed limit
  const std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
  ASSERT_TRUE(RegWriteTypedString(base_, "Huge", REG_SZ, bytes));
  ASSERT_TRUE(RegWriteString(base_, "Small", "fine"));
  std::string read = "junk";
  RegReadString(base_, "Huge", read);
  EXPECT_EQ(read, "");
  EXPECT_TRUE(RegValueTooLarge(base_, "Huge"));
  EXPECT_FALSE(RegValueTooLarge(base_, "Small"));
  EXPECT_FALSE(RegValueTooLarge(base_, "Absent"));
  RegReadString(base_, "Small", read);
  EXPECT_EQ(read, "fine");

  // Exact copies (the journal's) take more, up to their own limit.
  std::uint32_t type = 0;
  std::string exact;
  ASSERT_EQ(RegReadValueAnyType(base_, "Huge", type, exact), RegFound::Found);
  EXPECT_EQ(exact, bytes);
  struct Case {
    std::uint32_t size;
    RegFound found;
  } cases[] = {{kExactValueLimit, RegFound::Found}, {kExactValueLimit + 1, RegFound::Unreadable}};
  for (const Case& c : cases) {
    ASSERT_TRUE(RegWriteBinary(base_, "Binary", std::string(c.size, '\x5a')));
    EXPECT_EQ(RegReadValueAnyType(base_, "Binary", type, exact), c.found) << c.size;
    EXPECT_EQ(exact.size(), c.found == RegFound::Found ? c.size : 0u) << c.size;
  }
  RegKeyContent content;
  EXPECT_EQ(RegReadKeyContent(base_, content), RegFound::Unreadable);
}
