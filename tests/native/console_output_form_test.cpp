// How the console's output is written where it goes, lines as Windows ends
// them, and the JSON document of an error.
#include <gtest/gtest.h>

#include <string>

#include "core/console_output_form.h"
#include "core/json_value.h"
#include "core/line_ends.h"

namespace {

TEST(ConsoleOutputForm, EachPlaceAndKindHasItsEncoding) {
  struct Case {
    OutputPlace place;
    OutputKind kind;
    bool utf8Asked;
    bool wide, codePage, crlf;
  };
  using P = OutputPlace;
  using K = OutputKind;
  const Case cases[] = {
      // A console takes UTF-16 whatever is written.
      {P::Console, K::Text, false, true, false, false},
      {P::Console, K::Json, false, true, false, false},
      {P::Console, K::Text, true, true, false, false},
      // Redirected text as reg.exe writes it, unless --utf8.
      {P::Redirected, K::Text, false, false, true, true},
      {P::Redirected, K::Text, true, false, false, false},
      // JSON is UTF-8 with LF wherever it goes.
      {P::Redirected, K::Json, false, false, false, false},
      {P::Redirected, K::Json, true, false, false, false},
      {P::File, K::Json, false, false, false, false},
      // The --output file is UTF-8; its text lines end in CR LF.
      {P::File, K::Text, false, false, false, true},
      {P::File, K::Text, true, false, false, true},
  };
  for (const Case& c : cases) {
    const OutputEncoding encoding = EncodingFor(c.place, c.kind, c.utf8Asked);
    SCOPED_TRACE(std::to_string(static_cast<int>(c.place)) + "/" + std::to_string(static_cast<int>(c.kind)) +
                 (c.utf8Asked ? " --utf8" : ""));
    EXPECT_EQ(encoding.wide, c.wide);
    EXPECT_EQ(encoding.codePage, c.codePage);
    EXPECT_EQ(encoding.crlf, c.crlf);
  }
}

TEST(LineEnds, EachBareLineFeedBecomesCrLf) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"one line", "one line"},
      {"a\n", "a\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\r\nb\n", "a\r\nb\r\n"},  // a CR LF already there stays one
      {"a\rb\n", "a\rb\r\n"},
      {"不符 Spooler\n已更改\n", "不符 Spooler\r\n已更改\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithCrlf(c.first), c.second) << c.first;
}

TEST(ConsoleError, AProfileProblemGivesItsLineAndField) {
  struct Case {
    std::string problem;
    int line;
    std::string field;
  };
  const Case cases[] = {
      {"line 4: registry.c99: unknown item id for this family", 4, "registry.c99"},
      {"line 12: removeStartup[1].source: must be a string", 12, "removeStartup[1].source"},
      {"line 2: family: the profile was saved on the xp family of Windows; this machine is of the vista "
       "family",
       2, "family"},
      {"line 1: (document): not valid JSON", 1, ""},
      {"no such file", 0, ""},
      {"line : x: y", 0, ""},
      {"line 3 x: y", 0, ""},
      {"line 3: no field", 0, ""},
      {"line 99999999999: f: too far", 0, ""},
  };
  for (const Case& c : cases) {
    const ConsoleError error = ProblemAsError("profile-refused", c.problem);
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(error.code, "profile-refused");
    EXPECT_EQ(error.message, c.problem);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.field, c.field);
  }
}

TEST(ConsoleError, TheDocumentHoldsCodeMessageLineAndField) {
  const std::string tool = "{\"name\":\"tavikc\",\"version\":\"1.2\",\"commit\":\"abc\"}";
  const ConsoleError cases[] = {
      {"usage", "unknown command: frobnicate", 0, ""},
      {"profile-refused", "p.json: line 4: registry.c99: unknown \"id\"", 4, "registry.c99"},
  };
  for (const ConsoleError& error : cases) {
    const std::string text = ErrorDocument(error, tool);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.back(), '\n');
    JsonValue document;
    ASSERT_TRUE(ParseJson(text, document));
    EXPECT_EQ(document["schema"].number, 1);
    EXPECT_EQ(document["tool"]["name"].text, "tavikc");
    EXPECT_EQ(document["tool"]["version"].text, "1.2");
    const JsonValue& e = document["error"];
    EXPECT_EQ(e["code"].text, error.code);
    EXPECT_EQ(e["message"].text, error.message);
    if (error.line > 0) {
      EXPECT_EQ(e["line"].number, error.line);
      EXPECT_EQ(e["field"].text, error.field);
    } else {
      EXPECT_TRUE(e["line"].IsNull());
      EXPECT_TRUE(e["field"].IsNull());
    }
  }
}

}  // namespace
