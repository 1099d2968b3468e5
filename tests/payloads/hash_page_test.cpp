// The hash page as the system uses it: written from the program's resources,
// registered and unregistered with the real regsvr32, created through COM and
// shown in a property sheet.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include "digest_vectors.h"
#include "page_driver.h"
#include "payload_files.h"
#include "sysaccess/edition.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"

namespace {

const wchar_t kClassKey[] = L"SOFTWARE\\Classes\\CLSID\\{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}";
const wchar_t kServerKey[] = L"SOFTWARE\\Classes\\CLSID\\{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}\\InprocServer32";
const wchar_t kHandlerKey[] = L"SOFTWARE\\Classes\\*\\shellex\\PropertySheetHandlers\\HashTab";
const wchar_t kApprovedKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";
const wchar_t kClassText[] = L"{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}";

class ComApartment {
 public:
  ComApartment() { CoInitialize(nullptr); }
  ~ComApartment() {
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
};

// The 32-bit regsvr32 for the 32-bit page: the thread's redirection is on, so
// the system folder leads to it directly. (The 64-bit one, started while a
// whole test run had redirection off, passed the page on to the 32-bit one
// through a second process start, and once took longer than the wait.)
std::string Regsvr32(const std::string& switches, const std::string& dll) {
  return SystemToolCommand("regsvr32.exe") + " " + switches + " \"" + dll + "\"";
}

void ExpectRegistered(const std::string& dll, REGSAM view) {
  std::wstring text;
  EXPECT_TRUE(MachineKeyExists(kClassKey, view));
  ASSERT_TRUE(ReadMachineText(kServerKey, nullptr, view, text));
  EXPECT_EQ(0, lstrcmpiW(Utf16(dll).c_str(), text.c_str())) << Utf8(text);
  ASSERT_TRUE(ReadMachineText(kServerKey, L"ThreadingModel", view, text));
  EXPECT_EQ(L"Apartment", text);
  ASSERT_TRUE(ReadMachineText(kHandlerKey, nullptr, view, text));
  EXPECT_EQ(kClassText, text);
  EXPECT_TRUE(MachineValueExists(kApprovedKey, kClassText, view));
}

void ExpectUnregistered(REGSAM view) {
  EXPECT_FALSE(MachineKeyExists(kClassKey, view));
  EXPECT_FALSE(MachineKeyExists(kHandlerKey, view));
  EXPECT_FALSE(MachineValueExists(kApprovedKey, kClassText, view));
}

// Writes the 32-bit page out of the program's own resources, as c78 does.
std::string ExtractHashPage(const ScratchFolder& folder) {
  std::string dll = folder.File("HashTab32.dll");
  EXPECT_TRUE(ExtractResourceToFile("mdha", "xhzx", dll));
  return dll;
}

void SetAllSwitches() {
  for (const wchar_t* name : {L"MD5", L"SHA-1", L"SHA-256"}) {
    std::wstring path = std::wstring(L"Software\\HashTab\\Algorithms\\") + name;
    HKEY key = nullptr;
    DWORD one = 1;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
      RegSetValueExW(key, L"Enabled", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
      RegCloseKey(key);
    }
  }
}

// The 32-bit page written into a scratch folder and registered; unregistered
// again at the end even when a test stops early.
class RegisteredHashPage : public ::testing::Test {
 protected:
  void SetUp() override {
    dll_ = ExtractHashPage(folder_);
    ASSERT_EQ(0, RunToEnd(Regsvr32("/s", dll_), 60000));
  }
  void TearDown() override {
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\HashTab");
    EXPECT_EQ(0, RunToEnd(Regsvr32("/U /s", dll_), 60000));
    ExpectUnregistered(KEY_WOW64_32KEY);
  }

  // The page for the large file of known content, with all three digests on.
  HashPageReading ReadLargeFilePage(DWORD timeoutMs) {
    std::string file = folder_.File("large.bin");
    if (!WriteLargeKnownFile(file)) return HashPageReading();
    SetAllSwitches();
    return ReadHashPage(Utf16(file), timeoutMs);
  }

  ScratchFolder folder_{"page"};
  std::string dll_;
};

}  // namespace

TEST(HashPage, RegistrationRoundTripWithRegsvr32) {
  ScratchFolder folder("regsvr32");
  std::string dll = ExtractHashPage(folder);
  // A 32-bit extension lives in the 32-bit view of a 64-bit system.
  const REGSAM view = KEY_WOW64_32KEY;
  ExpectUnregistered(view);
  ASSERT_EQ(0, RunToEnd(Regsvr32("/s", dll), 60000));
  ExpectRegistered(dll, view);
  // Registering again changes nothing.
  ASSERT_EQ(0, RunToEnd(Regsvr32("/s", dll), 60000));
  ExpectRegistered(dll, view);
  ASSERT_EQ(0, RunToEnd(Regsvr32("/U /s", dll), 60000));
  ExpectUnregistered(view);
  // Unregistering what is not registered still succeeds.
  EXPECT_EQ(0, RunToEnd(Regsvr32("/U /s", dll), 60000));
}

TEST(HashPage, DllInstallRegistersAndRemoves) {
  ScratchFolder folder("dllinstall");
  std::string dll = ExtractHashPage(folder);
  ASSERT_EQ(0, RunToEnd(Regsvr32("/s /n /i", dll), 60000));
  ExpectRegistered(dll, KEY_WOW64_32KEY);
  ASSERT_EQ(0, RunToEnd(Regsvr32("/s /u /n /i", dll), 60000));
  ExpectUnregistered(KEY_WOW64_32KEY);
}

TEST_F(RegisteredHashPage, PageShowsTheFileDigests) {
  std::string file = folder_.File("abc.txt");
  ASSERT_TRUE(WriteFileBytes(file, "abc"));
  const DigestVector& abc = PublishedDigestVectors()[1];
  ComApartment com;
  // No switch set: MD5 and SHA-1.
  SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\HashTab");
  HashPageReading reading = ReadHashPage(Utf16(file), 30000);
  EXPECT_EQ(S_OK, reading.created);
  EXPECT_EQ(S_OK, reading.initialized);
  EXPECT_EQ(S_OK, reading.added);
  ASSERT_EQ(1, reading.pagesAdded);
  EXPECT_TRUE(reading.finished) << reading.status;
  EXPECT_EQ("abc.txt", reading.fileName);
  ASSERT_EQ(2u, reading.rows.size());
  EXPECT_EQ("MD5:", reading.rows[0].name);
  EXPECT_EQ(abc.md5, reading.rows[0].value);
  EXPECT_EQ("SHA-1:", reading.rows[1].name);
  EXPECT_EQ(abc.sha1, reading.rows[1].value);
  EXPECT_TRUE(reading.fieldsReadOnly);

  SetAllSwitches();
  reading = ReadHashPage(Utf16(file), 30000);
  ASSERT_EQ(3u, reading.rows.size());
  EXPECT_EQ("SHA-256:", reading.rows[2].name);
  EXPECT_EQ(abc.sha256, reading.rows[2].value);
  EXPECT_EQ("计算完成。", reading.status);
}

TEST_F(RegisteredHashPage, LargeFileShowsItsDigests) {
  ComApartment com;
  HashPageReading reading = ReadLargeFilePage(120000);
  EXPECT_TRUE(reading.finished);
  ASSERT_EQ(3u, reading.rows.size());
  EXPECT_EQ(kLargeFileMd5, reading.rows[0].value);
  EXPECT_EQ(kLargeFileSha1, reading.rows[1].value);
  EXPECT_EQ(kLargeFileSha256, reading.rows[2].value);
}

// A file that cannot be read shows no digests, and says so.
TEST_F(RegisteredHashPage, UnreadableFileSaysSo) {
  std::string file = folder_.File("locked.bin");
  ASSERT_TRUE(WriteFileBytes(file, "abc"));
  HANDLE lock = CreateFileW(Utf16(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  ComApartment com;
  HashPageReading reading = ReadHashPage(Utf16(file), 30000);
  CloseHandle(lock);
  EXPECT_TRUE(reading.finished);
  EXPECT_EQ("无法读取此文件，未能计算哈希值。", reading.status);
  ASSERT_EQ(2u, reading.rows.size());
  for (const HashPageRow& row : reading.rows) EXPECT_EQ("", row.value) << row.name;
}

// Closing the sheet while the digests are still being computed stops the
// worker; with the page released nothing keeps the DLL loaded any more.
TEST_F(RegisteredHashPage, ClosingThePageStopsTheWork) {
  ComApartment com;
  HashPageReading reading = ReadLargeFilePage(0);
  EXPECT_EQ(1, reading.pagesAdded);
  HMODULE dll = GetModuleHandleW(Utf16(dll_).c_str());
  ASSERT_NE(nullptr, dll);
  typedef HRESULT(WINAPI * CanUnloadNow)();
  auto canUnloadNow = reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(GetProcAddress(dll, "DllCanUnloadNow")));
  ASSERT_NE(nullptr, canUnloadNow);
  EXPECT_EQ(S_OK, canUnloadNow());
}

TEST_F(RegisteredHashPage, RefusesFoldersAndSeveralFiles) {
  std::string first = folder_.File("one.txt"), second = folder_.File("two.txt");
  ASSERT_TRUE(WriteFileBytes(first, "1"));
  ASSERT_TRUE(WriteFileBytes(second, "2"));
  ComApartment com;
  EXPECT_EQ(S_OK, InitializeHashPage({Utf16(first)}));
  EXPECT_TRUE(FAILED(InitializeHashPage({Utf16(folder_.Path())})));
  EXPECT_TRUE(FAILED(InitializeHashPage({Utf16(first), Utf16(second)})));
  EXPECT_TRUE(FAILED(InitializeHashPage({Utf16(folder_.File("absent.txt"))})));
}

// On 64-bit Windows the native file manager loads only the 64-bit build:
// registered through the native regsvr32 into the 64-bit view, and driven
// by a 64-bit probe program.
TEST(HashPage, NativeBuildOn64BitWindows) {
  if (!Is64BitWindows()) GTEST_SKIP() << "32-bit Windows";
  ScratchFolder folder("native");
  std::string dll = folder.File("HashTab32.dll");
  ASSERT_TRUE(ExtractResourceToFile("mdha", "xhzx64", dll));
  std::string regsvr32 = SystemToolCommand("regsvr32.exe");
  const REGSAM view = KEY_WOW64_64KEY;
  ASSERT_EQ(0, RunToEnd(regsvr32 + " /s \"" + dll + "\"", 60000, true));
  ExpectRegistered(dll, view);
  // The 32-bit view stays untouched.
  EXPECT_FALSE(MachineKeyExists(kClassKey, KEY_WOW64_32KEY));

  std::string file = folder.File("abc.txt");
  ASSERT_TRUE(WriteFileBytes(file, "abc"));
  std::string report = folder.File("probe.txt");
  long probe = RunToEnd("\"" + std::string(TAVIK_HASH_PAGE_PROBE64) + "\" \"" + file + "\" \"" + report + "\"", 60000);
  std::vector<unsigned char> bytes = FileBytes(report);
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(0, probe) << text;
  const DigestVector& abc = PublishedDigestVectors()[1];
  EXPECT_NE(std::string::npos, text.find(std::string("MD5:=") + abc.md5)) << text;
  EXPECT_NE(std::string::npos, text.find(std::string("SHA-1:=") + abc.sha1)) << text;

  ASSERT_EQ(0, RunToEnd(regsvr32 + " /U /s \"" + dll + "\"", 60000, true));
  ExpectUnregistered(view);
}
