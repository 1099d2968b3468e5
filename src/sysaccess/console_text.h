#pragma once
// The console program's streams: whether each is a console, UTF-16 through
// the console itself, bytes to a file or pipe, the code page redirected text
// is written in, and the file of --output.
#include <string>
#include <vector>

enum class ConsoleStream { Output, Error };

// Whether the stream is a console window (GetConsoleMode succeeds only there).
bool StreamIsConsole(ConsoleStream stream);

// Writes the UTF-8 text whole, as UTF-16 to the console; 0 when written,
// else the Windows error (or -1 for a write that stopped without one).
long WriteToConsole(ConsoleStream stream, const std::string& utf8);
// Writes the bytes whole to a redirected stream; the same results.
long WriteToStream(ConsoleStream stream, const std::string& bytes);

// The code page of redirected text: the console's output code page when the
// program has a console, else the system's OEM code page, as cmd and the
// Windows tools use.
unsigned RedirectedTextCodePage();

// The UTF-8 text in the code page; each character the page lacks is '?'
// (no look-alike stands in for it).
std::string Utf8InCodePage(const std::string& utf8, unsigned codePage);

// The file of --output: created (or emptied) when opened, written as it goes.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // 0 when the file is open for writing, else the Windows error.
  long Open(const std::string& path);
  bool IsOpen() const { return handle_ != nullptr; }
  // The results of WriteToStream.
  long Write(const std::string& bytes);
  // 0 when everything written reached the file, else the Windows error.
  long Close();

 private:
  void* handle_ = nullptr;
};

// The program's arguments (without the program name) as UTF-8.
std::vector<std::string> ArgumentsAsUtf8(int count, wchar_t** arguments);
