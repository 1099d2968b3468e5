// Command lines from any text (the first line; the others NAME=VALUE, the
// variables): a leading %NAME% gets its value in its place and the rest of
// the path is kept as written; the program of a line with ".exe" ends in
// ".exe"; a command's folder is its program's, up to a backslash.
#include <algorithm>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "fuzz_support.h"

namespace {

EnvLookup Variables(const std::vector<std::string>& lines) {
  return [lines](const std::string& name) {
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (lines[i].compare(0, name.size() + 1, name + "=") == 0) return lines[i].substr(name.size() + 1);
    return std::string();
  };
}

void CheckLeadingName(const std::string& path, const EnvLookup& env) {
  const std::string expanded = ExpandLeadingEnvVarWith(path, env);
  const std::size_t close = path.empty() || path[0] != '%' ? std::string::npos : path.find('%', 1);
  if (close == std::string::npos || close == 1) {
    Holds(expanded == path, "a path without a leading %NAME% stays as written");
    return;
  }
  Holds(expanded == env(path.substr(1, close - 1)) + path.substr(close + 1),
        "a leading %NAME% gets its value in its place, the rest kept as written");
}

void CheckProgram(const std::string& commandLine, const EnvLookup& env) {
  const std::string program = ExeFromCommandLineWith(commandLine, env);
  const bool hasExe = commandLine.find(".exe") != std::string::npos;
  Holds(hasExe == (program.size() >= 4 && program.compare(program.size() - 4, 4, ".exe") == 0),
        "the program of a line with \".exe\" ends in \".exe\"");
}

void CheckFolder(const std::string& commandLine) {
  const std::string folder = FolderOfCommand(commandLine);
  if (folder.empty()) return;
  const std::size_t start = commandLine[0] == '"' ? 1 : 0;
  Holds(commandLine.compare(start, folder.size(), folder) == 0 &&
            commandLine.size() > start + folder.size() && commandLine[start + folder.size()] == '\\',
        "a command's folder is the start of its program, up to a backslash");
  Holds(folder.find(start == 1 ? '"' : ' ') == std::string::npos, "a command's folder ends with its program");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = SplitAt(InputText(data, size), '\n');
  const std::string& commandLine = lines[0];
  const EnvLookup env = Variables(lines);
  CheckLeadingName(commandLine, env);
  CheckProgram(commandLine, env);
  CheckFolder(commandLine);
  Holds(CountChar("\\", commandLine) == std::count(commandLine.begin(), commandLine.end(), '\\'),
        "every backslash is counted");
  return 0;
}
