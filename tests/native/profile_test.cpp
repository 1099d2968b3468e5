#include "core/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/json_value.h"

namespace {

const ProfileKnownIds kKnown{{"c13", "c25"}, {"Spooler", "WSearch"}};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(ParseJson, RemembersTheLineEachValueStartsOn) {
  JsonValue v;
  ASSERT_TRUE(ParseJson("{\n  \"a\": 1,\n\n  \"b\": [\n    true]\n}", v));
  EXPECT_EQ(v.line, 1);
  EXPECT_EQ(v["a"].line, 2);
  EXPECT_EQ(v["b"].line, 4);
  EXPECT_EQ(v["b"].items[0].line, 5);
  int failedLine = 0;
  EXPECT_FALSE(ParseJson("{\n\"a\": 1,\n\"b\" 2\n}", v, failedLine));
  EXPECT_EQ(failedLine, 3);
}

TEST(ParseProfile, ReadsEveryField) {
  const std::string text = R"({"schema": 1, "family": "vista", "savedOn": "Windows7",
    "registry": {"c13": "optimised", "c25": "not-optimised"},
    "services": {"Spooler": 4},
    "servicePlan": "jia",
    "removeStartup": [{"name": "Updater", "source": "HKEY_LOCAL_MACHINE\\Run"}]})";
  Profile profile;
  std::string problem;
  ASSERT_TRUE(ParseProfile(text, EditionFamily::Vista, kKnown, profile, problem)) << problem;
  EXPECT_EQ(profile.family, EditionFamily::Vista);
  EXPECT_EQ(profile.savedOn, "Windows7");
  ASSERT_EQ(profile.registry.size(), 2u);
  EXPECT_EQ(profile.registry[0], std::make_pair(std::string("c13"), true));
  EXPECT_EQ(profile.registry[1], std::make_pair(std::string("c25"), false));
  ASSERT_EQ(profile.services.size(), 1u);
  EXPECT_EQ(profile.services[0].second, 4u);
  EXPECT_EQ(profile.servicePlan, "jia");
  ASSERT_EQ(profile.removeStartup.size(), 1u);
  EXPECT_EQ(profile.removeStartup[0].name, "Updater");
  EXPECT_EQ(profile.removeStartup[0].source, "HKEY_LOCAL_MACHINE\\Run");
}

// Each malformed profile is refused with the field and the line it is on.
TEST(ParseProfile, RefusesMalformedProfilesNamingFieldAndLine) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"schema\": 1,\n\"family\": \"vista\",\n\"colour\": 1}",
       "line 3: colour: unknown field"},
      {"{\"schema\": 1,\n\"family\": \"vista\",\n\"registry\": {\n\"c99\": \"optimised\"}}",
       "line 4: registry.c99: unknown item id"},
      {"{\"schema\": 1, \"family\": \"vista\",\n\"registry\": {\"c13\": true}}",
       "line 2: registry.c13: must be \"optimised\" or \"not-optimised\""},
      {"{\"schema\": 1, \"family\": \"vista\",\n\"registry\": [\"c13\"]}",
       "line 2: registry: must be an object"},
      {"{\"schema\": 1, \"family\": \"vista\",\n\"services\": {\"Spooler\": \"4\"}}",
       "line 2: services.Spooler: must be the Start value"},
      {"{\"schema\": 1, \"family\": \"vista\",\n\"services\": {\"Spooler\": 1}}",
       "line 2: services.Spooler: must be the Start value"},
      {"{\"schema\": 1, \"family\": \"vista\",\n\n\"services\": {\"spoolsv\": 4}}",
       "line 3: services.spoolsv: not a catalogue service"},
      {"{\"schema\": 1,\n\"family\": \"xp\"}",
       "line 2: family: the profile was saved on the xp family of Windows; this machine is of "
       "the vista family"},
      {"{\"schema\": 1,\n\"family\": \"win10\"}", "line 2: family: must be \"xp\" or \"vista\""},
      {"{\"schema\": 2, \"family\": \"vista\"}", "line 1: schema: version 2 is not known"},
      {"{\"schema\": \"1\", \"family\": \"vista\"}", "line 1: schema: must be the number 1"},
      {"{\"family\": \"vista\"}", "line 1: schema: is required"},
      {"{\"schema\": 1}", "line 1: family: is required"},
      {"{\"schema\": 1, \"family\": \"vista\",\n\"servicePlan\": \"fast\"}",
       "line 2: servicePlan: must be one of"},
      {"{\"schema\": 1, \"family\": \"vista\",\n\"savedOn\": 7}", "line 2: savedOn: must be a string"},
      {"{\"schema\": 1, \"family\": \"vista\",\n\"registry\": null}", "line 2: registry: must be an object"},
      {"{\"schema\": 1, \"family\": \"vista\", \"removeStartup\": [\n{\"name\": \"A\"}]}",
       "line 2: removeStartup[0].source: is required"},
      {"{\"schema\": 1, \"family\": \"vista\", \"removeStartup\": [\n{\"name\": \"A\",\n\"source\": \"\"}]}",
       "line 3: removeStartup[0].source: must be a string that is not empty"},
      {"{\"schema\": 1, \"family\": \"vista\", \"removeStartup\": [\n{\"name\": \"A\", \"source\": \"B\", \"x\": 1}]}",
       "line 2: removeStartup[0].x: unknown field"},
      {"{\"schema\": 1, \"family\": \"vista\", \"removeStartup\": {}}",
       "line 1: removeStartup: must be an array"},
      {"{\"schema\": 1,\n\"family\": \"vista\",\n}", "line 3: (document): not valid JSON"},
      {"[1]", "line 1: (document): must be a JSON object"},
  };
  for (const auto& c : cases) {
    Profile profile;
    profile.servicePlan = "left over";
    std::string problem;
    EXPECT_FALSE(ParseProfile(c.text, EditionFamily::Vista, kKnown, profile, problem)) << c.text;
    EXPECT_TRUE(Contains(problem, c.problem)) << c.text << "\n -> " << problem;
    EXPECT_TRUE(profile.servicePlan.empty() && profile.registry.empty()) << c.text;
  }
}

TEST(WriteProfile, WritesOneItemPerLineInAFixedOrderAndReadsBack) {
  Profile profile;
  profile.family = EditionFamily::Vista;
  profile.savedOn = "Windows7";
  profile.registry = {{"c25", true}, {"c13", false}};
  profile.services = {{"WSearch", 3}, {"Spooler", 4}};
  profile.servicePlan = "cg";
  profile.removeStartup = {{"Up \"date\"", "C:\\Users\\a\\Start Menu"}};
  const std::string text = WriteProfile(profile);
  EXPECT_EQ(text,
            "{\n"
            "  \"schema\": 1,\n"
            "  \"family\": \"vista\",\n"
            "  \"savedOn\": \"Windows7\",\n"
            "  \"registry\": {\n"
            "    \"c25\": \"optimised\",\n"
            "    \"c13\": \"not-optimised\"\n"
            "  },\n"
            "  \"services\": {\n"
            "    \"WSearch\": 3,\n"
            "    \"Spooler\": 4\n"
            "  },\n"
            "  \"servicePlan\": \"cg\",\n"
            "  \"removeStartup\": [\n"
            "    {\"name\": \"Up \\\"date\\\"\", \"source\": \"C:\\\\Users\\\\a\\\\Start Menu\"}\n"
            "  ]\n"
            "}\n");
  Profile read;
  std::string problem;
  ASSERT_TRUE(ParseProfile(text, EditionFamily::Vista, kKnown, read, problem)) << problem;
  EXPECT_EQ(read.savedOn, profile.savedOn);
  EXPECT_EQ(read.servicePlan, profile.servicePlan);
  EXPECT_EQ(read.removeStartup[0].name, profile.removeStartup[0].name);
  EXPECT_EQ(read.removeStartup[0].source, profile.removeStartup[0].source);
  // Objects come back sorted by id; the apply orders them by catalogue anyway.
  EXPECT_EQ(read.registry, (std::vector<std::pair<std::string, bool>>{{"c13", false}, {"c25", true}}));
  EXPECT_EQ(read.services,
            (std::vector<std::pair<std::string, std::uint32_t>>{{"Spooler", 4}, {"WSearch", 3}}));
}

TEST(WriteProfile, AnEmptyProfileIsStillAValidOne) {
  Profile profile;
  profile.family = EditionFamily::Xp;
  Profile read;
  std::string problem;
  ASSERT_TRUE(ParseProfile(WriteProfile(profile), EditionFamily::Xp, kKnown, read, problem)) << problem;
  EXPECT_TRUE(read.registry.empty() && read.services.empty() && read.removeStartup.empty());
}

namespace {

// The text as UTF-16 with its byte-order mark, in either byte order.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian, bool mark = true) {
  std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

const char kServicesProfile[] =
    "{\"schema\": 1, \"family\": \"vista\",\n\"services\": {\"Spooler\": 4, \"WSearch\": 3}}";

}  // namespace

// A profile is read in the encodings Windows tools save text in: UTF-8 with
// or without Notepad's byte-order mark, and UTF-16 with one (Notepad's
// "Unicode", Windows PowerShell 5.1's ">").
TEST(ParseProfile, ReadsUtf8AndUtf16WithAByteOrderMark) {
  const std::u16string wide = u"{\"schema\": 1, \"family\": \"vista\",\r\n\"services\": {\"Spooler\": 4, \"WSearch\": 3},\r\n"
                              u"\"removeStartup\": [{\"name\": \"更新程序\", \"source\": \"hkcu-run\"}]}";
  const std::string utf8 = "{\"schema\": 1, \"family\": \"vista\",\r\n\"services\": {\"Spooler\": 4, \"WSearch\": 3},\r\n"
                           "\"removeStartup\": [{\"name\": \"更新程序\", \"source\": \"hkcu-run\"}]}";
  const std::pair<const char*, std::string> cases[] = {
      {"UTF-8", utf8},
      {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 little-endian", Utf16Bytes(wide, false)},
      {"UTF-16 big-endian", Utf16Bytes(wide, true)},
  };
  for (const auto& c : cases) {
    Profile profile;
    std::string problem;
    ASSERT_TRUE(ParseProfile(c.second, EditionFamily::Vista, kKnown, profile, problem))
        << c.first << ": " << problem;
    EXPECT_EQ(profile.services, (std::vector<std::pair<std::string, std::uint32_t>>{
                                    {"Spooler", 4}, {"WSearch", 3}}))
        << c.first;
    ASSERT_EQ(profile.removeStartup.size(), 1u) << c.first;
    EXPECT_EQ(profile.removeStartup[0].name, "更新程序") << c.first;
  }
}

// Any other encoding is refused saying what it looks like, with the line.
TEST(ParseProfile, RefusesOtherEncodingsSayingWhatTheyLookLike) {
  const std::string gbkName = "{\"schema\": 1, \"family\": \"vista\",\n\"removeStartup\": [\n"
                              "{\"name\": \"\xB8\xFC\xD0\xC2\", \"source\": \"hkcu-run\"}]}";
  const std::string ansiName = "{\"schema\": 1, \"family\": \"vista\", \"savedOn\": \"caf\xE9\"}";
  std::u16string damaged = u"{\"schema\": 1,\n\"family\": \"vista\", \"savedOn\": \"x\"}";
  damaged[damaged.find(u'x')] = 0xD800;
  const std::u16string wide(kServicesProfile, kServicesProfile + sizeof kServicesProfile - 1);
  const struct {
    std::string bytes;
    const char* problem;
  } cases[] = {
      {gbkName, "line 3: removeStartup[0].name: not valid UTF-8 (the file is not UTF-8; it looks "
                "like GBK (code page 936"},
      {ansiName, "line 1: savedOn: not valid UTF-8 (the file is not UTF-8; it looks like a "
                 "single-byte ANSI code page"},
      {Utf16Bytes(wide, false, false), "line 1: (document): the file looks like UTF-16 (little-endian) "
                                       "without a byte-order mark"},
      {Utf16Bytes(wide, true, false), "line 1: (document): the file looks like UTF-16 (big-endian) "
                                      "without a byte-order mark"},
      {std::string("\xFF\xFE\x00\x00{\x00\x00\x00", 8), "line 1: (document): the file is UTF-32 (little-endian)"},
      {std::string("\x00\x00\xFE\xFF\x00\x00\x00{", 8), "line 1: (document): the file is UTF-32 (big-endian)"},
      {Utf16Bytes(damaged, false), "line 2: (document): damaged UTF-16: a surrogate without its partner"},
      {Utf16Bytes(wide, false) + "x", "(document): UTF-16 text cut short"},
  };
  for (const auto& c : cases) {
    Profile profile;
    std::string problem;
    EXPECT_FALSE(ParseProfile(c.bytes, EditionFamily::Vista, kKnown, profile, problem)) << c.problem;
    EXPECT_TRUE(Contains(problem, c.problem)) << c.problem << "\n -> " << problem;
    EXPECT_TRUE(Contains(problem, "save it as UTF-8 or as UTF-16 with a byte-order mark"))
        << problem;
  }
}

// Numbers are read as JSON writes them: a whole number however it is
// spelt; another number is refused naming its field.
TEST(ParseProfile, ReadsWholeNumbersHoweverWrittenAndRefusesOthersNamingTheField) {
  const struct {
    const char* schema;
    const char* start;
    const char* problem;  // "" when read, with Start 4
  } cases[] = {
      {"1", "4", ""},
      {"1.0", "4.0", ""},
      {"1e0", "4e0", ""},
      {"10e-1", "0.4E+1", ""},
      {"1", "4.5", "line 2: services.Spooler: must be the Start value 2 (automatic), 3 (manual) "
                   "or 4 (disabled); 4.5 is not one"},
      {"1", "4e40", "line 2: services.Spooler: must be the Start value 2 (automatic), 3 (manual) "
                    "or 4 (disabled); 4e40 is not one"},
      {"1", "-4", "line 2: services.Spooler: must be the Start value"},
      {"1.5", "4", "line 1: schema: must be the number 1"},
      {"1e99", "4", "line 1: schema: must be the number 1"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("{\"schema\": ") + c.schema +
                             ", \"family\": \"vista\",\n\"services\": {\"Spooler\": " + c.start + "}}";
    Profile profile;
    std::string problem;
    const bool read = ParseProfile(text, EditionFamily::Vista, kKnown, profile, problem);
    EXPECT_EQ(read, std::string(c.problem).empty()) << text << "\n -> " << problem;
    if (read) {
      ASSERT_EQ(profile.services.size(), 1u);
      EXPECT_EQ(profile.services[0].second, 4u) << text;
    } else {
      EXPECT_TRUE(Contains(problem, c.problem)) << text << "\n -> " << problem;
    }
  }
}

// A name given twice is refused, not silently the last one: family and
// ids alike, and a service in two letter cases, which the registry takes
// for one.
TEST(ParseProfile, RefusesANameGivenTwiceNamingTheSecond) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"schema\": 1, \"family\": \"xp\",\n\"family\": \"vista\"}", "line 2: family: given twice"},
      {"{\"schema\": 1, \"family\": \"vista\", \"registry\": {\n\"c13\": \"optimised\",\n"
       "\"c13\": \"not-optimised\"}}",
       "line 3: registry.c13: given twice"},
      {"{\"schema\": 1, \"family\": \"vista\", \"services\": {\n\"Spooler\": 4,\n\"spooler\": 2}}",
       "line 3: services.spooler: given twice (service key names are the same in any letter case)"},
      {"{\"schema\": 1, \"family\": \"vista\", \"removeStartup\": [\n{\"name\": \"A\",\n"
       "\"name\": \"B\", \"source\": \"hkcu-run\"}]}",
       "line 3: removeStartup[0].name: given twice"},
      {"{\"schema\": 1, \"family\": \"vista\", \"removeStartup\": [\n{\"name\": \"A\\u0000.exe\", "
       "\"source\": \"hkcu-run\"}]}",
       "line 2: removeStartup[0].name: holds the character U+0000 (NUL)"},
  };
  for (const auto& c : cases) {
    Profile profile;
    std::string problem;
    EXPECT_FALSE(ParseProfile(c.first, EditionFamily::Vista, kKnown, profile, problem)) << c.first;
    EXPECT_TRUE(Contains(problem, c.second)) << c.first << "\n -> " << problem;
  }
}

// Service keys are names of the registry: any letter case reads; start-up
// sources are the portable names or a path, and a word that is neither is
// refused with the names it could be.
TEST(ParseProfile, ReadsServiceKeysInAnyCaseAndStartupSourcesByNameOrPath) {
  const std::string text =
      "{\"schema\": 1, \"family\": \"vista\", \"services\": {\"SPOOLER\": 4},\n"
      "\"removeStartup\": [{\"name\": \"A\", \"source\": \"HKCU-Run\"},\n"
      "{\"name\": \"B\", \"source\": \"user-startup\"},\n"
      "{\"name\": \"C\", \"source\": \"HKEY_CURRENT_USER\\\\Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run\"}]}";
  Profile profile;
  std::string problem;
  ASSERT_TRUE(ParseProfile(text, EditionFamily::Vista, kKnown, profile, problem)) << problem;
  EXPECT_EQ(profile.services[0].first, "SPOOLER");
  EXPECT_EQ(profile.removeStartup.size(), 3u);
  const std::string typo =
      "{\"schema\": 1, \"family\": \"vista\", \"removeStartup\": [\n{\"name\": \"A\", \"source\": \"hkcu-rum\"}]}";
  EXPECT_FALSE(ParseProfile(typo, EditionFamily::Vista, kKnown, profile, problem));
  EXPECT_TRUE(Contains(problem, "line 2: removeStartup[0].source: must be a source name (hklm-run, "
                                "hkcu-run, hklm-run-32, common-startup, user-startup"))
      << problem;
}
