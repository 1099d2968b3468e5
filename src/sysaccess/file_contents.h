#pragma once
// Whole small files read and appended to, for the journal (on the native side
// of 64-bit Windows, as every file helper of this layer).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "sysaccess/call_result.h"
#include "sysaccess/reparse_points.h"

// TooLarge: the file is bigger than the job reading it allows, so it is not
// read at all (a huge file planted where a small one belongs must not exhaust
// a 32-bit process). Unreadable also covers a file that is not plain (see
// FileOpening::PlainOnly).
enum class FileFound { Found, Absent, Unreadable, TooLarge };

// How a file may be opened. PlainOnly: a reparse point is opened as itself,
// never followed, and a file with more than one name (a hard link someone
// made to another file) is refused: for the journal's own files.
enum class FileOpening { Any, PlainOnly };

// The file's bytes exactly, when it holds at most limit bytes.
FileFound ReadWholeFile(const std::string& path, std::string& bytes,
                        std::size_t limit = 16u * 1024u * 1024u,
                        FileOpening opening = FileOpening::Any);

// Reads the whole file in pieces of at most 64 KB, handing each to take: for
// digests of files of any size without holding them in memory.
FileFound ReadFileInPieces(const std::string& path,
                           const std::function<void(const char*, std::size_t)>& take,
                           FileOpening opening = FileOpening::Any);

// The file's fingerprint (core/journal_record.h) read in pieces; "" when it
// cannot be read.
std::string FingerprintOfFile(const std::string& path, FileOpening opening = FileOpening::Any);

// A file held open for reading pieces of it at any offset (the journal,
// read from its end). Others may read it meanwhile, not write it.
class FileForReading {
 public:
  FileForReading() = default;
  ~FileForReading() { Close(); }
  FileForReading(const FileForReading&) = delete;
  FileForReading& operator=(const FileForReading&) = delete;
  FileFound Open(const std::string& path, FileOpening opening);
  void Close();
  bool Size(std::uint64_t& size) const;
  // Exactly size bytes from offset into out; false when they cannot be read.
  bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out) const;

 private:
  void* handle_ = nullptr;
};

// Gives a file a new name in one step (MoveFileEx, written through), never
// over a file that is there: the journal closing a segment.
bool RenameFileOnce(const std::string& from, const std::string& to);

// Appends bytes to the file, creating it when missing, and flushes them to
// disk before returning. False when not every byte was written.
bool AppendToFile(const std::string& path, const std::string& bytes,
                  FileOpening opening = FileOpening::Any);

// Copies the file at from into a new file at to (never over one that is
// there): its bytes, times and attributes, flushed to disk. The source is
// opened as itself (FileOpening::PlainOnly) and the copy made through that
// same handle, so only a plain file with one name is copied, and what is
// copied is what was checked: a second name may be a user's hard link to a
// file only administrators may read, which a copy would hand back readable.
// For the journal's kept copies, which it records itself.
struct PlainCopy {
  FileShape source = FileShape::Unreadable;  // what stood at from
  bool copied = false;                       // to holds the whole copy
};
PlainCopy CopyPlainFile(const std::string& from, const std::string& to);

// Writes the file's buffers through to disk (a copy just made).
bool FlushFileToDisk(const std::string& path);

// Removes a folder that holds nothing; done when it is absent afterwards.
// A folder that still holds something is kept (failed with the system's
// code, ERROR_DIR_NOT_EMPTY).
CallResult RemoveEmptyFolder(const std::string& path);

// A file held open by this process alone, and deleted when let go: a second
// process asking for the same path waits (up to waitMs) until the first lets
// go. Used as a lock inside a folder only administrators can write.
class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Take(const std::string& path, int waitMs);
  void Release();
  bool Held() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};
