// The machine's variable expansion from any values (the first line is the
// text, the second the Windows folder, the others NAME=VALUE, read by every
// source): however the values name each other, no value is longer than the
// bound and no expansion passes it by more than the text; where no value
// names another, the expansion is each name replaced by its value.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/registry_path.h"
#include "core/system_environment.h"
#include "fuzz_support.h"

namespace {

using Lookup = std::function<std::string(const std::string&)>;

// The %NAME% pairs replaced one by one with SystemVariableValue, as the
// expansion does when no value names another; false past the bound.
bool FlatExpansion(const std::string& text, const SystemEnvironmentSources& sources, std::string& out) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t open = text.find('%', at);
    const std::size_t close = open == std::string::npos ? open : text.find('%', open + 1);
    if (close == std::string::npos) break;
    out += text.substr(at, open - at);
    const std::string name = text.substr(open + 1, close - open - 1);
    const std::string value = name.empty() ? std::string() : SystemVariableValue(name, sources);
    out += value.empty() ? text.substr(open, close - open) : value;
    at = value.empty() ? close : close + 1;
    if (out.size() > kMaxExpandedText) return false;
  }
  out += text.substr(at);
  return out.size() <= kMaxExpandedText;
}

void Check(const std::string& text, const SystemEnvironmentSources& sources,
           const std::vector<std::string>& names, bool flat) {
  const std::string expanded = ExpandSystemVariables(text, sources);
  Holds(expanded.size() <= kMaxExpandedText + text.size(), "an expansion passes the bound by at most the text");
  if (text.find('%') == std::string::npos) Holds(expanded == text, "a text without names stays as written");
  for (const std::string& name : names)
    Holds(SystemVariableValue(name, sources).size() <= kMaxExpandedText, "no value is longer than the bound");
  std::string reference;
  if (flat && FlatExpansion(text, sources, reference))
    Holds(expanded == reference, "where no value names another, each name is replaced by its value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = SplitAt(InputText(data, size), '\n');
  auto values = std::make_shared<std::map<std::string, std::string>>();
  std::vector<std::string> names;
  bool flat = true;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::size_t equals = lines[i].find('=');
    if (equals == std::string::npos) continue;
    names.push_back(lines[i].substr(0, equals));
    values->emplace(AsciiUpper(names.back()), lines[i].substr(equals + 1));
    flat = flat && lines[i].find('%', equals) == std::string::npos;
  }
  const Lookup lookup = [values](const std::string& name) {
    const auto found = values->find(AsciiUpper(name));
    return found == values->end() ? std::string() : found->second;
  };
  SystemEnvironmentSources sources;
  sources.windowsFolder = lines.size() > 1 ? lines[1] : std::string();
  sources.currentVersion = lookup;
  sources.machineEnvironment = lookup;
  sources.profileList = lookup;
  for (const bool is64Bit : {false, true}) {
    sources.is64BitWindows = is64Bit;
    Check(lines[0], sources, names, flat);
  }
  return 0;
}
