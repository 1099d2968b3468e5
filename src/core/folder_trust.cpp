#include "core/folder_trust.h"

#include <algorithm>
#include <optional>

bool IsAdminOnly(const FolderSecurity& s) {
  if (s.reparsePoint || s.owner == SidKind::Other || !s.hasList || !s.protectedList) return false;
  return std::none_of(s.entries.begin(), s.entries.end(),
                      [](const AccessEntry& e) { return e.allows && e.who == SidKind::Other; });
}

FolderVerdict JudgeFolder(SecurityRead read, const FolderSecurity& security) {
  switch (read) {
    case SecurityRead::Read:
      return IsAdminOnly(security) ? FolderVerdict::AdminOnly : FolderVerdict::NotAdminOnly;
    case SecurityRead::AccessDenied: return FolderVerdict::CannotTell;
    case SecurityRead::Failed: break;
  }
  return FolderVerdict::NotAdminOnly;
}

namespace {

std::string BackupOf(const std::string& folder) { return folder + "\\backup"; }

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
  return text;
}

JournalFolderChoice Problem(std::string problem) { return {"", std::move(problem), ""}; }

JournalFolderChoice CannotTell(const std::string& folder) {
  return Problem("没有管理员权限,无法读取记录文件夹的安全设置 / the journal folder's security cannot be "
                 "read without administrator rights: " + folder);
}

JournalFolderChoice CannotMake(const std::string& folder) {
  return Problem("无法建立只有管理员可以访问的记录文件夹 / the journal folder cannot be made "
                 "administrators-only: " + folder);
}

// The folder with a backup folder in it, made when missing.
JournalFolderChoice WithBackup(const std::string& folder, const JournalFolders& folders,
                               std::string notice) {
  if (!folders.exists(BackupOf(folder)) && !folders.make(BackupOf(folder))) return CannotMake(folder);
  return {folder, "", std::move(notice)};
}

std::string MovedNotice(const std::string& folder, const std::string& aside, FolderMove move) {
  const bool takenOver = move == FolderMove::MovedAfterTakingOver;
  return "记录文件夹 " + folder + " 不是只有管理员可以修改的," + (takenOver ? "已接管并" : "已") + "移到 " +
         aside + ",不作为记录读取 / the journal folder " + folder + " was not administrators-only; it was " +
         (takenOver ? "taken over and " : "") + "moved aside to " + aside + " and is not read as a journal";
}

std::string StayedNotice(const std::vector<std::string>& stayed, const std::string& folder) {
  return "记录文件夹 " + Joined(stayed, "、") + " 不是只有管理员可以修改的,且无法移开(可能有其他程序打开着),"
         "不作为记录读取;今后更改记录存于 " + folder + " / the journal folder " + Joined(stayed, ", ") +
         " is not administrators-only and cannot be moved aside (another program may hold it open); it is "
         "not read as a journal, and the journal is kept in " + folder + " from now on";
}

}  // namespace

std::vector<std::string> JournalFolderCandidates(const std::string& place) {
  std::vector<std::string> names{place};
  for (int n = 1; n <= kJournalSpareFolders; ++n) names.push_back(place + "-" + std::to_string(n));
  return names;
}

JournalFolderChoice FindJournalFolder(const std::string& place, const JournalFolders& folders) {
  for (const std::string& folder : JournalFolderCandidates(place)) {
    if (!folders.exists(folder)) break;  // the names are taken in order: none further is the journal's
    const FolderVerdict verdict = folders.verdict(folder);
    if (verdict == FolderVerdict::CannotTell) return CannotTell(folder);
    if (verdict != FolderVerdict::AdminOnly) continue;
    if (!folders.exists(BackupOf(folder))) return {folder, "", ""};
    const FolderVerdict backup = folders.verdict(BackupOf(folder));
    if (backup == FolderVerdict::CannotTell) return CannotTell(BackupOf(folder));
    if (backup == FolderVerdict::AdminOnly) return {folder, "", ""};
  }
  return {};
}

JournalFolderChoice ChooseJournalFolder(const std::string& place, const JournalFolders& folders) {
  const JournalFolderChoice found = FindJournalFolder(place, folders);
  if (!found.problem.empty()) return found;
  if (!found.folder.empty()) return WithBackup(found.folder, folders, "");
  std::optional<bool> kept;  // asked once, and only when a folder is someone else's
  std::vector<std::string> stayed;
  for (const std::string& folder : JournalFolderCandidates(place)) {
    std::string notice;
    if (folders.exists(folder)) {
      // It is not the journal's: someone else's, or administrators-only
      // with a backup folder someone else made.
      if (!kept) kept = folders.securityKept();
      if (!*kept) return WithBackup(folder, folders, "");
      std::string aside;
      const FolderMove move = folders.moveAside(folder, aside);
      if (move == FolderMove::Stayed) {
        stayed.push_back(folder);
        continue;
      }
      notice = MovedNotice(folder, aside, move);
    }
    if (!stayed.empty()) notice = StayedNotice(stayed, folder) + (notice.empty() ? "" : "; " + notice);
    if (!folders.make(folder)) return CannotMake(folder);
    return WithBackup(folder, folders, notice);
  }
  return Problem("记录文件夹 " + Joined(stayed, "、") + " 都不是只有管理员可以修改的,且都无法移开 / none of the "
                 "journal folders " + Joined(stayed, ", ") + " is administrators-only or can be moved aside");
}
