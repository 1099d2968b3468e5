#pragma once
// On 64-bit Windows the paths of this 32-bit program into the system folder
// lead to the 32-bit copy. While a NativeFileSystemScope lives, the calling
// thread reaches the native folders instead. Libraries the thread loads in
// that time would be the native (64-bit) files as well, so a scope covers
// single file operations and tool starts, never message processing.
class NativeFileSystemScope {
 public:
  NativeFileSystemScope();
  ~NativeFileSystemScope();
  NativeFileSystemScope(const NativeFileSystemScope&) = delete;
  NativeFileSystemScope& operator=(const NativeFileSystemScope&) = delete;
  // True while redirection is off for this scope (false on 32-bit Windows).
  bool active() const { return active_; }

 private:
  void* previous_ = nullptr;
  bool active_ = false;
};
