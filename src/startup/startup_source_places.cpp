/*
 * Turns a start-up source name into a place on this machine (a registry key path or a folder) and
 * uses it in two ways. StartupRowIsAt compares a scanned row's source with that place, also trying
 * a handler row's parent key. StartupSourceScope decides whether the place belongs to the current
 * account.
 */
#include "startup/startup_source_places.h"

#include "core/registry_path.h"
#include "core/startup_source_names.h"
#include "startup/shell_extensions.h"
#include "startup/startup_entries.h"
#include "sysaccess/system.h"

std::string StartupSourcePlace(const std::string& source) {
  const StartupSourceName* name = FindStartupSourceName(source);
  // Unknown names count as places already and come back unchanged.
  if (name == nullptr) return source;
  switch (name->kind) {
    case StartupSourceKind::MachineRun: return kMachineRunKey;
    case StartupSourceKind::UserRun: return kUserRunKey;
    case StartupSourceKind::MachineRun32: return kMachineRun32Key;
    case StartupSourceKind::CommonStartup: return StartupFolderPath(kCommonStartupFolder);
    case StartupSourceKind::UserStartup: return StartupFolderPath(kUserStartupFolder);
    case StartupSourceKind::Tasks: {
      // "" when the Windows folder is unknown; StartupRowIsAt then matches nothing.
      const std::string windowsFolder = WindowsFolder();
      return windowsFolder.empty() ? std::string() : windowsFolder + "\\Tasks";
    }
    case StartupSourceKind::FilesMenu: return kContextMenuHandlerParents[0];
    case StartupSourceKind::ObjectsMenu: return kContextMenuHandlerParents[1];
    case StartupSourceKind::FoldersMenu: return kContextMenuHandlerParents[2];
  }
  return source;
}

bool StartupRowIsAt(const ResultRow& row, const std::string& source) {
  const std::string place = StartupSourcePlace(source);
  if (place.empty()) return false;
  if (SameStartupSource(row.source, place)) return true;
  if (row.section != kSectionShellExtensions) return false;
  // A handler row's source is its handler key, so the text before its last backslash, the parent
  // key, is compared with the place too.
  const std::size_t slash = row.source.find_last_of('\\');
  return slash != std::string::npos && SameStartupSource(row.source.substr(0, slash), place);
}

ItemScope StartupSourceScope(const std::string& source) {
  const std::string place = StartupSourcePlace(source);
  const std::string userFolder = StartupFolderPath(kUserStartupFolder);
  // Both spellings of the current-user hive count. An empty user folder is not compared, so an
  // empty place is never per-user. Anything else, including unknown text, is the machine's.
  const bool user = RegPathIsAtOrBelow(place, "HKEY_CURRENT_USER") ||
                    RegPathIsAtOrBelow(place, "HKCU") ||
                    (!userFolder.empty() && SameStartupSource(place, userFolder));
  return user ? ItemScope::User : ItemScope::Machine;
}
