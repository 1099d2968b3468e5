// The icon payloads and the items that write files: extraction gives the
// resource's bytes, the overlay icon is blank at every size, and the file
// items report what they could not do.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "catalogue/actions_support.h"
#include "catalogue/catalogue_keys.h"
#include "catalogue/catalogue_lookup.h"
#include "catalogue/registry_actions.h"
#include "support/recording_host.h"
#include "sysaccess/edition.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"
#include "catalogue/tweak_catalogue.h"

namespace {


// Builds facts with a fixed edition name but the machine's real bitness, so any item that chooses
// by bitness picks the payload that matches the running system.
SystemFacts RealFacts() {
  SystemFacts f;
  f.editionName = "Windows7";
  f.is64BitWindows = Is64BitWindows();
  return f;
}

// Reads a little-endian 16-bit value at byte offset at. For example, bytes 0x01 0x02 give 0x0201.
// The caller must keep at + 1 inside the string.
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}
// Joins two little-endian halves, so bytes 01 02 03 04 give 0x04030201.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// One image from an icon file's directory: its edge in pixels, its bit count, and its raw bytes,
// which are either a PNG stream or a DIB.
struct IconImage {
  int size;
  int bits;
  std::string data;
};

// Walks the ICO layout: a 6-byte header (reserved 0, type 1, image count) followed by one 16-byte
// directory entry per image. Input shorter than the header, or with any other type, gives an empty
// list.
std::vector<IconImage> IconImages(const std::string& ico) {
  std::vector<IconImage> images;
  if (ico.size() < 6 || U16(ico, 0) != 0 || U16(ico, 2) != 1) return images;
  for (int i = 0; i < U16(ico, 4); ++i) {
    // Directory entries start right after the header, so the first is at byte 6, the second at 22
    // and the third at 38.
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    // A width byte of 0 stands for 256 pixels, because one byte only reaches 255.
    const int size = static_cast<unsigned char>(ico[entry]) == 0 ? 256
                                                                 : static_cast<unsigned char>(ico[entry]);
    // The bit count is at entry + 6, the image's length at entry + 8 and its offset in the file at
    // entry + 12; substr copies exactly that span.
    images.push_back({size, U16(ico, entry + 6), ico.substr(U32(ico, entry + 12), U32(ico, entry + 8))});
  }
  return images;
}

// A 32-bit DIB image of an icon: every pixel's alpha byte.
bool AllPixelsTransparent(const IconImage& image) {
  // A 32-bit DIB keeps 4 bytes per pixel after its 40-byte header, with alpha last. A 16-pixel
  // image needs 40 + 256 * 4 = 1064 bytes, and its alpha bytes sit at 43, 47 and so on. Only these
  // colour rows are checked, not any mask after them.
  const std::size_t pixels = static_cast<std::size_t>(image.size) * image.size;
  // Data too short for the pixel count counts as not blank, so the loop never reads past the end.
  if (image.data.size() < 40 + pixels * 4) return false;
  for (std::size_t i = 0; i < pixels; ++i)
    if (image.data[40 + i * 4 + 3] != 0) return false;
  return true;
}

// The same resource must be found whether type and name are given in upper or lower case, and both
// lookups must return identical, non-empty bytes.
TEST(ActionsPayload, IconResourcesAreStoredInUpperCaseAndFoundInLowerCase) {
  const char* names[][2] = {{"DESK", "desk"}, {"BAID", "baid"}, {"GOOG", "goog"}};
  for (const auto& name : names) {
    std::string upper, lower;
    EXPECT_TRUE(OwnResourceBytes("ICOS", name[0], upper)) << name[0];
    EXPECT_TRUE(OwnResourceBytes("icos", name[1], lower)) << name[1];
    EXPECT_FALSE(upper.empty());
    EXPECT_EQ(upper, lower);
  }
  // Language 2052 (Chinese, PRC).
  EXPECT_NE(FindResourceExW(nullptr, L"ICOS", L"DESK", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)),
            nullptr);
}

// Extracts each icon to the same file twice, which checks that a second extraction replaces the
// file's contents rather than adding to them.
TEST(ActionsPayload, ExtractionGivesTheResourceBytesExactlyAlsoTwice) {
  const std::string target = WindowsFolder() + "\\tavik_payload_test.ico";
  RegistrySandbox box;
  box.WindirFile("\\tavik_payload_test.ico", false);
  for (const char* name : {"desk", "baid", "goog"}) {
    SCOPED_TRACE(name);
    std::string expected;
    ASSERT_TRUE(OwnResourceBytes("icos", name, expected));
    for (int round = 0; round < 2; ++round) {
      // Each round's file must equal the bytes read straight from the program's own resources.
      ASSERT_TRUE(ExtractResourceToFile("icos", name, target));
      EXPECT_EQ(FileBytes(target), expected);
    }
  }
}

// A name with no resource must report false and leave no file at all, not even an empty one.
TEST(ActionsPayload, MissingResourceGivesFalseAndNoFile) {
  const std::string target = WindowsFolder() + "\\tavik_payload_missing.ico";
  RegistrySandbox box;
  box.WindirFile("\\tavik_payload_missing.ico", false);
  EXPECT_FALSE(ExtractResourceToFile("icos", "nosuchicon", target));
  EXPECT_FALSE(FileExists(target));
}

TEST(ActionsPayload, OverlayIconIsBlankAtEverySize) {
  std::string ico;
  ASSERT_TRUE(OwnResourceBytes("icos", "desk", ico));
  const auto images = IconImages(ico);
  // The overlay carries exactly four images in directory order: 256 first, then 48, 32 and 16.
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0].size, 256);
  EXPECT_EQ(images[0].data.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);  // stored PNG-compressed
  int sizes[] = {48, 32, 16};
  // Each of the three smaller images must be an uncompressed 32-bit DIB whose alpha is zero at
  // every pixel.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(images[i].size, sizes[i - 1]);
    EXPECT_EQ(images[i].bits, 32);
    EXPECT_TRUE(AllPixelsTransparent(images[i])) << images[i].size;
  }
}

// Each provider icon may hold only 16-pixel images; only the last image is checked for drawn
// pixels.
TEST(ActionsPayload, ProviderIconsAreSixteenPixelIcons) {
  for (const char* name : {"baid", "goog"}) {
    std::string ico;
    ASSERT_TRUE(OwnResourceBytes("icos", name, ico));
    const auto images = IconImages(ico);
    ASSERT_FALSE(images.empty()) << name;
    for (const auto& image : images) EXPECT_EQ(image.size, 16) << name;
    // Drawn, not blank.
    EXPECT_FALSE(AllPixelsTransparent(images.back())) << name;
  }
}

// The optimise points value 29 under kShellIcons at the extracted overlay file. The revert must
// take away both the file and the key.
TEST(ActionsPayload, ShortcutArrowWritesTheBlankOverlayAndTheRevertRemovesIt) {
  RegistrySandbox box;
  ClearTargets(VistaItem("c72"), box);
  const std::string icon = WindowsFolder() + kOverlayIconSuffix;
  ASSERT_EQ(RunRegistryButtonActions("kjfsjtouo", RealFacts()), ActionOutcome::Success);
  std::string value, expected;
  RegReadString(kShellIcons, "29", value);
  EXPECT_EQ(value, icon);
  ASSERT_TRUE(OwnResourceBytes("icos", "desk", expected));
  EXPECT_EQ(FileBytes(icon), expected);

  ASSERT_EQ(RunRegistryButtonActions("kjfsjtouc", RealFacts()), ActionOutcome::Success);
  EXPECT_FALSE(FileExists(icon));
  EXPECT_FALSE(RegKeyExists(kShellIcons));  // the whole key, not only value 29
}

// Both scope keys are removed first, so the optimise has to create them. The revert then has to
// remove both keys and both icon files.
TEST(ActionsPayload, SearchProvidersWriteBothScopesAndTheirIcons) {
  RegistrySandbox box;
  ClearTargets(VistaItem("c79"), box);
  box.RemoveKey(kBaiduScope);
  box.RemoveKey(kGoogleScope);
  ASSERT_EQ(RunRegistryButtonActions("iebaiduggo", RealFacts()), ActionOutcome::Success);
  std::string text;
  RegReadString(kBaiduScope, "DisplayName", text);
  EXPECT_EQ(text, "百度");
  RegReadString(kBaiduScope, "URL", text);
  EXPECT_NE(text.find("wd={searchTerms}"), std::string::npos);
  EXPECT_NE(text.find("&tn="), std::string::npos);
  EXPECT_NE(text.find("&ie=utf-8"), std::string::npos);
  RegReadString(kBaiduScope, "FaviconPath", text);
  EXPECT_EQ(text, R"(%systemdrive%\WINDOWS\Web\ico\baidu.ico)");
  RegReadString(kGoogleScope, "URL", text);
  EXPECT_NE(text.find("q={searchTerms}"), std::string::npos);
  // Code page 65001 is UTF-8, which matches the ie=utf-8 parameter in the Baidu URL.
  EXPECT_EQ(RegReadDword(kGoogleScope, "Codepage"), 65001u);
  EXPECT_EQ(RegReadDword(kGoogleScope, "SortIndex"), 2u);
  EXPECT_TRUE(FileExists(WindowsFolder() + kBaiduIconSuffix));
  EXPECT_TRUE(FileExists(WindowsFolder() + kGoogleIconSuffix));

  ASSERT_EQ(RunRegistryButtonActions("iebaiduggc", RealFacts()), ActionOutcome::Success);
  EXPECT_FALSE(RegKeyExists(kBaiduScope));
  EXPECT_FALSE(RegKeyExists(kGoogleScope));
  EXPECT_FALSE(FileExists(WindowsFolder() + kBaiduIconSuffix));
  EXPECT_FALSE(FileExists(WindowsFolder() + kGoogleIconSuffix));
  EXPECT_TRUE(FolderExists(WindowsFolder() + "\\Web\\ico"));  // the folder stays
}

// A file where a folder should be: the folder cannot be created.
struct FileInTheWay {
  std::wstring path;
  bool folderWasThere = false;
  // Clears the folder, which RemoveDirectoryW can only do when it is empty, and puts a zero-length
  // file with the same name in its place. Creating the folder at that path then fails.
  explicit FileInTheWay(const std::string& where) : path(Wide(where)) {
    folderWasThere = FolderExists(where);
    NativeFileSystemScope native;
    if (folderWasThere) RemoveDirectoryW(path.c_str());  // empty after the revert
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  // Deletes the blocking file, and puts an empty folder back only if there was one before.
  ~FileInTheWay() {
    NativeFileSystemScope native;
    DeleteFileW(path.c_str());
    if (folderWasThere) CreateDirectoryW(path.c_str(), nullptr);
  }
};

// With a file at Web\ico, the icons have nowhere to go, so running the item must report false.
TEST(ActionsPayload, SearchProvidersReportAFolderThatCannotBeCreated) {
  RegistrySandbox box;
  ClearTargets(VistaItem("c79"), box);
  box.RemoveKey(kBaiduScope);
  box.RemoveKey(kGoogleScope);
  CreateFolder(WindowsFolder() + "\\Web");
  FileInTheWay blocker(WindowsFolder() + "\\Web\\ico");
  ASSERT_FALSE(FolderExists(WindowsFolder() + "\\Web\\ico"));

  EXPECT_FALSE(RunRegistryItem("c79", false, RealFacts(), NeverCancelled()));
  // The registry part of the list still ran.
  EXPECT_EQ(RegReadDword(kBaiduScope, "SortIndex"), 1u);
}

// Runs an optimise button's list while a folder sits where its payload file
// goes (the file cannot be written then); true when the list reports the failure.
bool ClickFailsWithFolderAt(const std::string& buttonName, const std::string& fileSuffix) {
  // If the blocking folder cannot be made, the helper returns false so the test fails instead of
  // passing without a blocked path. The folder is removed whatever the outcome.
  const std::string blocked = WindowsFolder() + fileSuffix;
  if (!CreateFolder(blocked)) return false;
  const ActionOutcome outcome = RunRegistryButtonActions(buttonName, RealFacts());
  NativeFileSystemScope native;
  RemoveDirectoryW(Wide(blocked).c_str());
  return outcome == ActionOutcome::Failure;
}

TEST(ActionsPayload, ShortcutArrowReportsAnIconThatCannotBeWritten) {
  RegistrySandbox box;
  ClearTargets(VistaItem("c72"), box);
  box.RemoveKey(kShellIcons);
  EXPECT_TRUE(ClickFailsWithFolderAt("kjfsjtouo", kOverlayIconSuffix));
  EXPECT_TRUE(RegValueExists(kShellIcons, "29"));  // the rest of the list still ran

  // The list's result names the extraction and the system's refusal.
  const std::wstring blocked = Wide(WindowsFolder() + kOverlayIconSuffix);
  // Blocks the path again for a second run, which returns the list's detail and not only its
  // outcome.
  ASSERT_TRUE(CreateDirectoryW(blocked.c_str(), nullptr));
  const ButtonRun run = RunRegistryButton("kjfsjtouo", RealFacts());
  RemoveDirectoryW(blocked.c_str());
  EXPECT_EQ(run.outcome, ActionOutcome::Failure);
  // Index 0 is the extraction at the head of the list. Its cause carries the Windows error code,
  // which must be nonzero.
  EXPECT_EQ(run.list.failedAction, 0);
  EXPECT_EQ(run.list.cause.cause, ActionError::Cause::WindowsError);
  EXPECT_NE(run.list.cause.code, 0u);
}

// Unlike the shortcut arrow, a failed extraction here stops the list, so the key that is written
// after it never appears.
TEST(ActionsPayload, HashPageStopsWhenItsExtensionCannotBeWritten) {
  RegistrySandbox box;
  ClearTargets(VistaItem("c78"), box);
  box.RemoveKey(kHashTab);
  EXPECT_TRUE(ClickFailsWithFolderAt("wjxhzxzo", kHashExtensionSuffix));
  EXPECT_FALSE(RegKeyExists(kHashTab));  // nothing after the extraction ran
}

TEST(ActionsPayload, HashPageWritesTheExtensionBuiltForTheSystemsBitness) {
  const SystemFacts facts = RealFacts();
  std::string expected;
  // The resource name follows the system's bitness. A build that carries neither resource skips
  // the test.
  if (!OwnResourceBytes("mdha", facts.is64BitWindows ? "xhzx64" : "xhzx", expected))
    GTEST_SKIP() << "this build carries no hash-page extension";
  RegistrySandbox box;
  ClearTargets(VistaItem("c78"), box);
  box.RemoveKey(kHashTab);
  ASSERT_EQ(RunRegistryButtonActions("wjxhzxzo", facts), ActionOutcome::Success);
  const std::string dll = FileBytes(WindowsFolder() + kHashExtensionSuffix);
  EXPECT_EQ(dll, expected);
  ASSERT_GT(dll.size(), 0x40u);
  // Offset 0x3C of a PE file holds the offset of the PE signature, and the Machine field follows
  // its 4 bytes. 0x8664 marks x64 code and 0x014C marks x86.
  const std::uint16_t machine = U16(dll, U32(dll, 0x3C) + 4);
  EXPECT_EQ(machine, facts.is64BitWindows ? 0x8664 : 0x014C);
  EXPECT_EQ(RegReadDword(std::string(kHashTab) + R"(\Algorithms\MD5)", "Enabled"), 1u);
  EXPECT_EQ(RegReadDword(std::string(kHashTab) + R"(\Algorithms\SHA-1)", "Enabled"), 1u);

  ASSERT_EQ(RunRegistryButtonActions("wjxhzxzc", facts), ActionOutcome::Success);
  EXPECT_FALSE(FileExists(WindowsFolder() + kHashExtensionSuffix));
  EXPECT_FALSE(RegKeyExists(kHashTab));
}

// With neither the file nor the key present, the revert still counts as success.
TEST(ActionsPayload, HashPageRevertOnACleanSystemSucceeds) {
  RegistrySandbox box;
  ClearTargets(VistaItem("c78"), box);
  box.RemoveKey(kHashTab);
  EXPECT_EQ(RunRegistryButtonActions("wjxhzxzc", RealFacts()), ActionOutcome::Success);
  EXPECT_FALSE(FileExists(WindowsFolder() + kHashExtensionSuffix));
}

// windir and SystemRoot are the user's to set (HKEY_CURRENT_USER\Environment).
// The overlay icon, the hash page and the paths registered for them in
// HKEY_LOCAL_MACHINE follow the system's Windows folder, and so does the scan.
TEST(ActionsPayload, PayloadsAndRegisteredPathsIgnoreTheEnvironment) {
  const SystemFacts facts = RealFacts();
  RegistrySandbox box;
  ClearTargets(VistaItem("c72"), box);
  ClearTargets(VistaItem("c78"), box);
  box.RemoveKey(kHashTab);
  // Plants a folder with a system32 subfolder and points both variables at it through the sandbox.
  // Nothing the items write may land there.
  const std::string planted = "C:\\users\\Public\\tavik_planted";
  CreateFolder(planted + "\\system32");
  box.Env("windir", planted);
  box.Env("SystemRoot", planted);

  ASSERT_EQ(RunRegistryButtonActions("kjfsjtouo", facts), ActionOutcome::Success);
  std::string value;
  RegReadString(kShellIcons, "29", value);
  EXPECT_EQ(value, WindowsFolder() + kOverlayIconSuffix);
  EXPECT_FALSE(FileExists(planted + kOverlayIconSuffix));
  // The scan's file test must also find the overlay under the system's Windows folder, whatever
  // the variables say.
  EXPECT_TRUE(EvaluateTweakTest(cat::WindirFileExists(kOverlayIconSuffix), facts));

  std::string extension;
  if (OwnResourceBytes("mdha", facts.is64BitWindows ? "xhzx64" : "xhzx", extension)) {
    ASSERT_EQ(RunRegistryButtonActions("wjxhzxzo", facts), ActionOutcome::Success);
    EXPECT_FALSE(FileExists(planted + kHashExtensionSuffix));
    std::string server;
    RegReadString(std::string(kHashPageClass) + "\\InprocServer32", "", server);
    // Compared in upper case, because Windows paths do not depend on case.
    EXPECT_EQ(AsciiUpper(server), AsciiUpper(WindowsFolder() + kHashExtensionSuffix));
    EXPECT_EQ(RunRegistryButtonActions("wjxhzxzc", facts), ActionOutcome::Success);
  }
  EXPECT_EQ(RunRegistryButtonActions("kjfsjtouc", facts), ActionOutcome::Success);
  // Removes the planted folders inner first, since RemoveDirectoryW only removes empty folders.
  RemoveDirectoryW(Wide(planted + "\\system32").c_str());
  RemoveDirectoryW(Wide(planted).c_str());
}

}  // namespace
