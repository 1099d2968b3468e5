#include "sysaccess/file_contents.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <vector>

#include "core/journal_record.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/win_text.h"

namespace {

constexpr DWORD kPiece = 64u * 1024u;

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

// Opened as itself with PlainOnly: shape says what stood there, and only a
// plain file's handle is handed back.
HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition, FileOpening opening,
            FileShape* shape = nullptr) {
  NativeFileSystemScope native;
  const DWORD flags = FILE_ATTRIBUTE_NORMAL |
                      (opening == FileOpening::PlainOnly ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  HANDLE file = CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (shape != nullptr) *shape = IsNotFound(GetLastError()) ? FileShape::Absent : FileShape::Unreadable;
    return file;
  }
  const FileShape found = opening == FileOpening::PlainOnly ? ShapeOfOpenFile(file) : FileShape::Plain;
  if (shape != nullptr) *shape = found;
  if (found != FileShape::Plain) {
    CloseHandle(file);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

FileFound OpenForReading(const std::string& path, FileOpening opening, HANDLE& handle) {
  handle = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, opening);
  if (handle != INVALID_HANDLE_VALUE) return FileFound::Found;
  return IsNotFound(GetLastError()) ? FileFound::Absent : FileFound::Unreadable;
}

}  // namespace

FileFound ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit,
                        FileOpening opening) {
  bytes.clear();
  HANDLE raw = INVALID_HANDLE_VALUE;
  const FileFound found = OpenForReading(path, opening, raw);
  if (found != FileFound::Found) return found;
  FileHandle file(raw);
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file.get(), &size)) return FileFound::Unreadable;
  if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > limit)
    return FileFound::TooLarge;
  std::string data;
  try {
    data.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return FileFound::TooLarge;
  }
  DWORD read = 0;
  if (!data.empty() &&
      (!ReadFile(file.get(), &data[0], static_cast<DWORD>(data.size()), &read, nullptr) ||
       read != data.size()))
    return FileFound::Unreadable;
  bytes.swap(data);
  return FileFound::Found;
}

FileFound ReadFileInPieces(const std::string& path,
                           const std::function<void(const char*, std::size_t)>& take,
                           FileOpening opening) {
  HANDLE raw = INVALID_HANDLE_VALUE;
  const FileFound found = OpenForReading(path, opening, raw);
  if (found != FileFound::Found) return found;
  FileHandle file(raw);
  std::vector<char> piece(kPiece);  // the layer's bounded calls run on threads of their own
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), piece.data(), kPiece, &read, nullptr)) return FileFound::Unreadable;
    if (read == 0) return FileFound::Found;
    take(piece.data(), read);
  }
}

std::string FingerprintOfFile(const std::string& path, FileOpening opening) {
  FileFingerprinter fingerprint;
  const FileFound found = ReadFileInPieces(
      path, [&](const char* data, std::size_t size) { fingerprint.Add(data, size); }, opening);
  return found == FileFound::Found ? fingerprint.Finish() : std::string();
}

// Others may append meanwhile (a reader without the journal's lock); no one
// may rename or remove it while it is held.
FileFound FileForReading::Open(const std::string& path, FileOpening opening) {
  Close();
  HANDLE raw = ::Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, opening);
  if (raw != INVALID_HANDLE_VALUE) {
    handle_ = raw;
    return FileFound::Found;
  }
  return IsNotFound(GetLastError()) ? FileFound::Absent : FileFound::Unreadable;
}

void FileForReading::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

bool FileForReading::Size(std::uint64_t& size) const {
  LARGE_INTEGER value = {};
  if (handle_ == nullptr || !GetFileSizeEx(handle_, &value) || value.QuadPart < 0) return false;
  size = static_cast<std::uint64_t>(value.QuadPart);
  return true;
}

bool FileForReading::ReadAt(std::uint64_t offset, std::size_t size, std::string& out) const {
  out.clear();
  if (handle_ == nullptr) return false;
  LARGE_INTEGER at = {};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN)) return false;
  try {
    out.resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    DWORD read = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
    if (!ReadFile(handle_, &out[done], ask, &read, nullptr) || read == 0) return false;
    done += read;
  }
  return true;
}

bool RenameFileOnce(const std::string& from, const std::string& to) {
  NativeFileSystemScope native;
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool AppendToFile(const std::string& path, const std::string& bytes, FileOpening opening) {
  FileHandle file(Open(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS, opening));
  if (!file.ok()) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file.get());
}

PlainCopy CopyPlainFile(const std::string& from, const std::string& to) {
  PlainCopy copy;
  FileHandle source(Open(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FileOpening::PlainOnly,
                         &copy.source));
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!source.ok()) return copy;
  if (!GetFileInformationByHandle(source.get(), &info)) {
    copy.source = FileShape::Unreadable;
    return copy;
  }
  bool written;
  {
    FileHandle target(Open(to, GENERIC_WRITE, 0, CREATE_NEW, FileOpening::Any));
    if (!target.ok()) return copy;
    std::vector<char> piece(kPiece);
    written = true;
    for (;;) {
      DWORD read = 0, put = 0;
      if (!ReadFile(source.get(), piece.data(), kPiece, &read, nullptr)) written = false;
      if (!written || read == 0) break;
      if (!WriteFile(target.get(), piece.data(), read, &put, nullptr) || put != read) written = false;
    }
    // As a copy the system makes: the same times, so that a file put back
    // from it is the file as it was.
    written = written &&
              SetFileTime(target.get(), &info.ftCreationTime, &info.ftLastAccessTime,
                          &info.ftLastWriteTime) &&
              FlushFileBuffers(target.get());
  }
  NativeFileSystemScope native;
  const std::wstring wide = Wide(to);
  // Its attributes last: a read-only copy could not have been written.
  const DWORD kept = info.dwFileAttributes &
                     (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  written = written && SetFileAttributesW(wide.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  if (!written) DeleteFileW(wide.c_str());  // nothing half made is left
  copy.copied = written;
  return copy;
}

bool FlushFileToDisk(const std::string& path) {
  FileHandle file(Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, FileOpening::PlainOnly));
  return file.ok() && FlushFileBuffers(file.get());
}

CallResult RemoveEmptyFolder(const std::string& path) {
  NativeFileSystemScope native;
  const std::wstring wide = Wide(path);
  if (RemoveDirectoryW(wide.c_str())) return CallResult::Done();
  const DWORD error = GetLastError();
  if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES && IsNotFound(GetLastError()))
    return CallResult::Done();
  return CallResult::Failed(error);
}

bool HeldFile::Take(const std::string& path, int waitMs) {
  Release();
  const std::wstring wide = Wide(path);
  const DWORD start = GetTickCount();
  for (;;) {
    HANDLE file;
    {
      NativeFileSystemScope native;
      // Opened as itself: a link placed under this name is not followed.
      file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                         nullptr);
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
