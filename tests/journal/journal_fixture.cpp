/*
 * Takes whole-state snapshots of registry trees and folders as sorted maps from path to
 * fingerprint, and reports how two snapshots differ. It also gives each test a fresh journal store
 * in a temp folder. Readable registry keys map to "" and values to a fingerprint of their type and
 * data. Files map to size, write time, attributes and, for small files, a fingerprint of their
 * bytes. Anything that cannot be read maps to "unreadable", so it still shows up in a difference.
 */
#include "journal/journal_fixture.h"

#include <windows.h>

#include "support/file_tree.h"
#include <algorithm>

#include "core/registry_path.h"
#include "sysaccess/edition.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

// Builds the same path shape as WalkKey (upper-cased, " :: " before a value name, "\\" between
// keys), so snapshots from read content and from a live walk compare entry for entry.
void AddKeyToState(const std::string& path, const RegKeyContent& content, StateMap& state) {
  state[AsciiUpper(path)] = "";
  for (const RegValueData& v : content.values)
    state[AsciiUpper(path) + " :: " + AsciiUpper(v.name)] = ValueFingerprint(v.type, v.data);
  for (const RegKeyContent& k : content.subkeys) AddKeyToState(path + "\\" + k.name, k, state);
}

namespace {

HKEY RootOf(const std::string& path, std::string& sub) {
  RootHandleValue root = 0;
  if (!RegSplitPath(path, root, sub)) return nullptr;
  // Casting through LONG sign-extends the 32-bit root value to pointer width, the way the
  // predefined HKEY constants are formed.
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

// One open handle per key and one call per value: the test's own walk, fast
// enough for whole hives. A key that cannot be listed is marked, not skipped.
void WalkKey(HKEY parent, const std::wstring& sub, const std::string& path, REGSAM view,
             StateMap& state) {
  HKEY key = nullptr;
  // A key that cannot be opened is recorded but not descended into; there is no handle to close.
  if (RegOpenKeyExW(parent, sub.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) {
    state[AsciiUpper(path)] = "unreadable";
    return;
  }
  state[AsciiUpper(path)] = "";
  DWORD subkeys = 0, maxKey = 0, values = 0, maxName = 0, maxData = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &maxKey, nullptr, &values, &maxName,
                   &maxData, nullptr, nullptr);
  // One buffer serves both value and subkey names, sized from the longest name the key reports
  // plus slack.
  std::vector<wchar_t> name(std::max<DWORD>(maxName, maxKey) + 2);
  std::string data(maxData + 2, '\0');
  // Bounded by the counts the key reports: a special key (Wine's Perflib)
  // answers every index with an error instead of "no more".
  for (DWORD i = 0; i < values; ++i) {
    DWORD nameLength = static_cast<DWORD>(name.size()), type = 0,
          dataSize = static_cast<DWORD>(data.size());
    const LONG rc = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type,
                                  reinterpret_cast<BYTE*>(&data[0]), &dataSize);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    // Any other error keeps its slot as "#index", since no name came back.
    if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) {
      state[AsciiUpper(path) + " :: #" + std::to_string(i)] = "unreadable";
      continue;
    }
    const std::string valuePath = AsciiUpper(path) + " :: " +
                                  AsciiUpper(Narrow(std::wstring(name.data(), nameLength)));
    // ERROR_MORE_DATA means the data outgrew the buffer since the query; the value is listed by
    // name but marked unreadable.
    state[valuePath] = rc == ERROR_SUCCESS ? ValueFingerprint(type, data.substr(0, dataSize))
                                           : "unreadable";
  }
  for (DWORD i = 0; i < subkeys; ++i) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    const LONG rc = RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
    // Unlike the value loop, the first error here ends the subkey listing.
    if (rc != ERROR_SUCCESS) break;
    const std::wstring child(name.data(), nameLength);
    // Passing the open key as parent with a relative name means each level opens exactly one
    // handle.
    WalkKey(key, child, path + "\\" + Narrow(child), view, state);
  }
  RegCloseKey(key);
}

}  // namespace

StateMap RegistryState(const std::vector<std::string>& roots) {
  StateMap state;
  // On 64-bit Windows the 64-bit view is read, so a 32-bit test process sees the native tree.
  const REGSAM view = Is64BitWindows() ? KEY_WOW64_64KEY : 0;
  for (const std::string& path : roots) {
    std::string sub;
    HKEY root = RootOf(path, sub);
    // EXPECT rather than ASSERT, so the remaining roots are still walked.
    EXPECT_NE(root, nullptr) << path;
    if (root != nullptr) WalkKey(root, Wide(sub), path, view, state);
  }
  return state;
}

// Size, last write time and attributes of every file (undo copies files back
// with their times), and the bytes of the small ones.
StateMap FolderState(const std::vector<std::string>& folders) {
  constexpr ULONGLONG kHashedUpTo = 256 * 1024;
  StateMap state;
  for (const std::string& folder : folders) {
    state[AsciiUpper(folder)] = FolderExists(folder) ? "folder" : "absent";
    for (const std::string& name : ListFolderFiles(folder)) {
      const std::string path = folder + "\\" + name;
      WIN32_FILE_ATTRIBUTE_DATA data = {};
      BOOL found;
      {
        NativeFileSystemScope native;
        found = GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data);
      }
      if (!found) {
        state[AsciiUpper(path)] = "unreadable";
        continue;
      }
      // The two halves are joined; for example, high 1 and low 5 give 4294967301.
      const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      // Only the low DWORD of the write time is kept.
      std::string text = std::to_string(size) + ":" + std::to_string(data.ftLastWriteTime.dwLowDateTime) +
                         ":" + std::to_string(data.dwFileAttributes);
      std::string bytes;
      // A file over 256 KiB, or one that fails to read, is compared by its metadata alone.
      if (size <= kHashedUpTo && ReadWholeFile(path, bytes) == FileFound::Found)
        text += ":" + FileFingerprint(bytes);
      state[AsciiUpper(path)] = text;
    }
  }
  return state;
}

std::string StateDifference(const StateMap& before, const StateMap& after, std::size_t limit) {
  std::string text;
  std::size_t lines = 0;
  auto line = [&](const std::string& s) {
    // Every difference is counted, but only the first limit lines are written, so "" means no
    // difference at all.
    if (lines++ < limit) text += s + "\n";
  };
  for (const auto& entry : before) {
    const auto found = after.find(entry.first);
    if (found == after.end()) line("gone: " + entry.first);
    else if (found->second != entry.second) line("changed: " + entry.first);
  }
  // New entries follow all gone and changed ones, each group in map order.
  for (const auto& entry : after)
    if (before.find(entry.first) == before.end()) line("new: " + entry.first);
  return text;
}

UndoRequest ForcedUndo(bool all) {
  UndoRequest request;
  request.all = all;
  request.force = true;
  return request;
}

void JournalTest::SetUp() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The temp path from GetTempPathA ends in a backslash, so the name is appended directly.
  folder = std::string(temp) + "tavik_journal_test";
  // Leftovers from an earlier, aborted run are cleared before the store is opened on the folder.
  RemoveTestTree(folder);
  store = JournalStore(folder);
}

void JournalTest::TearDown() { RemoveTestTree(folder); }

JournalContents JournalTest::Contents() {
  JournalContents contents;
  std::string problem;
  // A failed read only records a failure and returns whatever was parsed.
  EXPECT_TRUE(store.Read(contents, problem)) << problem;
  return contents;
}

void JournalTest::UndoEverything() {
  const JournalContents contents = Contents();
  const UndoWalk walk = UndoRecords(store, contents, ForcedUndo(true), [](const UndoCheck& check) {
    for (const JournalChange* change : check.changedSince)
      ADD_FAILURE() << DescribeRecord(*check.record) << ": changed since: " << DescribePutBack(*change);
    // Each later change is reported as a failure, but the undo is still applied, so the walk goes
    // on.
    return UndoDecision::Apply;
  });
  for (const std::string& failed : walk.failed) ADD_FAILURE() << "not put back: " << failed;
  for (const std::string& refused : walk.refused) ADD_FAILURE() << "refused: " << refused;
  EXPECT_FALSE(walk.unmarked);
  EXPECT_FALSE(walk.stopped);
}
