#include "sysaccess/file_contents.h"

#include <windows.h>

#include "sysaccess/fs_redirection.h"
#include "sysaccess/win_text.h"

namespace {

// The journal's files are small; a larger one is not what it seems.
constexpr DWORD kLargestRead = 256u * 1024u * 1024u;

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (ok()) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

bool IsNotFound(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

FileFound ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  NativeFileSystemScope native;
  FileHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return IsNotFound(GetLastError()) ? FileFound::Absent : FileFound::Unreadable;
  DWORD high = 0;
  const DWORD size = GetFileSize(file.get(), &high);
  if (size == INVALID_FILE_SIZE || high != 0 || size > kLargestRead) return FileFound::Unreadable;
  std::string data(size, '\0');
  DWORD read = 0;
  if (size && (!ReadFile(file.get(), &data[0], size, &read, nullptr) || read != size))
    return FileFound::Unreadable;
  bytes.swap(data);
  return FileFound::Found;
}

bool AppendToFile(const std::string& path, const std::string& bytes) {
  NativeFileSystemScope native;
  FileHandle file(CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file.get());
}

bool RemoveEmptyFolder(const std::string& path) {
  NativeFileSystemScope native;
  const std::wstring wide = Wide(path);
  if (RemoveDirectoryW(wide.c_str())) return true;
  return GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES && IsNotFound(GetLastError());
}

bool HeldFile::Take(const std::string& path, int waitMs) {
  Release();
  const std::wstring wide = Wide(path);
  const DWORD start = GetTickCount();
  for (;;) {
    HANDLE file;
    {
      NativeFileSystemScope native;
      file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    }
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = file;
      return true;
    }
    // Only a holder elsewhere is worth waiting for.
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) return false;
    if (GetTickCount() - start >= static_cast<DWORD>(waitMs)) return false;
    Sleep(100);
  }
}

void HeldFile::Release() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}
