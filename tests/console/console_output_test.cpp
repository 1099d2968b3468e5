// tavikc's output as the tools that read it see it: redirected text in the
// system's code page with CR LF, JSON in UTF-8, the --output file, a failed
// write failing the run, the version and the tool of every document, errors
// as JSON, and check and plan saying only what matters.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/scan_sandbox.h"
#include "console/console_commands.h"
#include "console/console_test_support.h"
#include "console/tavikc_runner.h"
#include "console/tool_version.h"
#include "core/json_value.h"
#include "core/line_ends.h"
#include "core/profile.h"
#include "core/scan_result.h"
#include "services/service_catalogue.h"
#include "sysaccess/console_text.h"
#include "sysaccess/edition.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/win_text.h"

namespace {

std::string TempPath(const std::string& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The process id in the name keeps two test processes that run at once from sharing a file;
  // GetTempPathW's result already ends in a backslash, so the name is appended directly.
  return Narrow(temp) + "tavikc_output_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

std::string ReadAndRemove(const std::string& path) {
  // The path is turned back into a wide string because the runner reads files by wide path.
  return tavikc_runner::ReadWhole(Wide(path));
}

void WriteText(const std::string& path, const std::string& text) {
  // ASSERT_TRUE in a void helper returns only from this helper, so a failed write ends the helper
  // while the calling test goes on.
  ASSERT_TRUE(WriteFileReplacing(path, text.data(), static_cast<std::uint32_t>(text.size()))) << path;
}

// Text with no LF at all, the empty string included, counts as passing; an LF at index 0 fails
// because no CR can come before it.
bool EveryLineEndsInCrLf(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  return true;
}

// ---- encodings -----------------------------------------------------------------

// The help's first line as cmd shows it in each code page: on Chinese Windows
// (936) in GBK, elsewhere with '?' for each Chinese character.
TEST(TavikcCodePage, RedirectedTextIsInTheSystemsCodePageWithCrLf) {
  // The test run of a Chinese system names the code page it must have.
  if (const char* expected = std::getenv("TAVIK_EXPECT_CODE_PAGE"))
    ASSERT_EQ(GetOEMCP(), static_cast<UINT>(std::atoi(expected)));
  // The code pages whose first help line is known byte for byte; on any other page the full-help
  // comparison above still runs, but the GTEST_SKIP below also drops the standard-error checks.
  const std::pair<UINT, std::string> firstLines[] = {
      {936, "tavikc - Tavik \xCF\xB5\xCD\xB3\xD3\xC5\xBB\xAF\xB9\xA4\xBE\xDF\xB5\xC4\xC3\xFC\xC1\xEE\xD0\xD0"
            "\xB0\xE6\xB1\xBE / the console companion of Tavik\r\n"},
      {437, "tavikc - Tavik ???????????? / the console companion of Tavik\r\n"},
      {850, "tavikc - Tavik ???????????? / the console companion of Tavik\r\n"},
  };
  // The output is compared to ConsoleHelp, converted from UTF-8 into the OEM code page with CR LF
  // added.
  const TavikcRun help = RunTavikcAsGiven("--help");
  EXPECT_EQ(help.exitCode, 0u);
  EXPECT_TRUE(EveryLineEndsInCrLf(help.out));
  EXPECT_EQ(help.out, Utf8InCodePage(WithCrlf(ConsoleHelp()), GetOEMCP()));
  bool known = false;
  for (const auto& page : firstLines) {
    if (page.first != GetOEMCP()) continue;
    known = true;
    EXPECT_EQ(help.out.substr(0, page.second.size()), page.second);
  }
  if (!known) GTEST_SKIP() << "no first line known for code page " << GetOEMCP();
  // Standard error is text as well.
  const TavikcRun usage = RunTavikcAsGiven("frobnicate");
  EXPECT_EQ(usage.exitCode, 2u);
  // 36 characters cover "tavikc: " (8), "unknown command: " (17), "frobnicate" (10) and the CR
  // (1), so the CR must come right after the message.
  EXPECT_EQ(usage.err.substr(0, 36), "tavikc: unknown command: frobnicate\r");
  EXPECT_TRUE(EveryLineEndsInCrLf(usage.err));
}

// JSON is UTF-8 without a byte-order mark, with bare LF, whatever the code
// page; --utf8 gives text in UTF-8 with bare LF.
TEST(TavikcCodePage, JsonAndUtf8TextStayUtf8) {
  const TavikcRun json = RunTavikcAsGiven("scan --json");
  ASSERT_EQ(json.exitCode, 0u) << json.err;
  // The 10 characters are the brace, the quoted key schema and the colon, so no byte-order mark or
  // other text may come first.
  EXPECT_EQ(json.out.substr(0, 10), "{\"schema\":");
  // JSON is compared by bytes without conversion, so any CR means the text path's line-end change
  // reached JSON.
  EXPECT_EQ(json.out.find('\r'), std::string::npos);
  JsonValue document;
  EXPECT_TRUE(ParseJson(json.out, document));
  // The --utf8 output must equal ConsoleHelp unchanged, so no CR is added and no code page
  // conversion happens.
  const TavikcRun utf8 = RunTavikcAsGiven("--help --utf8");
  EXPECT_EQ(utf8.out, ConsoleHelp());
}

// ---- --output ------------------------------------------------------------------

TEST(TavikcOutputFile, TakesWhatStandardOutputWouldHave) {
  const std::string file = TempPath("out.txt");
  struct Case {
    std::string arguments;
    bool json;
  };
  // "/JSON SCAN" puts a slash option in capitals before the command, so option spelling and order
  // are not tied to the first form.
  const Case cases[] = {{"scan --json", true}, {"--help", false}, {"/JSON SCAN", true}};
  for (const Case& c : cases) {
    // The path is quoted because the temporary folder may contain spaces.
    const TavikcRun run = RunTavikcAsGiven(c.arguments + " -o \"" + file + "\"");
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    // Everything goes to the file, so standard output stays empty even on success.
    EXPECT_EQ(run.out, "");
    const std::string written = ReadAndRemove(file);
    if (c.json) {
      JsonValue document;
      EXPECT_TRUE(ParseJson(written, document)) << written.substr(0, 200);
      EXPECT_EQ(written.find('\r'), std::string::npos);
      EXPECT_EQ(written[0], '{');  // no byte-order mark
    } else {
      // The help written to the file is compared with CR LF but without code page conversion,
      // unlike the redirected standard output above.
      EXPECT_EQ(written, WithCrlf(ConsoleHelp()));  // UTF-8, whatever the code page
    }
  }
}

// ---- failed writes ---------------------------------------------------------------

HANDLE Inheritable(HANDLE handle) {
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr)
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  // INVALID_HANDLE_VALUE becomes nullptr, so callers test one value for an open that failed.
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// Handles that take no write: a file opened for reading only, a pipe whose
// reader has gone, and (under Wine) the Unix device that is always full.
HANDLE ReadOnlyFile() {
  const std::wstring path = Wide(TempPath("readonly.txt"));
  // GENERIC_READ alone makes every write on the handle fail; FILE_FLAG_DELETE_ON_CLOSE removes the
  // file once the last handle closes, including the copy the child inherits.
  return Inheritable(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}
HANDLE PipeWithoutReader() {
  HANDLE reader = nullptr, writer = nullptr;
  // CreatePipe is given no security attributes, so its handles are not inheritable until
  // Inheritable marks the writer.
  if (!CreatePipe(&reader, &writer, nullptr, 0)) return nullptr;
  // Closing the only reader before the child starts means its first write to the pipe fails.
  CloseHandle(reader);
  return Inheritable(writer);
}
HANDLE FullDevice() {
  // This path opens only where a drive letter maps the Unix root, as under Wine; elsewhere
  // CreateFileW fails and the sink is skipped.
  return Inheritable(CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
}

TEST(TavikcFailedWrite, AnyFailedWriteMakesTheExitCodeOne) {
  struct Sink {
    const char* name;
    HANDLE (*open)();
  };
  const Sink sinks[] = {{"read-only file", ReadOnlyFile}, {"pipe without reader", PipeWithoutReader},
                        {"full device", FullDevice}};
  // Each would exit with the code given, its stream taking every write.
  struct Case {
    std::string arguments;
    bool onError;  // the failing handle is standard error, else standard output
    DWORD codeOtherwise;
  };
  const Case cases[] = {
      {"scan --json", false, 0}, {"scan", false, 0},      {"--version", false, 0},
      {"--help", false, 0},      {"frobnicate", true, 2}, {"scan /utf8 --dry-run", true, 2},
  };
  int tried = 0;
  for (const Sink& sink : sinks) {
    for (const Case& c : cases) {
      // A fresh handle is opened for each case because the previous one is closed after its run.
      const HANDLE failing = sink.open();
      if (failing == nullptr) continue;  // no such device here
      ++tried;
      SCOPED_TRACE(std::string(sink.name) + ": " + c.arguments);
      const TavikcRun run = c.onError ? RunTavikcAsGiven(c.arguments, nullptr, failing)
                                      : RunTavikcAsGiven(c.arguments, failing, nullptr);
      // Closing our copy after the run is what lets the read-only file be deleted on close.
      CloseHandle(failing);
      // No case would exit with 1 on working streams, so an exit code of 1 can come only from the
      // failed write.
      EXPECT_NE(c.codeOtherwise, 1u);
      EXPECT_EQ(run.exitCode, 1u) << run.out << run.err;
      if (!c.onError) {
        EXPECT_TRUE(Contains(run.err, "standard output could not be written")) << run.err;
      }
    }
  }
  // Six cases times two means at least two of the three sinks opened for every case; the read-only
  // file and the pipe without a reader are expected to open everywhere.
  EXPECT_GE(tried, 2 * static_cast<int>(sizeof cases / sizeof cases[0]));
  // The same commands with streams that take the writes succeed.
  EXPECT_EQ(RunTavikcAsGiven("scan --json").exitCode, 0u);
  EXPECT_EQ(RunTavikcAsGiven("--version").exitCode, 0u);
}

// An --output file that cannot be made or written fails the run, and one that
// cannot be made changes nothing: the command does not run.
TEST(TavikcFailedWrite, AnOutputFileThatFailsMakesTheExitCodeOne) {
  const SystemFacts facts = DetectSystemFacts();
  // The first catalogue item gives the optimise case a real item, so a run that wrongly went ahead
  // would change the registry.
  const std::string first = OwnCatalogue(facts).items.front().tickBoxName;
  // The state is taken before any run and compared after all of them; a run that changed something
  // before its output failed would show up there.
  const auto before = Snapshot(facts);
  struct Case {
    std::string arguments;
    bool needsDevice;
  };
  const Case cases[] = {
      {"scan --json -o C:\\tavik-no-such-folder\\scan.json", false},
      {"optimise " + first + " --output C:\\tavik-no-such-folder\\log.txt", false},
      {"scan --json -o Z:\\dev\\full", true},
      {"--help -o Z:\\dev\\full", true},
  };
  // Cases that need the full device are skipped where the path does not exist, as on Windows
  // without a Wine drive.
  const bool hasDevice = GetFileAttributesW(L"Z:\\dev\\full") != INVALID_FILE_ATTRIBUTES;
  for (const Case& c : cases) {
    if (c.needsDevice && !hasDevice) continue;
    const TavikcRun run = RunTavikc(c.arguments);
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run.exitCode, 1u) << run.out << run.err;
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_EQ(Snapshot(facts), before);
  // Under --json the failure is a document on standard output instead.
  const TavikcRun json = RunTavikc("scan --json -o C:\\tavik-no-such-folder\\scan.json");
  JsonValue document;
  ASSERT_TRUE(ParseJson(json.out, document)) << json.out;
  EXPECT_EQ(document["error"]["code"].text, "output");
}

// ---- the tool's version ------------------------------------------------------------

TEST(TavikcVersion, TheVersionLineAndEveryDocumentNameTheBuild) {
  const TavikcRun version = RunTavikc("--version");
  EXPECT_EQ(version.exitCode, 0u);
  EXPECT_EQ(version.out, ToolVersionLine() + "\n");
  const std::string prefix = "tavikc ";
  ASSERT_EQ(version.out.compare(0, prefix.size(), prefix), 0) << version.out;
  const std::size_t open = version.out.find(" (commit ");
  ASSERT_NE(open, std::string::npos) << version.out;
  const std::string number = version.out.substr(prefix.size(), open - prefix.size());
  // For "tavikc 1.2 (commit 0123456789ab)\n", the commit starts 9 characters after " (commit "
  // begins, and the final 2 characters, ")\n", are dropped, leaving the 12-character hash.
  const std::string commit = version.out.substr(open + 9, version.out.size() - open - 9 - 2);
  EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << number;
  EXPECT_TRUE(commit == "unknown" ||
              (commit.size() == 12 && commit.find_first_not_of("0123456789abcdef") == std::string::npos))
      << commit;

  const std::string profile = TempPath("version.json");
  // An empty profile with this machine's family is one that check and apply accept here without
  // changing anything.
  Profile empty;
  empty.family = FamilyOfEdition(DetectSystemFacts().editionName);
  WriteText(profile, WriteProfile(empty));
  // The last command leaves out the profile and is a usage error, so error documents must carry
  // schema and tool fields too.
  for (const std::string& arguments :
       {std::string("scan --json"), "check --json \"" + profile + "\"",
        "apply --json --dry-run \"" + profile + "\"", std::string("apply --json")}) {
    const TavikcRun run = RunTavikc(arguments);
    JsonValue document;
    ASSERT_TRUE(ParseJson(run.out, document)) << arguments << ": " << run.out.substr(0, 300);
    EXPECT_EQ(document["schema"].number, 1) << arguments;
    EXPECT_EQ(document["tool"]["name"].text, "tavikc") << arguments;
    EXPECT_EQ(document["tool"]["version"].text, number) << arguments;
    EXPECT_EQ(document["tool"]["commit"].text, commit) << arguments;
  }
  DeleteFileW(Wide(profile).c_str());
}

// ---- errors under --json -------------------------------------------------------------

TEST(TavikcJsonErrors, AnErrorIsAJsonDocumentOnStandardOutputAndTextOnStandardError) {
  const SystemFacts facts = DetectSystemFacts();
  const std::string refused = TempPath("refused.json");
  // The refused profile puts the unknown id c9999 on its fifth line, which is the line number the
  // profile-refused cases expect.
  WriteText(refused, std::string("{\n  \"schema\": 1,\n  \"family\": \"") +
                         ProfileFamilyWord(FamilyOfEdition(facts.editionName)) +
                         "\",\n  \"registry\": {\n    \"c9999\": \"optimised\"\n  }\n}\n");
  struct Case {
    std::string arguments;
    DWORD exitCode;
    std::string code, errText;
    int line;
    std::string field;
  };
  // A line of 0 marks cases whose error has no place in a file, so both line and field must be
  // JSON null.
  const Case cases[] = {
      {"apply --json", 2, "usage", "apply takes one profile file", 0, ""},
      {"SHOW c25 /json", 2, "usage", "--json goes with scan, apply, check and history", 0, ""},
      {"/json frobnicate", 2, "usage", "unknown command: frobnicate", 0, ""},
      {"check --json C:\\tavik-no-such-folder\\p.json", 1, "profile-unreadable", "nothing was changed", 0, ""},
      {"check --json \"" + refused + "\"", 1, "profile-refused", "unknown item id", 5, "registry.c9999"},
      {"profile apply --json --dry-run \"" + refused + "\"", 1, "profile-refused", "registry.c9999", 5,
       "registry.c9999"},
  };
  for (const Case& c : cases) {
    const TavikcRun run = RunTavikc(c.arguments);
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(Contains(run.err, c.errText)) << run.err;
    JsonValue document;
    ASSERT_TRUE(ParseJson(run.out, document)) << run.out;
    const JsonValue& error = document["error"];
    EXPECT_EQ(error["code"].text, c.code);
    EXPECT_FALSE(error["message"].text.empty());
    if (c.line == 0) {
      EXPECT_TRUE(error["line"].IsNull());
      EXPECT_TRUE(error["field"].IsNull());
    } else {
      EXPECT_EQ(error["line"].number, c.line);
      EXPECT_EQ(error["field"].text, c.field);
    }
  }
  // Without --json an error is text alone.
  const TavikcRun text = RunTavikc("check \"" + refused + "\"");
  EXPECT_EQ(text.exitCode, 1u);
  EXPECT_EQ(text.out, "");
  DeleteFileW(Wide(refused).c_str());
}

// ---- check: nothing on standard output when the machine matches ----------------------

class TavikcCheckOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    facts_ = DetectSystemFacts();
    family_ = FamilyOfEdition(facts_.editionName);
    // The first service of the catalogue for this edition family is the one each test sets and
    // checks.
    service_ = CatalogueServiceKeys(*ServiceCatalogueFor(family_)).front();
    box_.KeepKey(ServiceKeyPath(service_));
    // Start = 3 is what the check reports as "manual", the state the profiles in these tests
    // compare against.
    box_.Dword(ServiceKeyPath(service_), kStartValue, 3);
    path_ = TempPath("check.json");
  }
  void TearDown() override { DeleteFileW(Wide(path_).c_str()); }

  SystemFacts facts_;
  EditionFamily family_ = EditionFamily::Unsupported;
  // box_ is declared last, so it is destroyed before the other fields.
  std::string service_, path_;
  RegistrySandbox box_;
};

TEST_F(TavikcCheckOutput, AMatchingMachineGivesNoOutputAndSkippedItemsOneLine) {
  Profile profile;
  profile.family = family_;
  profile.services.emplace_back(service_, 3);
  // What this machine does not have is skipped: an item that does not apply
  // here, a catalogue service that is not installed.
  std::vector<std::string> skipped;
  // Only the first item that does not apply here is added, so the skipped line names at most one
  // item and one service.
  for (const TweakItem& item : OwnCatalogue(facts_).items) {
    if (EvaluateTweakItem(item, facts_) != TweakState::NotApplicable) continue;
    profile.registry.emplace_back(item.tickBoxName, true);
    skipped.push_back(item.tickBoxName);
    break;
  }
  for (const std::string& key : CatalogueServiceKeys(*ServiceCatalogueFor(family_))) {
    if (!RegKeyAbsent(ServiceKeyPath(key))) continue;
    // The wanted value 4 does not matter, because a service that is not installed is skipped
    // rather than compared.
    profile.services.emplace_back(key, 4);
    skipped.push_back(key);
    break;
  }
  WriteText(path_, WriteProfile(profile));
  for (const std::string& verb : {"check", "profile check", "CHECK"}) {
    const TavikcRun run = RunTavikc(verb + " \"" + path_ + "\"");
    SCOPED_TRACE(verb);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, "");
    if (skipped.empty()) {
      EXPECT_EQ(run.err, "");
      continue;
    }
    // rfind with position 0 can only match at the start, so this is a starts-with test on the
    // count and the colon.
    EXPECT_EQ(run.err.rfind("skipped / 跳过 " + std::to_string(skipped.size()) + ": ", 0), 0u) << run.err;
    // The only newline must be the last character, so all skipped ids share one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    for (const std::string& id : skipped) EXPECT_TRUE(Contains(run.err, id)) << run.err;
  }
  const TavikcRun quiet = RunTavikc("check --quiet \"" + path_ + "\"");
  EXPECT_EQ(quiet.exitCode, 0u);
  // --quiet also suppresses the skipped line that the plain check writes to standard error.
  EXPECT_EQ(quiet.out + quiet.err, "");
}

// A saved profile ends its lines as Notepad before Windows 10 reads them,
// and reads back as the machine it was saved on.
TEST_F(TavikcCheckOutput, ASavedProfileEndsLinesInCrLfAndChecksClean) {
  for (const std::string& save : {"profile save", "PROFILE SAVE /only-optimised"}) {
    const TavikcRun saved = RunTavikc(save + " \"" + path_ + "\"");
    SCOPED_TRACE(save);
    ASSERT_EQ(saved.exitCode, 0u) << saved.err;
    const std::string text = ReadAndRemove(path_);
    // The saved text is written back before the check below reads the same file.
    WriteText(path_, text);
    // More than three lines ensures the CR LF check covers real entries and not just the braces.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_TRUE(EveryLineEndsInCrLf(text)) << text;
    const TavikcRun check = RunTavikc("check \"" + path_ + "\"");
    EXPECT_EQ(check.exitCode, 0u) << check.out << check.err;
    EXPECT_EQ(check.out, "");
  }
}

TEST_F(TavikcCheckOutput, QuietPrintsNothingButErrors) {
  Profile profile;
  profile.family = family_;
  // The profile wants 4 while SetUp left 3, so the check reports a drift and exits with 3.
  profile.services.emplace_back(service_, 4);  // drifted: the service is manual
  WriteText(path_, WriteProfile(profile));
  const TavikcRun loud = RunTavikc("check \"" + path_ + "\"");
  EXPECT_EQ(loud.exitCode, 3u);
  EXPECT_EQ(loud.out, "drifted / 不符 " + service_ + ": now manual, profile disabled\n");
  const TavikcRun quiet = RunTavikc("check /Q \"" + path_ + "\"");
  EXPECT_EQ(quiet.exitCode, 3u);
  EXPECT_EQ(quiet.out + quiet.err, "");
  // An error still shows.
  const TavikcRun missing = RunTavikc("check --quiet C:\\tavik-no-such-folder\\p.json");
  EXPECT_EQ(missing.exitCode, 1u);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(Contains(missing.err, "nothing was changed")) << missing.err;
}

// ---- plan: each service it writes, only real changes --------------------------------

// "prefix SERVICE: now -> wanted" lines of a plan's output.
struct PlanLine {
  std::string service, now, wanted;
};
// For "would change / 将更改 Spooler: manual -> disabled\n" with that prefix, the result is service
// Spooler, now "manual", wanted "disabled".
std::vector<PlanLine> PlanLines(const std::string& out, const std::string& prefix) {
  std::vector<PlanLine> lines;
  std::size_t at = 0;
  while ((at = out.find(prefix, at)) != std::string::npos) {
    // If the last line has no newline, end is npos and substr takes the rest; setting at to npos
    // then ends the loop.
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at + prefix.size(), end - at - prefix.size());
    const std::size_t colon = line.find(": "), arrow = line.find(" -> ");
    // A matched line without both ": " and " -> " is skipped, not recorded half-parsed.
    if (colon != std::string::npos && arrow != std::string::npos)
      lines.push_back({line.substr(0, colon), line.substr(colon + 2, arrow - colon - 2), line.substr(arrow + 4)});
    // The next search starts at the newline, after the matched prefix.
    at = end;
  }
  return lines;
}

TEST(TavikcPlan, NamesEachServiceItChangesAndListsOnlyRealChanges) {
  const SystemFacts facts = DetectSystemFacts();
  ServiceStartList defaults;
  ASSERT_TRUE(ServicePlanDefaultsList(ServicePlanFamilyOf(facts.editionName), defaults));
  RegistrySandbox box;
  std::string moved;  // an installed service set away from its default
  std::uint32_t movedDefault = 0;
  for (const auto& entry : defaults) {
    if (RegKeyAbsent(std::string(kServicesRoot) + entry.first)) continue;
    // Every installed service's Start value is kept, since the plans run below may write any of
    // them.
    box.KeepValue(std::string(kServicesRoot) + entry.first, "Start");
    if (moved.empty()) {
      moved = entry.first;
      movedDefault = entry.second;
    }
  }
  if (moved.empty()) GTEST_SKIP() << "no service of the defaults plan is installed here";
  // The value is always moved off its default: a default of 4 becomes 3, and any other default
  // becomes 4.
  const std::uint32_t away = movedDefault == 4 ? 3 : 4;
  box.Dword(std::string(kServicesRoot) + moved, "Start", away);

  for (const std::string& plan : {"defaults", "jixian", "jia"}) {
    const TavikcRun preview = RunTavikc("plan " + plan + " --dry-run");
    SCOPED_TRACE(plan);
    EXPECT_EQ(preview.exitCode, 0u) << preview.err;
    // The plan prints start words, never raw REG_DWORD values.
    EXPECT_FALSE(Contains(preview.out, "REG_DWORD")) << preview.out;
    for (const PlanLine& line : PlanLines(preview.out, "would change / 将更改 "))
      EXPECT_NE(line.now, line.wanted) << line.service;
    // Even a plan that changes services reports the ones it leaves alone.
    EXPECT_TRUE(Contains(preview.out, "unchanged / 未变: ")) << preview.out;
  }
  const TavikcRun preview = RunTavikc("plan defaults --dry-run");
  const std::vector<PlanLine> wouldChange = PlanLines(preview.out, "would change / 将更改 ");
  // The moved service must appear with its current word first and its default word second, for
  // example "manual -> disabled" when the default is 4.
  const std::string movedLine = moved + ": " + ServiceStartWord(away) + " -> " + ServiceStartWord(movedDefault);
  EXPECT_TRUE(Contains(preview.out, "would change / 将更改 " + movedLine + "\n")) << preview.out;

  const TavikcRun plan = RunTavikc("plan defaults --no-restore-point");
  EXPECT_EQ(plan.exitCode, 0u) << plan.err;
  EXPECT_TRUE(Contains(plan.out, "changed / 已更改 " + movedLine + "\n")) << plan.out;
  const std::vector<PlanLine> changed = PlanLines(plan.out, "changed / 已更改 ");
  // The real run must report the same services in the same order as its preview, and the registry
  // must then hold each wanted value.
  ASSERT_EQ(changed.size(), wouldChange.size()) << plan.out;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    EXPECT_EQ(changed[i].service, wouldChange[i].service);
    EXPECT_EQ(changed[i].now, wouldChange[i].now);
    EXPECT_EQ(changed[i].wanted, wouldChange[i].wanted);
    EXPECT_EQ(ServiceStartWord(RegReadDword(std::string(kServicesRoot) + changed[i].service, "Start")),
              changed[i].wanted);
  }
  // Run again, it changes nothing and says so.
  const TavikcRun again = RunTavikc("plan defaults --no-restore-point");
  // After the first run everything already matches, so no "changed" line is expected.
  EXPECT_TRUE(PlanLines(again.out, "changed / 已更改 ").empty()) << again.out;
  EXPECT_TRUE(Contains(again.out, "unchanged / 未变: ")) << again.out;
}

}  // namespace
