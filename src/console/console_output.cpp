/*
 * Sends the console program's results to standard output or to the --output file, and its messages
 * to standard error. Each stream's encoding depends on whether it reaches a console, a redirection
 * or a file. StartConsoleOutput must run first to fill the shared state, and FinishConsoleOutput
 * runs last to close the file and report whether any write failed. After a destination's first
 * failure it is not written again, and that failure is reported once on standard error.
 */
#include "console/console_output.h"

#include "console/tool_version.h"
#include "core/line_ends.h"
#include "sysaccess/console_text.h"

namespace {

// One run's output: where each stream goes and which of them failed. The
// program writes from its main thread only.
struct OutputState {
  ConsoleOutputOptions options;
  OutputPlace outPlace = OutputPlace::Redirected;
  OutputPlace errPlace = OutputPlace::Redirected;
  unsigned codePage = 0;
  OutputFile file;
  bool outFailed = false, errFailed = false, fileFailed = false;
  bool documentWritten = false;
};

// The one state for the process: every function below reads or updates it, so nothing should be
// written before StartConsoleOutput fills it.
OutputState state;

std::string WindowsErrorText(long error) {
  // Zero or negative codes give no suffix, so callers can always append the result.
  if (error <= 0) return "";
  const std::string number = std::to_string(error);
  return " (Windows 错误 " + number + " / Windows error " + number + ")";
}

std::string Encoded(const std::string& utf8, OutputPlace place, OutputKind kind) {
  const OutputEncoding encoding = EncodingFor(place, kind, state.options.utf8);
  // Line ends become CRLF before any code-page conversion, and UTF-8 passes through unchanged when
  // the encoding asks for neither.
  const std::string lines = encoding.crlf ? WithCrlf(utf8) : utf8;
  return encoding.codePage ? Utf8InCodePage(lines, state.codePage) : lines;
}

long WriteStream(ConsoleStream stream, OutputPlace place, OutputKind kind, const std::string& utf8) {
  // A console takes the UTF-8 text as is; only redirected streams go through Encoded.
  if (place == OutputPlace::Console) return WriteToConsole(stream, utf8);
  return WriteToStream(stream, Encoded(utf8, place, kind));
}

void WriteError(const std::string& text) {
  // A failed standard error is never retried, and its failure shows only in FinishConsoleOutput's
  // result.
  if (state.errFailed || text.empty()) return;
  state.errFailed = WriteStream(ConsoleStream::Error, state.errPlace, OutputKind::Text, text) != 0;
}

// Standard output's part: the --output file when there is one.
void WriteResult(OutputKind kind, const std::string& utf8) {
  if (utf8.empty()) return;
  if (state.file.IsOpen()) {
    // After a file write error, later results are dropped rather than sent to standard output.
    if (state.fileFailed) return;
    const long error = state.file.Write(Encoded(utf8, OutputPlace::File, kind));
    if (error == 0) return;
    state.fileFailed = true;
    WriteError("tavikc: " + state.options.outputFile + ": 无法写入 / could not be written" +
               WindowsErrorText(error) + "\n");
    return;
  }
  if (state.outFailed) return;
  const long error = WriteStream(ConsoleStream::Output, state.outPlace, kind, utf8);
  if (error == 0) return;
  state.outFailed = true;
  WriteError("tavikc: 标准输出无法写入 / standard output could not be written" + WindowsErrorText(error) +
             "\n");
}

OutputPlace PlaceOf(ConsoleStream stream) {
  return StreamIsConsole(stream) ? OutputPlace::Console : OutputPlace::Redirected;
}

}  // namespace

bool StartConsoleOutput(const ConsoleOutputOptions& options) {
  state.options = options;
  state.outPlace = PlaceOf(ConsoleStream::Output);
  state.errPlace = PlaceOf(ConsoleStream::Error);
  state.codePage = RedirectedTextCodePage();
  if (options.outputFile.empty()) return true;
  const long error = state.file.Open(options.outputFile);
  if (error == 0) return true;
  // The file is not open here, so in JSON mode the error document goes to standard output.
  ConsoleFail({"output", "the output file cannot be created: " + options.outputFile, 0, ""},
              "tavikc: " + options.outputFile + ": 无法创建 / cannot be created" + WindowsErrorText(error) +
                  "\n");
  return false;
}

bool FinishConsoleOutput() {
  const long error = state.file.IsOpen() ? state.file.Close() : 0;
  // A close error is reported only when no write error on the file was reported before.
  if (error != 0 && !state.fileFailed) {
    state.fileFailed = true;
    WriteError("tavikc: " + state.options.outputFile + ": 无法写入 / could not be written" +
               WindowsErrorText(error) + "\n");
  }
  return !state.outFailed && !state.errFailed && !state.fileFailed;
}

void ConsoleOut(const std::string& text) {
  if (!state.options.quiet) WriteResult(OutputKind::Text, text);
}

void ConsoleJson(const std::string& document) {
  // Set before writing, so a later ConsoleFail adds no second document even if this write fails.
  state.documentWritten = true;
  WriteResult(OutputKind::Json, document);
}

void ConsoleNote(const std::string& text) {
  // Quiet silences notes and ordinary results, while ConsoleErr and ConsoleFail still write.
  if (!state.options.quiet) WriteError(text);
}

void ConsoleErr(const std::string& text) { WriteError(text); }

void ConsoleFail(const ConsoleError& error, const std::string& text) {
  WriteError(text);
  if (state.options.json && !state.documentWritten) ConsoleJson(ErrorDocument(error, ToolJson()));
}

void FailUnsupportedEdition(const std::string& editionName) {
  ConsoleFail({"unsupported-edition", "this edition of Windows is not supported: " + editionName, 0, ""},
              kUnsupportedEditionText + editionName + "\n");
}
