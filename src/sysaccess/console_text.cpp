// Console or redirected stream: GetConsoleMode succeeds only on a console.
#include "sysaccess/console_text.h"

#include <windows.h>

#include "sysaccess/fs_redirection.h"
#include "sysaccess/win_text.h"

namespace {

HANDLE StreamHandle(ConsoleStream stream) {
  const HANDLE handle =
      GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The error of a write that failed; a write that took nothing gives none.
long WriteError(BOOL succeeded) {
  const DWORD error = succeeded ? 0 : GetLastError();
  return error != 0 ? static_cast<long>(error) : -1;
}

long WriteBytes(HANDLE handle, const char* data, std::size_t size) {
  if (handle == nullptr) return ERROR_INVALID_HANDLE;
  while (size > 0) {
    DWORD written = 0;
    // Pieces a pipe takes on every system.
    const DWORD piece = static_cast<DWORD>(size < 65536 ? size : 65536);
    const BOOL succeeded = WriteFile(handle, data, piece, &written, nullptr);
    if (!succeeded || written == 0) return WriteError(succeeded);
    data += written;
    size -= written;
  }
  return 0;
}

}  // namespace

bool StreamIsConsole(ConsoleStream stream) {
  DWORD mode = 0;
  const HANDLE handle = StreamHandle(stream);
  return handle != nullptr && GetConsoleMode(handle, &mode) != FALSE;
}

long WriteToConsole(ConsoleStream stream, const std::string& utf8) {
  const HANDLE handle = StreamHandle(stream);
  if (handle == nullptr) return ERROR_INVALID_HANDLE;
  const std::wstring text = Wide(utf8);
  const wchar_t* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    // Large writes can fail on older consoles: write in pieces.
    const DWORD piece = static_cast<DWORD>(left < 8192 ? left : 8192);
    const BOOL succeeded = WriteConsoleW(handle, data, piece, &written, nullptr);
    if (!succeeded || written == 0) return WriteError(succeeded);
    data += written;
    left -= written;
  }
  return 0;
}

long WriteToStream(ConsoleStream stream, const std::string& bytes) {
  return WriteBytes(StreamHandle(stream), bytes.data(), bytes.size());
}

unsigned RedirectedTextCodePage() {
  const UINT console = GetConsoleOutputCP();  // 0 without a console
  return console != 0 ? console : GetOEMCP();
}

std::string Utf8InCodePage(const std::string& utf8, unsigned codePage) {
  if (codePage == CP_UTF8 || utf8.empty()) return utf8;
  const std::wstring wide = Wide(utf8);
  // Without a best fit, a character the page lacks becomes the default
  // character, '?', as reg.exe writes it; code pages that take no flags
  // (UTF-7, the ISO-2022 pages) are converted plainly.
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  const char* fallback = "?";
  int size = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr,
                                 0, fallback, nullptr);
  if (size <= 0) {
    flags = 0;
    fallback = nullptr;
    size = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                               nullptr, nullptr);
  }
  if (size <= 0) return std::string(wide.size(), '?');
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), &out[0], size,
                      fallback, nullptr);
  return out;
}

OutputFile::~OutputFile() { Close(); }

long OutputFile::Open(const std::string& path) {
  Close();
  // The name the caller gave, as the caller's own programs would reach it.
  NativeFileSystemScope native;
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return static_cast<long>(GetLastError());
  handle_ = file;
  return 0;
}

long OutputFile::Write(const std::string& bytes) {
  return WriteBytes(static_cast<HANDLE>(handle_), bytes.data(), bytes.size());
}

long OutputFile::Close() {
  if (handle_ == nullptr) return 0;
  const HANDLE file = static_cast<HANDLE>(handle_);
  handle_ = nullptr;
  const BOOL flushed = FlushFileBuffers(file);
  const long flushError = flushed ? 0 : static_cast<long>(GetLastError());
  const BOOL closed = CloseHandle(file);
  if (flushError != 0) return flushError;
  return closed ? 0 : WriteError(closed);
}

std::vector<std::string> ArgumentsAsUtf8(int count, wchar_t** arguments) {
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) result.push_back(Narrow(arguments[i]));
  return result;
}
