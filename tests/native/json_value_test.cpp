#include "core/json_value.h"

#include <gtest/gtest.h>

#include <string>

TEST(ParseJson, ReadsEveryKindOfValue) {
  JsonValue v;
  ASSERT_TRUE(ParseJson(R"( {"a": [1, -22, true, false, null], "b": {"c": "x\"y\\z\n"}} )", v));
  ASSERT_TRUE(v.IsObject());
  ASSERT_EQ(v["a"].items.size(), 5u);
  EXPECT_EQ(v["a"].items[1].number, -22);
  EXPECT_TRUE(v["a"].items[2].boolean);
  EXPECT_FALSE(v["a"].items[3].boolean);
  EXPECT_TRUE(v["a"].items[4].IsNull());
  EXPECT_EQ(v["b"]["c"].text, "x\"y\\z\n");
  EXPECT_TRUE(v["missing"].IsNull());
}

TEST(ParseJson, JoinsEscapesIntoUtf8) {
  const struct {
    const char* json;
    std::string text;
  } cases[] = {
      {R"("\u00e9")", "\xC3\xA9"},
      {R"("\u5b8b\u4f53")", "宋体"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
      {R"("宋体")", "宋体"},
      {R"("\/\b\f\t")", "/\b\f\t"},
  };
  for (const auto& c : cases) {
    JsonValue v;
    ASSERT_TRUE(ParseJson(c.json, v)) << c.json;
    EXPECT_EQ(v.text, c.text) << c.json;
  }
}

TEST(ParseJson, RefusesMalformedDocuments) {
  const char* cases[] = {
      "",           "{",          "[1,]",        "{\"a\" 1}",    "\"open",
      "1.5",        "1e3",        "tru",         "{} {}",        "\"\\ud800\"",
      "\"\\udc00\"", "\"\\u12g4\"", "\"\\x\"",     "\"a\x01\"",    "99999999999999999999",
      "{\"a\":}",   "[1 2]",
  };
  for (const char* json : cases) {
    JsonValue v;
    EXPECT_FALSE(ParseJson(json, v)) << json;
  }
  std::string deep(200, '[');
  deep += std::string(200, ']');
  JsonValue v;
  EXPECT_FALSE(ParseJson(deep, v));  // nesting is bounded, not a stack overflow
}
