#pragma once
// What every window command works with: the window (as RowHost), the page
// workers, the running system and the journal.
#include <functional>
#include <memory>

#include "app/catalogue_workers.h"

class JournalStore;
class RestorePointSystem;

struct CommandContext {
  RowHost& host;
  const CatalogueWorkers& workers;
  std::function<SystemFacts()> facts;   // asked afresh by every command
  std::function<void()> notifyShell;    // SHCNE_ASSOCCHANGED after the registry frames
  // True once the user has closed the window: a command that was running
  // then ends without its completion message and rescan.
  std::function<bool()> closing;
  // Where the changes are recorded before they are made; null: not recorded.
  JournalStore* journal = nullptr;
  // Where the whole-system commands (the four one-click buttons, the
  // service plan and a profile's apply) ask for a system restore point before their first change;
  // null: none is asked for. Only with a journal.
  std::shared_ptr<RestorePointSystem> restorePoints;
};
