#include "core/system_environment.h"

#include <map>
#include <utility>

#include "core/registry_path.h"

namespace {

// Machine values name each other (windir is "%SystemRoot%", TEMP
// "%SystemRoot%\TEMP"); a loop of them must still end.
constexpr int kMaxNesting = 8;
constexpr std::size_t kWhole = std::string::npos;

class Expansion {
 public:
  explicit Expansion(const SystemEnvironmentSources& sources) : s_(sources) {}

  // Appends text to out with every %NAME% replaced as the system would,
  // while out stays within limit; an unmatched "%" and an unknown name stay
  // as written. Gives kWhole when all of text went in, else where in text it
  // stopped: the piece there would pass the limit, or its name's values nest
  // deeper than kMaxNesting. Each turn appends at least one character, so
  // the work is bounded by the limit times the nesting, however the values
  // multiply, and each stored value is read once.
  std::size_t Into(const std::string& text, int depth, std::size_t limit, std::string& out) const {
    std::size_t at = 0;
    while (at < text.size()) {
      const auto open = text.find('%', at);
      const auto close = open == std::string::npos ? open : text.find('%', open + 1);
      const std::size_t plainEnd = close == std::string::npos ? text.size() : open;
      if (out.size() + (plainEnd - at) > limit) return at;
      out.append(text, at, plainEnd - at);
      if (close == std::string::npos) return kWhole;
      const std::string name = text.substr(open + 1, close - open - 1);
      std::string value;
      if (!name.empty() && !Resolve(name, depth + 1, limit - out.size(), value)) return open;
      if (value.empty()) {
        if (out.size() + (close - open) > limit) return open;
        out.append(text, open, close - open);  // the next '%' may open a name
        at = close;
      } else {
        out += value;
        at = close + 1;
      }
    }
    return kWhole;
  }

  // The name's value as the system expands it ("" when it has none); false
  // when its values nest deeper than kMaxNesting or it is longer than room.
  bool Resolve(const std::string& name, int depth, std::size_t room, std::string& value) const {
    if (depth > kMaxNesting) return false;
    const std::string upper = AsciiUpper(name);
    if (upper == "SYSTEMROOT" || upper == "WINDIR") {
      value = s_.windowsFolder;
    } else if (upper == "SYSTEMDRIVE") {
      const std::string& folder = s_.windowsFolder;
      value = folder.size() >= 2 && folder[1] == ':' ? folder.substr(0, 2) : std::string();
    } else if (upper == "ALLUSERSPROFILE") {
      if (!AllUsersProfile(depth, room, value)) return false;
    } else if (!Expanded(Stored(upper, name), depth, room, value)) {
      return false;
    }
    return value.size() <= room;
  }

 private:
  bool Expanded(const std::string& stored, int depth, std::size_t room, std::string& value) const {
    value.clear();
    return Into(stored, depth, room, value) == kWhole;
  }

  using Source = std::function<std::string(const std::string&)>;

  // Each stored text is read once per expansion: values that name each other
  // would otherwise read the same registry value again at every mention.
  std::string Read(const Source& source, const std::string& name) const {
    if (!source) return std::string();
    const auto key = std::make_pair(&source, name);
    auto found = reads_.find(key);
    if (found == reads_.end()) found = reads_.emplace(key, source(name)).first;
    return found->second;
  }
  std::string CurrentVersion(const char* valueName) const { return Read(s_.currentVersion, valueName); }
  std::string ProfileList(const char* valueName) const { return Read(s_.profileList, valueName); }

  // What the system keeps for the name, its own names not yet expanded.
  std::string Stored(const std::string& upper, const std::string& name) const {
    // A native process sees the native folders; the "(x86)" names and the
    // W6432 ones exist only on 64-bit Windows.
    if (upper == "PROGRAMFILES") return CurrentVersion("ProgramFilesDir");
    if (upper == "COMMONPROGRAMFILES") return CurrentVersion("CommonFilesDir");
    if (upper == "PROGRAMW6432" || upper == "COMMONPROGRAMW6432" || upper == "PROGRAMFILES(X86)" ||
        upper == "COMMONPROGRAMFILES(X86)") {
      if (!s_.is64BitWindows) return std::string();
      if (upper == "PROGRAMW6432") return CurrentVersion("ProgramFilesDir");
      if (upper == "COMMONPROGRAMW6432") return CurrentVersion("CommonFilesDir");
      if (upper == "PROGRAMFILES(X86)") return CurrentVersion("ProgramFilesDir (x86)");
      return CurrentVersion("CommonFilesDir (x86)");
    }
    if (upper == "PROGRAMDATA") return ProfileList("ProgramData");
    return Read(s_.machineEnvironment, name);
  }

  // Vista and later: the program-data folder; the XP family: a folder of the
  // profiles directory.
  bool AllUsersProfile(int depth, std::size_t room, std::string& value) const {
    if (!Expanded(ProfileList("ProgramData"), depth, room, value)) return false;
    if (!value.empty()) return true;
    std::string profiles, allUsers;
    if (!Expanded(ProfileList("ProfilesDirectory"), depth, room, profiles) ||
        !Expanded(ProfileList("AllUsersProfile"), depth, room, allUsers))
      return false;
    if (!profiles.empty() && !allUsers.empty()) value = profiles + "\\" + allUsers;
    return true;
  }

  const SystemEnvironmentSources& s_;
  mutable std::map<std::pair<const Source*, std::string>, std::string> reads_;
};

}  // namespace

std::string ExpandSystemVariables(const std::string& text,
                                  const SystemEnvironmentSources& sources) {
  std::string out;
  const std::size_t stopped = Expansion(sources).Into(text, 0, kMaxExpandedText, out);
  if (stopped != kWhole) out.append(text, stopped, std::string::npos);
  return out;
}

std::string SystemVariableValue(const std::string& name, const SystemEnvironmentSources& sources) {
  std::string value;
  return Expansion(sources).Resolve(name, 0, kMaxExpandedText, value) ? value : std::string();
}
