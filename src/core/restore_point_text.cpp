#include "core/restore_point_text.h"

#include "core/utf.h"

namespace {

constexpr std::size_t kDescriptionUnits = 255;  // the system's field holds 256 with the end

std::string ReasonChinese(const RestorePointReport& report) {
  switch (report.result) {
    case RestorePointResult::NotOnEdition: return "此版本的 Windows 没有系统还原";
    case RestorePointResult::TurnedOff: return "系统还原已关闭";
    case RestorePointResult::TimedOut:
      return "系统在 " + std::to_string(kRestorePointWaitMs / 1000) + " 秒内未完成";
    case RestorePointResult::Failed:
      return report.errorCode == 0 ? std::string("系统未说明原因")
                                   : "错误代码 " + std::to_string(report.errorCode);
    default: return std::string();
  }
}

std::string ReasonEnglish(const RestorePointReport& report) {
  switch (report.result) {
    case RestorePointResult::NotOnEdition: return "this edition of Windows has no System Restore";
    case RestorePointResult::TurnedOff: return "System Restore is turned off";
    case RestorePointResult::TimedOut:
      return "the system did not finish within " + std::to_string(kRestorePointWaitMs / 1000) + " s";
    case RestorePointResult::Failed:
      return report.errorCode == 0 ? std::string("the system gave no reason")
                                   : "error " + std::to_string(report.errorCode);
    default: return std::string();
  }
}

bool Noted(const RestorePointReport& report) {
  return report.result != RestorePointResult::Made && report.result != RestorePointResult::Skipped;
}

}  // namespace

std::string RestorePointDescription(const std::string& command) {
  const std::u16string full = Utf8ToUtf16("Tavik: " + command);
  std::size_t units = full.size() < kDescriptionUnits ? full.size() : kDescriptionUnits;
  // A high surrogate left without its low half would be half a character.
  if (units < full.size() && units > 0 && full[units - 1] >= 0xD800 && full[units - 1] <= 0xDBFF)
    --units;
  return Utf16ToUtf8(full.substr(0, units));
}

bool EditionHasSystemRestore(const std::string& editionName) {
  return editionName.rfind("WinServer", 0) != 0;
}

std::string RestorePointJournalText(const RestorePointReport& report) {
  switch (report.result) {
    case RestorePointResult::Made: return "made";
    case RestorePointResult::Skipped: return "skipped";
    case RestorePointResult::NotOnEdition: return "not-on-edition";
    case RestorePointResult::TurnedOff: return "turned-off";
    case RestorePointResult::TimedOut: return "timed-out";
    case RestorePointResult::Failed: return "failed:" + std::to_string(report.errorCode);
  }
  return "failed:0";
}

std::string RestorePointNoteChinese(const RestorePointReport& report) {
  if (!Noted(report)) return std::string();
  return "注意:未能创建系统还原点(" + ReasonChinese(report) +
         ")。更改已记入更改记录,仍可用窗口左上角图标菜单中的“撤销上一次更改”恢复。";
}

std::string RestorePointNoteConsole(const RestorePointReport& report) {
  if (!Noted(report)) return std::string();
  return "tavikc: 未能创建系统还原点(" + ReasonChinese(report) +
         "),更改仍记入更改记录 / no system restore point was made (" + ReasonEnglish(report) +
         "); the journal still records the change\n";
}
