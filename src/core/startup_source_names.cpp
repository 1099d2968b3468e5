#include "core/startup_source_names.h"

#include "core/registry_path.h"

namespace {

// The root keys as reg.exe abbreviates them, each followed by a backslash.
std::string WithFullRoot(std::string path) {
  static const std::pair<const char*, const char*> kRoots[] = {
      {"HKLM\\", "HKEY_LOCAL_MACHINE\\"}, {"HKCU\\", "HKEY_CURRENT_USER\\"},
      {"HKU\\", "HKEY_USERS\\"}, {"HKCR\\", "HKEY_CLASSES_ROOT\\"}};
  for (const auto& root : kRoots) {
    const std::string abbreviation = root.first;
    if (RegNamesEqual(path.substr(0, abbreviation.size()), abbreviation))
      return root.second + path.substr(abbreviation.size());
  }
  return path;
}

std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

const std::vector<StartupSourceName>& StartupSourceNames() {
  static const std::vector<StartupSourceName> names = {
      {"hklm-run", StartupSourceKind::MachineRun, "the machine's Run key"},
      {"hkcu-run", StartupSourceKind::UserRun, "the account's Run key"},
      {"hklm-run-32", StartupSourceKind::MachineRun32,
       "the Run key of 32-bit programs on 64-bit Windows (Wow6432Node), which Tavik does not list"},
      {"common-startup", StartupSourceKind::CommonStartup, "the Startup folder of all users"},
      {"user-startup", StartupSourceKind::UserStartup, "the account's Startup folder"},
      {"tasks", StartupSourceKind::Tasks, "the Tasks folder of Windows (XP family)"},
      {"context-menu-files", StartupSourceKind::FilesMenu, "context-menu handlers for all files"},
      {"context-menu-objects", StartupSourceKind::ObjectsMenu,
       "context-menu handlers for all file-system objects"},
      {"context-menu-folders", StartupSourceKind::FoldersMenu, "context-menu handlers for folders"},
  };
  return names;
}

const StartupSourceName* FindStartupSourceName(const std::string& word) {
  for (const StartupSourceName& name : StartupSourceNames())
    if (RegNamesEqual(word, name.word)) return &name;
  return nullptr;
}

std::string StartupSourceWords() {
  std::string words;
  for (const StartupSourceName& name : StartupSourceNames())
    words += (words.empty() ? "" : ", ") + std::string(name.word);
  return words;
}

bool SameStartupSource(const std::string& a, const std::string& b) {
  return RegNamesEqual(WithoutTrailingBackslash(WithFullRoot(a)),
                       WithoutTrailingBackslash(WithFullRoot(b)));
}
