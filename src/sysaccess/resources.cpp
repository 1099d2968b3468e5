#include "sysaccess/resources.h"

#include <windows.h>

#include "core/journal_record.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/win_text.h"

namespace {

// A fresh name beside the target, in the same folder so that the final move
// is a rename on one volume.
std::wstring UnusedNameBeside(const std::wstring& path) {
  const std::wstring base = path + L".new" + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (unsigned n = 0; n < 1000; ++n) {
    const std::wstring candidate = base + std::to_wstring(n);
    if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) return candidate;
  }
  return std::wstring();
}

}  // namespace

CallResult WriteFileReplacing(const std::string& filePath, const void* data, std::uint32_t size) {
  if (filePath.empty()) return CallResult::Failed(0);  // no target: nothing to write beside
  const IntendedState intended =
      ChangesAreWatched()
          ? IntendedState::Print(FileFingerprint(std::string(static_cast<const char*>(data), size)))
          : IntendedState();
  if (!NoteFileChange(filePath, intended)) return CallResult::NotRecorded();
  NativeFileSystemScope native;
  const std::wstring path = Wide(filePath);
  const std::wstring temporary = UnusedNameBeside(path);
  if (temporary.empty()) return CallResult::Failed(0);
  // CREATE_NEW: never write through a file (or link) someone placed there.
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return CallResult::Failed(GetLastError());
  // The first step that fails gives the reason (a short write gives none).
  bool failed = false;
  DWORD error = 0;
  const auto step = [&](bool succeeded, bool hasCode) {
    if (failed || succeeded) return;
    failed = true;
    error = hasCode ? GetLastError() : 0;
  };
  DWORD written = 0;
  step(WriteFile(file, data, size, &written, nullptr) != FALSE, true);
  step(written == size, false);
  step(FlushFileBuffers(file) != FALSE, true);
  step(CloseHandle(file) != FALSE, true);
  if (!failed) {
    step(MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE,
         true);
  }
  if (!failed) return CallResult::Done();
  DeleteFileW(temporary.c_str());
  return CallResult::Failed(error);
}

CallResult ExtractResourceToFile(const std::string& type, const std::string& name,
                                 const std::string& filePath) {
  // String names are stored in upper case; the lookup ignores letter case.
  HRSRC found = FindResourceW(nullptr, Wide(name).c_str(), Wide(type).c_str());
  if (!found) return CallResult::Failed(GetLastError());
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return CallResult::Failed(0);
  return WriteFileReplacing(filePath, data, size);
}
