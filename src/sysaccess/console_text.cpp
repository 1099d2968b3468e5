// Console or redirected stream: GetConsoleMode succeeds only on a console.
#include "sysaccess/console_text.h"

#include <windows.h>

#include "sysaccess/win_text.h"

namespace {

bool WriteBytes(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(handle, data, static_cast<DWORD>(size), &written, nullptr) || written == 0)
      return false;
    data += written;
    size -= written;
  }
  return true;
}

bool WriteWide(HANDLE handle, const std::wstring& text) {
  const wchar_t* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    // Large writes can fail on older consoles: write in pieces.
    const DWORD piece = static_cast<DWORD>(left < 8192 ? left : 8192);
    if (!WriteConsoleW(handle, data, piece, &written, nullptr) || written == 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

}  // namespace

bool WriteConsoleText(ConsoleStream stream, const std::string& utf8) {
  const HANDLE handle =
      GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return WriteWide(handle, Wide(utf8));
  return WriteBytes(handle, utf8.data(), utf8.size());
}

std::vector<std::string> ArgumentsAsUtf8(int count, wchar_t** arguments) {
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) result.push_back(Narrow(arguments[i]));
  return result;
}
