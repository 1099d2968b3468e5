#pragma once
// The value a variable has where the system itself expands it: the service
// control manager, the shell starting a Run command, the loader of a
// context-menu module. Those are native processes started with the machine's
// environment, so a 32-bit program must not take its own (redirected, and
// user-editable) environment for theirs. Platform-free: the places the
// values are read from are passed in.
#include <cstddef>
#include <functional>
#include <string>

struct SystemEnvironmentSources {
  // The Windows folder as the system names it, without a trailing separator.
  std::string windowsFolder;
  bool is64BitWindows = false;
  // A value of HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion in
  // the native view ("ProgramFilesDir", ...); "" when absent.
  std::function<std::string(const std::string& valueName)> currentVersion;
  // A value of the machine's own environment (the Session Manager's
  // Environment key), unexpanded; "" when absent.
  std::function<std::string(const std::string& name)> machineEnvironment;
  // A value of the ProfileList key ("ProgramData", "ProfilesDirectory",
  // "AllUsersProfile"), unexpanded; "" when absent.
  std::function<std::string(const std::string& valueName)> profileList;
};

// The longest text an expansion makes, in bytes of UTF-8. A path or command
// line the system takes is at most 32 767 characters; values that name each
// other can multiply far beyond that (448 bytes of them made 256 MB), so an
// expansion stops at this bound instead of growing.
constexpr std::size_t kMaxExpandedText = 32 * 1024;

// The variable's value as the native system expands it; "" when the system
// does not define it, when its values name each other more than 8 deep, or
// when the value would be longer than kMaxExpandedText. Names are compared
// without regard to ASCII case; variables inside a machine value are
// expanded the same way.
std::string SystemVariableValue(const std::string& name, const SystemEnvironmentSources& sources);

// Every %NAME% of text replaced by its value; a name the system does not
// define stays as written, as the system's own expansion leaves it. The
// expansion stops at a name whose values nest more than 8 deep or would take
// the result past kMaxExpandedText: from that name on, the text stays as
// written, so the result still shows the unexpanded name's "%", and it is
// never longer than kMaxExpandedText plus the text's own length.
std::string ExpandSystemVariables(const std::string& text, const SystemEnvironmentSources& sources);
