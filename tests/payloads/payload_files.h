#pragma once
// What the payload tests share: where the build put each program, a
// scratch folder, file bytes and running a command line to its end.
#include <windows.h>

#include <string>
#include <vector>

struct BuiltPayload {
  const char* type;      // resource type, as the program asks for it
  const char* name;      // resource name
  const char* builtFile; // the build's output, a Windows path
};
const std::vector<BuiltPayload>& BuiltPayloads();
std::string BuiltPayloadFile(const std::string& resourceName);

std::vector<unsigned char> FileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// The large file of known content (see digest_vectors.h).
bool WriteLargeKnownFile(const std::string& path);

// A fresh folder under %TEMP%, removed with its files at the end of the scope.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& label);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// File-system redirection off for the scope, so a 32-bit test reaches the
// native system folder of 64-bit Windows (nothing on 32-bit Windows).
class NativeFileSystem {
 public:
  NativeFileSystem();
  ~NativeFileSystem();
  NativeFileSystem(const NativeFileSystem&) = delete;
  NativeFileSystem& operator=(const NativeFileSystem&) = delete;

 private:
  void* previous_ = nullptr;
  bool active_ = false;
};

// Runs commandLine hidden, handling this thread's messages while it waits, and
// returns its exit code; kCouldNotStart or kDidNotEnd (within timeoutMs)
// otherwise. nativeSide: started with file-system redirection off, so a
// 32-bit test reaches the 64-bit system tools; without it a system tool is
// the 32-bit one.
constexpr long kCouldNotStart = -1000001;
constexpr long kDidNotEnd = -1000002;
long RunToEnd(const std::string& commandLine, DWORD timeoutMs, bool nativeSide = false);

// Reads a REG_SZ from HKEY_LOCAL_MACHINE in the given view (KEY_WOW64_32KEY or KEY_WOW64_64KEY).
bool ReadMachineText(const std::wstring& key, const wchar_t* value, REGSAM view, std::wstring& text);
bool MachineKeyExists(const std::wstring& key, REGSAM view);
bool MachineValueExists(const std::wstring& key, const wchar_t* value, REGSAM view);
