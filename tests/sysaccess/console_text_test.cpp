// Redirected text in a code page: each character the page lacks is '?',
// never a look-alike, as reg.exe writes it.
#include <gtest/gtest.h>

#include <string>

#include "sysaccess/console_text.h"

namespace {

TEST(ConsoleText, TextInEachCodePage) {
  struct Case {
    unsigned codePage;
    std::string utf8, bytes;
  };
  // 优化 (Chinese), é (Latin-1), ā (pinyin, no Western page has it), € (euro).
  const std::string mixed = "\xE4\xBC\x98\xE5\x8C\x96 \xC3\xA9 \xC4\x81 \xE2\x82\xAC\r\n";
  const Case cases[] = {
      {936, mixed, "\xD3\xC5\xBB\xAF \xA8\xA6 \xA8\xA1 \x80\r\n"},
      {437, mixed, "?? \x82 ? ?\r\n"},
      {1252, mixed, "?? \xE9 ? \x80\r\n"},
      {65001, mixed, mixed},
      {437, "usage: tavikc scan\n", "usage: tavikc scan\n"},
      {936, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8InCodePage(c.utf8, c.codePage), c.bytes) << c.codePage << ": " << c.utf8;
}

}  // namespace
