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
      "tru",        "{} {}",      "\"\\ud800\"", "\"\\udc00\"", "\"\\u12g4\"",
      "\"\\x\"",     "\"a\x01\"",   "{\"a\":}",    "[1 2]",        "01",
      "1.",         ".5",         "1e",          "1e+",          "-",
      "+1",         "0x10",       "1.e3",        "--1",          "NaN",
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

// Every JSON number is read; the whole ones in 64 bits are integers,
// however they are written, and the rest keep their literal for a refusal.
TEST(ParseJson, ReadsNumbersAsJsonWritesThem) {
  const struct {
    const char* json;
    bool integer;
    long long number;
  } cases[] = {
      {"4", true, 4},
      {"4.0", true, 4},
      {"4e0", true, 4},
      {"4E+0", true, 4},
      {"40e-1", true, 4},
      {"0.4e1", true, 4},
      {"1e3", true, 1000},
      {"-0", true, 0},
      {"0e-999999", true, 0},
      {"-22.000", true, -22},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"-9223372036854775808", true, -9223372036854775807LL - 1},
      {"9223372036854775808", false, 0},  // one past the largest
      {"99999999999999999999", false, 0},
      {"1e19", false, 0},
      {"1e400", false, 0},
      {"1.5", false, 0},
      {"4.000000000000000000001", false, 0},
      {"1e-1", false, 0},
  };
  for (const auto& c : cases) {
    JsonValue v;
    ASSERT_TRUE(ParseJson(c.json, v)) << c.json;
    ASSERT_TRUE(v.IsNumber()) << c.json;
    EXPECT_EQ(v.IsInteger(), c.integer) << c.json;
    EXPECT_EQ(v.number, c.number) << c.json;
    EXPECT_EQ(v.text, c.json) << "the literal is kept";
  }
}

// A document a person writes is refused for what JSON leaves undefined or a
// name cannot hold, each naming the line and the field; the program's own
// records keep names exactly and read them.
TEST(ParseJson, RefusesDuplicateNamesBadUtf8AndNulNamingLineAndField) {
  const struct {
    std::string json;
    int line;
    const char* field;
    const char* what;
    bool recordedReads;  // read when the strings are the program's own records
  } cases[] = {
      {"{\"family\": \"xp\",\n\"family\": \"vista\"}", 2, "family", "given twice", false},
      {"{\"registry\": {\n\"c13\": 1,\n\"c13\": 2}}", 3, "registry.c13", "given twice", false},
      {"{\"a\": [1,\n{\"b\": 1, \"b\": 1}]}", 2, "a[1].b", "given twice", false},
      {"{\"removeStartup\": [\n{\"name\": \"A\\u0000B\"}]}", 2, "removeStartup[0].name",
       "holds the character U+0000 (NUL)", true},
      {"{\"x\": {\"A\\u0000\": 1}}", 1, "x", "a member's name holds the character U+0000", true},
      {"{\n\"n\": \"caf\xE9\"}", 2, "n", "not valid UTF-8", true},          // Windows-1252
      {"{\n\n\"n\": \"\xCB\xCE\xCC\xE5\"}", 3, "n", "not valid UTF-8", true},  // GBK 宋体
      {"{\"n\": \"\xED\xA0\x80\"}", 1, "n", "not valid UTF-8", true},  // a lone surrogate's sequence
      {"{\"n\": \"\xC0\xAF\"}", 1, "n", "not valid UTF-8", true},      // an overlong '/'
      {"{\"n\": \"\xF4\x90\x80\x80\"}", 1, "n", "not valid UTF-8", true},  // above U+10FFFF
      {"{\"n\": \"\xE5\xAE\"}", 1, "n", "not valid UTF-8", true},     // cut short by the quote
      {"{\"\xFF\": 1}", 1, "(document)", "a member's name is not valid UTF-8", true},
      {"{\"a\": 1,\n\"b\" 2}", 2, "(document)", "not valid JSON", false},
  };
  for (const auto& c : cases) {
    JsonValue v;
    JsonProblem problem;
    EXPECT_FALSE(ParseJson(c.json, v, problem)) << c.json;
    EXPECT_EQ(problem.line, c.line) << c.json;
    EXPECT_EQ(problem.field, c.field) << c.json;
    EXPECT_NE(problem.what.find(c.what), std::string::npos) << c.json << " -> " << problem.what;
    EXPECT_TRUE(v.IsNull()) << "a refused document leaves no value";
    EXPECT_EQ(ParseJson(c.json, v, problem, JsonStrings::Recorded), c.recordedReads) << c.json;
  }
}
