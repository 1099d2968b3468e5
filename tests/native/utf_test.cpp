#include <gtest/gtest.h>

#include "core/utf.h"

TEST(Utf, ChineseAndSurrogatesRoundTrip) {
  const std::string texts[] = {"", "abc", "注册表优化(&R)", "宋体", "\xF0\x9F\x98\x80 smile"};
  for (const auto& t : texts) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(t)), t);
  EXPECT_EQ(Utf8ToUtf16("宋体"), u"宋体");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(Utf, MalformedInputBecomesReplacement) {
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("\xE5\xAE"), u"\uFFFD\uFFFD");  // truncated sequence at the end
  EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong NUL
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
