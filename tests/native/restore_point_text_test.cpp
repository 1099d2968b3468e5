// How the restore point's fate is said: journal field, window and console
// notes, and the description the system keeps.
#include <gtest/gtest.h>

#include <string>

#include "core/restore_point_text.h"
#include "core/utf.h"

TEST(RestorePointText, EachResultHasItsJournalTextAndANoteOnlyWhenNoneWasMade) {
  struct Case {
    RestorePointResult result;
    std::uint32_t code;
    const char* journal;
    const char* reason;  // in the Chinese note; null: no note
  };
  using R = RestorePointResult;
  for (const Case& c : {
           Case{R::Made, 0, "made", nullptr},
           Case{R::Skipped, 0, "skipped", nullptr},
           Case{R::NotOnEdition, 0, "not-on-edition", "此版本的 Windows 没有系统还原"},
           Case{R::TurnedOff, 1058, "turned-off", "系统还原已关闭"},
           Case{R::Failed, 112, "failed:112", "错误代码 112"},
           Case{R::Failed, 0, "failed:0", "系统未说明原因"},
           Case{R::TimedOut, 0, "timed-out", "系统在 60 秒内未完成"},
       }) {
    const RestorePointReport report{c.result, c.code};
    EXPECT_EQ(RestorePointJournalText(report), c.journal);
    const std::string note = RestorePointNoteChinese(report);
    const std::string line = RestorePointNoteConsole(report);
    if (c.reason == nullptr) {
      EXPECT_EQ(note, "") << c.journal;
      EXPECT_EQ(line, "") << c.journal;
    } else {
      EXPECT_EQ(note, std::string("注意:未能创建系统还原点(") + c.reason +
                          ")。更改已记入更改记录,仍可用窗口左上角图标菜单中的“撤销上一次更改”恢复。");
      EXPECT_NE(line.find(c.reason), std::string::npos) << line;
      EXPECT_NE(line.find("no system restore point was made"), std::string::npos) << line;
      EXPECT_EQ(line.back(), '\n');
    }
  }
}

TEST(RestorePointText, DescriptionIsTavikAndTheCommandWithinTheSystemsField) {
  EXPECT_EQ(RestorePointDescription("注册表一键优化"), "Tavik: 注册表一键优化");
  const std::string longCommand(400, 'x');
  EXPECT_EQ(Utf8ToUtf16(RestorePointDescription(longCommand)).size(), 255u);
  // A character outside the basic plane is two UTF-16 units: never cut in half.
  std::string command(247, 'x');
  command += "\xF0\x9F\x98\x80";  // U+1F600: the 255th and 256th units with "Tavik: "
  const std::string cut = RestorePointDescription(command);
  EXPECT_EQ(Utf8ToUtf16(cut).size(), 254u);
  EXPECT_EQ(cut, "Tavik: " + std::string(247, 'x'));
}

TEST(RestorePointText, ServerEditionsHaveNoSystemRestore) {
  for (const char* edition : {"WinServer2003", "WinServer2003R2", "WinServer2008", "WinServer8.1"})
    EXPECT_FALSE(EditionHasSystemRestore(edition)) << edition;
  for (const char* edition : {"WindowsXP", "WinVista", "Windows7", "Windows8.1"})
    EXPECT_TRUE(EditionHasSystemRestore(edition)) << edition;
}
