#pragma once
// The start-up page: its scan lists the classic start-up entries, the XP
// family's scheduled tasks and the context-menu modules of other makers, and
// keeps the rows it showed, which the row buttons act on.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/edition_classify.h"
#include "core/row_host.h"
#include "core/scan_result.h"

// Texts and names the scan writes.
constexpr char kStartupScanStatus[] = "正在检查系统启动项";
constexpr char kStartupScanDone[] = "扫描完毕,请根据个人需求进行优化!";
constexpr char kNoClassicEntriesName[] = "mssevc";
constexpr char kNoClassicEntriesText[] = "没有找到常规启动项!";
constexpr char kTaskHeadingName[] = "mssevtask";
constexpr char kTaskHeadingText[] = "------ 以下为系统的计划任务 ------";
constexpr char kNoTasksName[] = "mssevctasksb";
constexpr char kNoTasksText[] = "没有找到计划任务启动项!";
constexpr char kShellExtensionHeadingName[] = "mssevtaskcf";
constexpr char kShellExtensionHeadingText[] = "------ 以下为系统DLL模块启动项 ------";
constexpr char kNoShellExtensionsName[] = "mssevctasksbc";
constexpr char kNoShellExtensionsText[] = "没有找到系统DLL模块启动项!";

class StartupPage {
 public:
  // Reads the live system. The XP family also lists the scheduled tasks; an
  // unsupported family has no rows. Each section without entries has its
  // information line instead; one with entries its heading (but the first).
  PageScan Scan(EditionFamily family, ScanProgress& progress);

  // The rows of the last scan.
  const PageScan& Shown() const { return shown_; }

  // What the last scan listed (rows of each section, in order).
  const std::vector<std::string>& StartupNames() const { return startupNames_; }
  const std::vector<std::string>& TaskPaths() const { return taskPaths_; }
  const std::vector<std::string>& HandlerKeys() const { return handlerKeys_; }
  std::size_t EntryCount() const { return entryCount_; }
  std::size_t TaskCount() const { return taskCount_; }
  std::size_t HandlerCount() const { return handlerCount_; }

  // The window's row button: RemoveStartupRow, remembering why it failed.
  bool RemoveRow(const ResultRow& row);
  // The row's tip: what its button would remove (PreviewStartupRow) and,
  // after a removal that failed, why it did.
  std::string RowTip(const ResultRow& row) const;

 private:
  PageScan shown_;
  std::vector<std::string> startupNames_, taskPaths_, handlerKeys_;
  // Rows listed per section.
  std::size_t entryCount_ = 0, taskCount_ = 0, handlerCount_ = 0;
  // Why a row's last removal failed, by its button's name, until the next scan.
  std::map<std::string, std::string> failures_;
};

// A row's button: removes the row's entry (every Run value of its name and
// the file of its name directly in a Startup folder), task file or
// context-menu handler key. True when it is gone afterwards; false for rows
// that are not entries.
bool RemoveStartupRow(const ResultRow& row);
// The same, but a Run value or Startup file only from the row's own source
// (a profile names an entry by name and source). "" when it is gone
// afterwards, else why not (each Startup file left with its cause).
std::string RemoveStartupRowAtSource(const ResultRow& row);

// What a row's button would remove, in Chinese: the Run values with their
// data and the Startup files, the task file, or the handler key. "" for rows
// that are not entries.
std::string PreviewStartupRow(const ResultRow& row);
