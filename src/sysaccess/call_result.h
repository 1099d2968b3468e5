#pragma once
// What a call that changes the system hands back: done, failed (with the
// Windows error code the failing call gave, 0 when it gave none), or not made
// because the journal could not record it first. The caller takes the reason
// from this value at the call, never from whatever the thread's last error
// holds after other calls have run.
#include <cstdint>

// The code a registry change is refused with when the key it would change is
// not the key named: a registry link, or a key reached through one
// (ERROR_CANT_RESOLVE_FILENAME). The change is not made.
constexpr std::uint32_t kRegistryLinkRefused = 1921;
constexpr char kRegistryLinkRefusedText[] = "a registry link, or a key reached through one, not followed";

class CallResult {
 public:
  enum class Kind { Done, Failed, NotRecorded };

  static CallResult Done() { return CallResult(Kind::Done, 0); }
  static CallResult Failed(std::uint32_t windowsError) {
    return CallResult(Kind::Failed, windowsError);
  }
  static CallResult NotRecorded() { return CallResult(Kind::NotRecorded, 0); }

  explicit operator bool() const { return kind_ == Kind::Done; }
  Kind kind() const { return kind_; }
  // The Windows error code of a failure; 0 when done, not recorded, or the
  // system gave none.
  std::uint32_t code() const { return code_; }
  // The system answered "not found" (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND).
  bool NotFound() const { return kind_ == Kind::Failed && (code_ == 2 || code_ == 3); }

  bool operator==(const CallResult& other) const {
    return kind_ == other.kind_ && code_ == other.code_;
  }
  bool operator!=(const CallResult& other) const { return !(*this == other); }

 private:
  CallResult(Kind kind, std::uint32_t code) : kind_(kind), code_(code) {}
  Kind kind_;
  std::uint32_t code_;
};
