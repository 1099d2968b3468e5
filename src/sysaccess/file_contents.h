#pragma once
// Whole small files read and appended to, for the journal (on the native side
// of 64-bit Windows, as every file helper of this layer).
#include <string>

enum class FileFound { Found, Absent, Unreadable };

// The file's bytes exactly.
FileFound ReadWholeFile(const std::string& path, std::string& bytes);

// Appends bytes to the file, creating it when missing, and flushes them to
// disk before returning. False when not every byte was written.
bool AppendToFile(const std::string& path, const std::string& bytes);

// Removes a folder that holds nothing; true when it is absent afterwards.
// A folder that still holds something is kept (false).
bool RemoveEmptyFolder(const std::string& path);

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
