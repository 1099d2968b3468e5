#include "core/folder_trust.h"

#include <algorithm>

bool IsAdminOnly(const FolderSecurity& s) {
  if (s.reparsePoint || s.owner == SidKind::Other || !s.hasList || !s.protectedList) return false;
  return std::none_of(s.entries.begin(), s.entries.end(),
                      [](const AccessEntry& e) { return e.allows && e.who == SidKind::Other; });
}

FolderVerdict JudgeFolder(SecurityRead read, const FolderSecurity& security) {
  switch (read) {
    case SecurityRead::Read: return IsAdminOnly(security) ? FolderVerdict::AdminOnly : FolderVerdict::NotAdminOnly;
    case SecurityRead::AccessDenied: return FolderVerdict::CannotTell;
    case SecurityRead::Failed: break;
  }
  return FolderVerdict::NotAdminOnly;
}
