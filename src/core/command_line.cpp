#include "core/command_line.h"

std::string ExpandLeadingEnvVarWith(const std::string& path, const EnvLookup& env) {
  // As the system reads a name: everything between the first two '%', the
  // rest of the path after it as written, other percent signs included.
  const std::size_t close = path.empty() || path[0] != '%' ? std::string::npos : path.find('%', 1);
  if (close == std::string::npos || close == 1) return path;
  return env(path.substr(1, close - 1)) + path.substr(close + 1);
}

std::string ExeFromCommandLineWith(const std::string& commandLine, const EnvLookup& env) {
  const auto at = commandLine.find(".exe");
  if (at == std::string::npos) return std::string();
  std::string prefix = commandLine.substr(0, at + 4);
  if (!prefix.empty() && prefix[0] == '"') prefix.erase(0, 1);
  if (!prefix.empty() && prefix[0] == '%') prefix = ExpandLeadingEnvVarWith(prefix, env);
  return prefix;
}

int CountChar(const std::string& ch, const std::string& text) {
  if (ch.size() != 1) return 0;
  int count = 0;
  for (char c : text) {
    if (c == ch[0]) ++count;
  }
  return count;
}

std::string FolderOfCommand(const std::string& commandLine) {
  std::string program;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const auto close = commandLine.find('"', 1);
    program = commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  } else {
    program = commandLine.substr(0, commandLine.find(' '));
  }
  const auto slash = program.rfind('\\');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}
