#include <windows.h>
#include <winternl.h>

#include <deque>
#include <vector>

#include "sysaccess/change_watch.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/system.h"
#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

// Attribute combinations of ordinary files (read-only, hidden, system, archive,
// normal, and a few with compressed, not-indexed, encrypted, offline,
// temporary). Anything else, a reparse point above all, is not touched.
bool IsAcceptedFileAttribute(DWORD a) {
  if ((a >= 1 && a <= 15) || (a >= 32 && a <= 39)) return true;
  switch (a) {
    case 128: case 2049: case 2080: case 2083: case 2086: case 8192: case 8193: case 8195:
    case 8224: case 8227: case 10241: case 12582: case 16416: case 16419: case 24577:
      return true;
    default:
      return false;
  }
}

bool IsDotEntry(const wchar_t* name) {
  return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// Bound on the folders one walk visits: odd trees (deep junction-free nesting,
// huge shares) must still end.
constexpr std::size_t kMaxFoldersPerWalk = 200000;

// The entries of one folder, read in the native view; onEntry runs after the
// listing, outside it, so that it may process window messages.
template <typename OnEntry>
void ListFolder(const std::string& folder, OnEntry onEntry) {
  std::vector<WIN32_FIND_DATAW> entries;
  {
    NativeFileSystemScope native;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(Wide(folder + "\\*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
      if (!IsDotEntry(entry.cFileName)) entries.push_back(entry);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  for (const WIN32_FIND_DATAW& entry : entries) onEntry(entry);
}

std::string WithoutTrailingSlash(std::string folder) {
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

bool EndsWithIgnoringCase(const std::wstring& text, const std::wstring& ending) {
  if (ending.size() > text.size()) return false;
  std::wstring tail = text.substr(text.size() - ending.size());
  std::wstring want = ending;
  if (!tail.empty()) CharUpperBuffW(&tail[0], static_cast<DWORD>(tail.size()));
  if (!want.empty()) CharUpperBuffW(&want[0], static_cast<DWORD>(want.size()));
  return tail == want;
}

}  // namespace

void FindFilesByEnding(const std::string& rootFolder, const std::string& nameEnding, int depthLimit,
                       std::vector<std::string>& paths, std::vector<std::string>& names) {
  std::deque<std::string> queue{WithoutTrailingSlash(rootFolder)};
  const std::wstring ending = Wide(nameEnding);
  std::size_t visited = 0;
  while (!queue.empty() && visited < kMaxFoldersPerWalk) {
    const std::string folder = queue.front();
    queue.pop_front();
    ++visited;
    ProcessPendingMessages();
    ListFolder(folder, [&](const WIN32_FIND_DATAW& entry) {
      const std::string fullPath = folder + "\\" + Narrow(entry.cFileName);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Junctions and symbolic links are not followed: a loop would never end.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return;
        if (depthLimit == 0 || CountChar("\\", fullPath) < depthLimit) queue.push_back(fullPath);
      } else if (nameEnding == ".*" || EndsWithIgnoringCase(Wide(fullPath), ending)) {
        paths.push_back(fullPath);
        std::string name = Narrow(entry.cFileName);
        const auto dot = name.rfind('.');
        names.push_back(dot == std::string::npos ? name : name.substr(0, dot));
      }
    });
  }
}

std::vector<std::string> ListFolderFiles(const std::string& folder) {
  std::vector<std::string> files;
  ListFolder(WithoutTrailingSlash(folder), [&](const WIN32_FIND_DATAW& entry) {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
    if (!IsAcceptedFileAttribute(entry.dwFileAttributes)) return;
    if (wcscmp(entry.cFileName, L"desktop.ini") == 0) return;
    // Exact, so that a name with a lone surrogate is removed as itself.
    files.push_back(NarrowExact(entry.cFileName));
  });
  return files;
}

namespace {

// ntdll's own calls: only they open a name relative to a folder held open.
// The Win32 calls take whole paths, resolved afresh from the drive's root
// each time, so a folder renamed and replaced meanwhile would lead them
// elsewhere.
struct RelativeCalls {
  decltype(&NtCreateFile) create =
      SystemFunction<decltype(&NtCreateFile)>("ntdll.dll", "NtCreateFile");
  decltype(&NtSetInformationFile) setInformation =
      SystemFunction<decltype(&NtSetInformationFile)>("ntdll.dll", "NtSetInformationFile");
  decltype(&RtlNtStatusToDosError) windowsError =
      SystemFunction<decltype(&RtlNtStatusToDosError)>("ntdll.dll", "RtlNtStatusToDosError");
  bool ok() const { return create != nullptr && setInformation != nullptr && windowsError != nullptr; }
};

// Asked for outside any NativeFileSystemScope: the library is the program's own.
const RelativeCalls& Relative() {
  static const RelativeCalls calls;
  return calls;
}

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~ScopedHandle() { Close(); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  void Close() {
    if (ok()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

// One name, as a folder listing gives it: never a path, a stream or a step up.
bool IsSingleName(const std::wstring& name) {
  return !name.empty() && name.size() <= 255 && name != L"." && name != L".." &&
         name.find_first_of(L"\\/:") == std::wstring::npos;
}

FileShape ShapeOfFolderKind(FolderKind kind) {
  switch (kind) {
    case FolderKind::Plain: return FileShape::Folder;
    case FolderKind::Missing: return FileShape::Absent;
    case FolderKind::ReparsePoint: return FileShape::Link;
    case FolderKind::Unreadable: return FileShape::Unreadable;
  }
  return FileShape::Unreadable;
}

// The folder, held open as itself without delete sharing for as long as this lives.
class HeldFolder {
 public:
  explicit HeldFolder(const std::string& folder) : kind_(ExamineFolder(folder, &handle_)) {}
  ~HeldFolder() { ReleaseFolder(handle_); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  FolderKind kind() const { return kind_; }
  HANDLE get() const { return static_cast<HANDLE>(handle_); }

 private:
  void* handle_ = nullptr;
  FolderKind kind_;
};

// The name opened relative to the held folder, as itself (a reparse point is
// opened, never followed); error: the Windows error code when it cannot be.
HANDLE OpenDirectlyIn(const HeldFolder& folder, const std::wstring& name, ACCESS_MASK access,
                      DWORD& error) {
  const RelativeCalls& calls = Relative();
  if (!calls.ok()) {
    error = ERROR_PROC_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  UNICODE_STRING text;
  text.Buffer = const_cast<wchar_t*>(name.c_str());
  text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder.get(), nullptr);
  IO_STATUS_BLOCK io = {};
  HANDLE file = nullptr;
  const NTSTATUS status =
      calls.create(&file, access | SYNCHRONIZE, &attributes, &io, nullptr, 0,
                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                   FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (!NT_SUCCESS(status)) {
    error = calls.windowsError(status);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

bool IsNotFound(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// What the open file is. Asked by name too: some systems (Wine among them)
// open a link's target even when asked not to follow it, and only the name
// shows the link.
FileShape ShapeThere(HANDLE file, const std::string& path) {
  const FileShape shape = ShapeOfOpenFile(file);
  if (shape == FileShape::Link) return shape;
  DWORD byName;
  {
    NativeFileSystemScope native;
    byName = GetFileAttributesW(Wide(path).c_str());
  }
  return byName != INVALID_FILE_ATTRIBUTES && (byName & FILE_ATTRIBUTE_REPARSE_POINT) ? FileShape::Link
                                                                                      : shape;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

FileShape ExamineFileDirectlyIn(const std::string& folder, const std::string& fileName) {
  const std::wstring name = Wide(fileName);
  if (!IsSingleName(name)) return FileShape::Absent;
  const HeldFolder held(WithoutTrailingSlash(folder));
  if (held.kind() != FolderKind::Plain) return ShapeOfFolderKind(held.kind());
  DWORD error = 0;
  const ScopedHandle file(OpenDirectlyIn(held, name, FILE_READ_ATTRIBUTES, error));
  if (!file.ok()) return IsNotFound(error) ? FileShape::Absent : FileShape::Unreadable;
  return ShapeThere(file.get(), WithoutTrailingSlash(folder) + "\\" + fileName);
}

FileRemoval RemoveFileDirectlyIn(const std::string& folder, const std::string& fileName) {
  FileRemoval removal;
  const std::wstring name = Wide(fileName);
  if (!IsSingleName(name)) {
    removal.shape = FileShape::Absent;
    removal.result = CallResult::Done();
    return removal;
  }
  const RelativeCalls& calls = Relative();
  const std::string path = WithoutTrailingSlash(folder) + "\\" + fileName;
  const HeldFolder held(WithoutTrailingSlash(folder));
  if (held.kind() != FolderKind::Plain) {
    removal.shape = ShapeOfFolderKind(held.kind());
    if (removal.shape == FileShape::Absent) removal.result = CallResult::Done();
    return removal;
  }
  DWORD error = 0;
  BY_HANDLE_FILE_INFORMATION seen = {};
  {
    // Looked at before the journal is told, without any access that would
    // keep the journal from reading it.
    const ScopedHandle look(OpenDirectlyIn(held, name, FILE_READ_ATTRIBUTES, error));
    if (!look.ok()) {
      removal.shape = IsNotFound(error) ? FileShape::Absent : FileShape::Unreadable;
      removal.result = IsNotFound(error) ? CallResult::Done() : CallResult::Failed(error);
      return removal;
    }
    removal.shape = ShapeThere(look.get(), path);
    if (removal.shape != FileShape::Plain || !GetFileInformationByHandle(look.get(), &seen))
      return removal;
  }
  if (!NoteFileChange(path, IntendedState::Removal())) {
    removal.result = CallResult::NotRecorded();
    return removal;
  }
  const ScopedHandle doomed(OpenDirectlyIn(held, name, DELETE | FILE_READ_ATTRIBUTES, error));
  if (!doomed.ok()) {
    removal.result = IsNotFound(error) ? CallResult::Done() : CallResult::Failed(error);
    return removal;
  }
  // Only the file looked at and told about, still plain with one name.
  BY_HANDLE_FILE_INFORMATION now = {};
  removal.shape = ShapeThere(doomed.get(), path);
  if (removal.shape != FileShape::Plain || !GetFileInformationByHandle(doomed.get(), &now) ||
      !SameFile(seen, now)) {
    removal.result = CallResult::Failed(0);
    return removal;
  }
  FILE_DISPOSITION_INFORMATION disposition = {};
  disposition.DoDeleteFile = TRUE;
  IO_STATUS_BLOCK io = {};
  const NTSTATUS status = calls.setInformation(doomed.get(), &io, &disposition, sizeof disposition,
                                               FileDispositionInformation);
  removal.result = NT_SUCCESS(status) ? CallResult::Done() : CallResult::Failed(calls.windowsError(status));
  return removal;
}
