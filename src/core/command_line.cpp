#include "core/command_line.h"

#include <vector>

namespace {

// Splits at '%' like a delimited-text split: blanks before a piece are dropped
// and a piece in double quotes is kept whole, percent signs included.
std::vector<std::string> SplitAtPercent(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i <= n) {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string piece;
    if (i < n && text[i] == '"') {
      const auto close = text.find('"', i + 1);
      if (close == std::string::npos) {
        piece = text.substr(i + 1);
        i = n;
      } else {
        piece = text.substr(i + 1, close - i - 1);
        i = close + 1;
      }
      const auto next = text.find('%', i);
      if (next == std::string::npos) {
        piece += text.substr(i);
        i = n + 1;
      } else {
        piece += text.substr(i, next - i);
        i = next + 1;
      }
    } else {
      const auto next = text.find('%', i);
      if (next == std::string::npos) {
        piece = text.substr(i);
        i = n + 1;
      } else {
        piece = text.substr(i, next - i);
        i = next + 1;
      }
    }
    pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace

std::string ExpandLeadingEnvVarWith(const std::string& path, const EnvLookup& env) {
  if (path.empty() || path[0] != '%') return path;
  const std::vector<std::string> pieces = SplitAtPercent(path);
  // pieces[0] is the empty text before the first '%'.
  const std::string name = pieces.size() > 1 ? pieces[1] : std::string();
  const std::string rest = pieces.size() > 2 ? pieces[2] : std::string();
  return (name.empty() ? std::string() : env(name)) + rest;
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
