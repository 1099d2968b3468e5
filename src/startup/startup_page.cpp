/*
 * Builds the start-up page's scan and carries out its row buttons. Scan clears what the page kept
 * from the last scan, unless the family is unsupported. It then lists three sections in order,
 * each through AddSection, which appends the section's rows to the PageScan and returns how many
 * entries it listed: the classic entries, the scheduled tasks (XP family only) and the
 * shell-extension handlers. The names, task paths, handler keys, counts and the whole scan stay on
 * the page. Removal and preview choose by the row's section word: task rows use their command (the
 * task file), shell-extension rows their source (the handler key), and classic rows their id (the
 * exact entry name).
 */
#include "startup/startup_page.h"

#include <utility>

#include "core/utf.h"
#include "core/startup_sections.h"
#include "startup/scheduled_tasks.h"
#include "startup/shell_extensions.h"
#include "startup/startup_entries.h"
#include "startup/startup_removal_preview.h"
#include "startup/startup_source_places.h"

namespace {

// One section's entries: names, commands (or paths) and where each was found.
struct SectionEntries {
  // The three vectors are parallel: AddSection reads commands[i] and sources[i] for each index of
  // names, so they must be filled to the same length.
  std::vector<std::string> names, commands, sources;
};

// The fixed information lines of a section: its heading (none for the first)
// and the line shown instead of rows when it has none.
struct SectionLines {
  // Becomes the section of every row of the section; PreviewStartupRow and RemoveRowEntry compare
  // a row's section with these words to choose what to act on.
  const char* word;
  const char* headingName;
  const char* headingText;
  const char* emptyName;
  const char* emptyText;
};

// The null heading fields make AddSection add no heading row for the classic section, even when it
// has entries.
constexpr SectionLines kClassicLines{kSectionStartupEntries, nullptr, nullptr,
                                     kNoClassicEntriesName, kNoClassicEntriesText};
constexpr SectionLines kTaskLines{kSectionScheduledTasks, kTaskHeadingName, kTaskHeadingText,
                                  kNoTasksName, kNoTasksText};
constexpr SectionLines kShellExtensionLines{kSectionShellExtensions, kShellExtensionHeadingName,
                                            kShellExtensionHeadingText, kNoShellExtensionsName,
                                            kNoShellExtensionsText};

// A section with rows gets its heading (if it has one) first; an empty one
// gets its information line instead. Returns how many entries it lists.
std::size_t AddSection(PageScan& scan, const StartupSection& section, const SectionLines& lines,
                       const SectionEntries& entries) {
  // An empty section gets the information row and returns 0, so the page's count for it stays
  // zero.
  if (entries.names.empty()) {
    scan.rows.push_back(
        InformationRow(ScanPage::Startup, lines.word, lines.emptyName, lines.emptyText));
    return 0;
  }
  if (lines.headingName != nullptr)
    scan.rows.push_back(
        InformationRow(ScanPage::Startup, lines.word, lines.headingName, lines.headingText));
  for (std::size_t i = 0; i < entries.names.size(); ++i) {
    ResultRow row;
    row.id = entries.names[i];
    row.page = ScanPage::Startup;
    row.section = lines.word;
    row.state = ItemState::StartupEntry;
    row.title = DisplayText(entries.names[i]);  // the id keeps the exact name for the removal
    row.icon = IconKind::Done;
    row.command = entries.commands[i];
    row.source = entries.sources[i];
    // User scope when the source resolves under HKEY_CURRENT_USER or to the account's Startup
    // folder, otherwise machine.
    row.scope = StartupSourceScope(row.source);
    // Control names come from the section's prefixes and the index within that section, which
    // restarts at 0 in each section; the button name is also the key under which failures_ keeps a
    // failed removal.
    row.controls = {StartupRowName(section.iconPrefix, i), StartupRowName(section.namePrefix, i),
                    StartupRowName(section.pathPrefix, i), StartupRowName(section.buttonPrefix, i)};
    scan.rows.push_back(row);
  }
  return entries.names.size();
}

// Everything before the last backslash, so "C:\\Windows\\Tasks\\a.job" gives "C:\\Windows\\Tasks";
// a path without a backslash gives "".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

PageScan StartupPage::Scan(EditionFamily family, ScanProgress& progress) {
  PageScan scan;
  scan.page = ScanPage::Startup;
  // Returns before anything is cleared, so the kept names, counts, failures and shown_ still hold
  // the previous scan.
  if (family == EditionFamily::Unsupported) return scan;
  startupNames_.clear();
  taskPaths_.clear();
  handlerKeys_.clear();
  entryCount_ = taskCount_ = handlerCount_ = 0;
  failures_.clear();

  progress.Status(kStartupScanStatus);
  progress.Progress(10);
  progress.Progress(0);
  SectionEntries classic;
  EnumStartupEntries(classic.names, classic.commands, &classic.sources);
  startupNames_ = classic.names;
  progress.Progress(50);
  entryCount_ = AddSection(scan, kClassicSection, kClassicLines, classic);

  if (family == EditionFamily::Xp) {
    // The search lets the window work meanwhile: fill the kept list only once it ends.
    SectionEntries tasks;
    FindScheduledTasks(tasks.commands, tasks.names);
    // Each task's source is its file's folder, computed per command so sources stays parallel to
    // commands.
    for (const std::string& path : tasks.commands) tasks.sources.push_back(FolderOf(path));
    taskPaths_ = tasks.commands;
    taskCount_ = AddSection(scan, kTaskSection, kTaskLines, tasks);
  }
  ShellExtensionLists extensions = EnumShellExtensions();
  // The aggregate copies the three lists before handlerKeys is moved out on the next line;
  // swapping the two lines would leave the handler rows' sources empty.
  SectionEntries modules{extensions.displayNames, extensions.modulePaths, extensions.handlerKeys};
  handlerKeys_ = std::move(extensions.handlerKeys);
  handlerCount_ = AddSection(scan, kShellExtensionSection, kShellExtensionLines, modules);
  scan.closingStatus = kStartupScanDone;
  // Shown() hands this copy to the row buttons.
  shown_ = scan;
  return scan;
}

// Non-entry rows give "". Task rows name their file, shell-extension rows their key. Classic rows
// list what PreviewStartupEntryRemoval finds, plus one line per refused Startup file.
std::string PreviewStartupRow(const ResultRow& row) {
  if (row.state != ItemState::StartupEntry) return std::string();
  if (row.section == kSectionScheduledTasks) return "删除文件 " + row.command + "\n";
  if (row.section == kSectionShellExtensions)
    return "删除键 " + row.source + "（含子键,模块文件保留）\n";
  std::string text = PreviewTextChinese(PreviewStartupEntryRemoval(row.id));
  for (const auto& line : StartupRemovalRefusals(row.id)) text += "不删除 " + line + "\n";
  return DisplayText(text);
}

namespace {

// Removes the row's entry: "" when it is gone afterwards, else why not.
std::string RemoveRowEntry(const ResultRow& row, bool atItsSourceOnly) {
  const std::string notAnEntry = "不是启动项 / not a start-up entry";
  const std::string left = "删除后仍然存在 / still present after removing it";
  if (row.state != ItemState::StartupEntry) return notAnEntry;
  // For task and shell-extension rows atItsSourceOnly changes nothing: their own file or key is
  // removed either way.
  if (row.section == kSectionScheduledTasks) return RemoveScheduledTask(row.command) ? "" : left;
  if (row.section == kSectionShellExtensions) return RemoveShellExtension(row.source) ? "" : left;
  // A source-only removal needs a source; a classic row without one is refused instead of being
  // removed everywhere.
  if (atItsSourceOnly && row.source.empty()) return notAnEntry;
  const EntryRemoval removal =
      atItsSourceOnly ? RemoveStartupEntryFrom(row.id, row.source) : RemoveStartupEntry(row.id);
  if (removal.gone) return "";
  std::string why;
  // Problems are joined with "; ", so {"a", "b"} gives "a; b". When the entry remains and no
  // problem was reported, the generic still-present text is returned.
  for (const std::string& problem : removal.problems) why += (why.empty() ? "" : "; ") + problem;
  return why.empty() ? left : why;
}

}  // namespace

bool RemoveStartupRow(const ResultRow& row) { return RemoveRowEntry(row, false).empty(); }

std::string RemoveStartupRowAtSource(const ResultRow& row) { return RemoveRowEntry(row, true); }

bool StartupPage::RemoveRow(const ResultRow& row) {
  const std::string why = RemoveRowEntry(row, false);
  if (why.empty()) {
    // Success drops an earlier reason so RowTip stops showing it; a new failure replaces the old
    // reason for the same button.
    failures_.erase(row.controls.button);
  } else {
    failures_[row.controls.button] = why;
  }
  return why.empty();
}

std::string StartupPage::RowTip(const ResultRow& row) const {
  std::string tip = PreviewStartupRow(row);
  const auto failure = failures_.find(row.controls.button);
  // The last failure's reason follows the preview text.
  if (failure != failures_.end()) tip += DisplayText("上次未能删除:" + failure->second + "\n");
  return tip;
}
