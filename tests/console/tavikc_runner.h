#pragma once
// Starts the real tavikc.exe with its output redirected to files, as a script
// on another machine would, and gives back its exit code and both streams.
#include <windows.h>

#include <string>

#include "sysaccess/win_text.h"

struct TavikcRun {
  DWORD exitCode = 999;
  std::string out, err;  // the bytes of each stream: not a console
};

namespace tavikc_runner {

// The build passes the program's Unix path; Wine shows the Unix root as Z:.
inline std::wstring ProgramPath() {
  std::string path = TAVIKC_PROGRAM_PATH;
  for (char& c : path)
    if (c == '/') c = '\\';
  return Wide("Z:" + path);
}

inline HANDLE OutputFile(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline std::string ReadWhole(const std::wstring& path) {
  std::string bytes;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  DeleteFileW(path.c_str());
  return bytes;
}

}  // namespace tavikc_runner

// Starts tavikc with the arguments exactly as given. Its standard output and
// error go to fresh files, or to the handles given (inheritable), such as one
// that refuses every write; what went to a handle of the caller's is not read.
inline TavikcRun RunTavikcAsGiven(const std::string& arguments, HANDLE outHandle = nullptr,
                                  HANDLE errHandle = nullptr) {
  using namespace tavikc_runner;
  TavikcRun run;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // Fresh names per run: a deleted file of an earlier run may still be
  // pending deletion when the next run creates its own.
  static int runs = 0;
  const std::wstring stem = std::wstring(temp) + L"tavikc_test_" +
                            std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++runs);
  const std::wstring outPath = stem + L"_out.txt";
  const std::wstring errPath = stem + L"_err.txt";
  const HANDLE out = outHandle != nullptr ? outHandle : OutputFile(outPath);
  const HANDLE err = errHandle != nullptr ? errHandle : OutputFile(errPath);
  std::wstring commandLine = L"\"" + ProgramPath() + L"\" " + Wide(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     nullptr, &startup, &process)) {
    if (WaitForSingleObject(process.hProcess, 600000) != WAIT_OBJECT_0)
      TerminateProcess(process.hProcess, 998);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (outHandle == nullptr) {
    CloseHandle(out);
    run.out = ReadWhole(outPath);
  }
  if (errHandle == nullptr) {
    CloseHandle(err);
    run.err = ReadWhole(errPath);
  }
  return run;
}

// With --utf8: text in UTF-8 with bare LF, as the tests compare it (without
// it, redirected text is in the code page of the system, with CR LF).
inline TavikcRun RunTavikc(const std::string& arguments) { return RunTavikcAsGiven(arguments + " --utf8"); }
