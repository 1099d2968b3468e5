// tavikc.exe started as a script starts it: exit codes and output of each
// command, its scan against the window's own scan, --dry-run leaving the
// system as it was, and the preview of every item against what its optimise
// and revert then do.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/page_scans.h"
#include "catalogue/action_preview.h"
#include "catalogue/registry_scan.h"
#include "catalogue/scan_sandbox.h"
#include "catalogue/tweak_catalogue.h"
#include "console/console_commands.h"
#include "console/console_test_support.h"
#include "console/signer_report.h"
#include "console/tavikc_runner.h"
#include "core/json_text.h"
#include "core/json_value.h"
#include "services/app_services.h"
#include "services/service_page.h"
#include "startup/shell_extensions.h"
#include "startup/startup_entries.h"
#include "startup/startup_page.h"
#include "startup/startup_removal_preview.h"
#include "support/recording_host.h"
#include "sysaccess/edition.h"
#include "sysaccess/registry.h"
#include "sysaccess/win_text.h"

namespace {

std::vector<const TweakItem*> ApplicableItems(const SystemFacts& facts) {
  std::vector<const TweakItem*> items;
  for (const TweakItem& item : OwnCatalogue(facts).items)
    if (EvaluateTweakItem(item, facts) != TweakState::NotApplicable) items.push_back(&item);
  return items;
}

std::string Names(const std::vector<const TweakItem*>& items) {
  std::string names;
  for (const TweakItem* item : items) names += " " + item->tickBoxName;
  return names;
}

// ---- command lines, exit codes and streams ---------------------------------

struct Case {
  std::string arguments;
  DWORD exitCode;
  bool onError;      // the text is expected on standard error, else on standard output
  std::string text;
};

TEST(Tavikc, ExitCodesAndMessagesOfEachCommandForm) {
  const SystemFacts facts = DetectSystemFacts();
  const std::string first = OwnCatalogue(facts).items.front().tickBoxName;
  std::vector<Case> cases = {
      {"--help", 0, false, "用法 / usage"},
      {"", 2, true, "no command given"},
      {"frobnicate", 2, true, "unknown command: frobnicate"},
      {"plan fast", 2, true, "plan takes one of jia, qiye, jixian, cg, defaults"},
      {"undo 3 4", 2, true, "undo takes at most one record number, as history lists it"},
      {"undo 3 --all", 2, true, "undo takes a record number or --all, not both"},
      {"show no_such_item", 2, true, "unknown item / 未知项目: no_such_item"},
      {"show " + first, 0, false, first + " ("},
      // A typing error in a later name changes nothing, not even the first item.
      {"optimise " + first + " no_such_item", 2, true, "unknown item / 未知项目: no_such_item"},
  };
  // An item the window does not show on this system is refused and named.
  for (const TweakItem& item : OwnCatalogue(facts).items) {
    if (EvaluateTweakItem(item, facts) != TweakState::NotApplicable) continue;
    cases.push_back({"optimise " + item.tickBoxName, 1, true,
                     item.tickBoxName + " (" + ItemTitle(item.tickBoxName) +
                         "): not applicable on this system"});
    break;
  }
  const std::string firstState = DescribeRegistryValue(
      OwnCatalogue(facts).items.front().optimise.front().path,
      OwnCatalogue(facts).items.front().optimise.front().valueName);
  for (const Case& c : cases) {
    const TavikcRun run = RunTavikc(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
    EXPECT_TRUE(Contains(c.onError ? run.err : run.out, c.text))
        << c.arguments << "\nout: " << run.out << "\nerr: " << run.err;
  }
  EXPECT_EQ(DescribeRegistryValue(OwnCatalogue(facts).items.front().optimise.front().path,
                                  OwnCatalogue(facts).items.front().optimise.front().valueName),
            firstState);
}

// Without administrative rights the changing commands change nothing; the
// reading ones and the dry runs still work. (Wine runs every program with
// those rights, so the rights are handed in here.)
TEST(Tavikc, WithoutAdministrativeRightsNothingChanges) {
  const SystemFacts facts = DetectSystemFacts();
  const TweakItem& first = OwnCatalogue(facts).items.front();
  const Action& step = first.optimise.front();
  const std::string before = DescribeRegistryValue(step.path, step.valueName);
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"optimise", first.tickBoxName}, kExitFailed},
      {{"revert", first.tickBoxName}, kExitFailed},
      {{"restore"}, kExitFailed},
      {{"plan", "defaults"}, kExitFailed},
      {{"optimise", "--dry-run", first.tickBoxName}, kExitReached},
      {{"show", first.tickBoxName}, kExitReached},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RunConsoleRequest(ParseConsoleArguments(c.first), facts, false), c.second)
        << c.first[0];
  EXPECT_EQ(DescribeRegistryValue(step.path, step.valueName), before);
}

// ---- scan --------------------------------------------------------------------

// What identifies a row for a script: id, page, section, state word, title, ticks.
using Row = std::tuple<std::string, std::string, std::string, std::string, std::string, bool, bool>;

// The window's own scans of the system, in page order, rendered into host.
std::vector<PageScan> WindowScans(RecordingHost& host, const SystemFacts& facts) {
  const EditionFamily family = FamilyOfEdition(facts.editionName);
  ServicesPage services;
  StartupPage startup;
  return {ShowRegistryScan(host, facts, family), ShowServiceScan(host, services, facts, family),
          ShowStartupScan(host, startup, family)};
}

std::vector<Row> ShownRows(const std::vector<PageScan>& pages) {
  std::vector<Row> rows;
  for (const PageScan& page : pages)
    for (const ResultRow& r : page.rows)
      rows.emplace_back(r.id, PageWord(r.page), r.section, StateWord(r.state), r.title, r.ticked,
                        r.enabled);
  return rows;
}

std::vector<Row> JsonRows(const JsonValue& list) {
  std::vector<Row> rows;
  for (const JsonValue& r : list.items)
    rows.emplace_back(r["id"].text, r["page"].text, r["section"].text, r["state"].text,
                      r["title"].text, r["ticked"].boolean, r["enabled"].boolean);
  return rows;
}

TEST(Tavikc, ScanJsonIsVersionedAndHoldsTheRowsTheWindowShows) {
  const SystemFacts facts = DetectSystemFacts();
  const TavikcRun json = RunTavikc("scan --json");
  ASSERT_EQ(json.exitCode, 0u) << json.err;
  JsonValue document;
  ASSERT_TRUE(ParseJson(json.out, document)) << json.out.substr(0, 400);

  // The window's own scans of the same system, and the controls it made of them.
  RecordingHost host;
  const std::vector<PageScan> shown = WindowScans(host, facts);

  EXPECT_EQ(document["schema"].number, 1);
  EXPECT_EQ(document["edition"].text, facts.editionName);
  EXPECT_EQ(document["is64BitWindows"].boolean, facts.is64BitWindows);
  EXPECT_EQ(JsonRows(document["rows"]), ShownRows(shown));
  EXPECT_FALSE(ItemRows(shown[0]).empty());
  for (const PageScan& page : shown) {
    EXPECT_FALSE(page.rows.empty()) << PageWord(page.page);  // at least an information line
    // Each row's title is what its tick box or name field shows in the window.
    for (const ResultRow& row : page.rows)
      EXPECT_EQ(host.GetCaption(row.controls.caption), row.title) << row.id;
  }
  std::set<std::string> words;
  for (const JsonValue& r : document["rows"].items) words.insert(r["state"].text);
  EXPECT_TRUE(words.count("needs-optimising") + words.count("optimised") > 0);
  EXPECT_EQ(words.count("information"), 1u);
  for (const std::string& word : words)
    EXPECT_TRUE(word == "needs-optimising" || word == "optimised" ||
                word == "other-makers-service" || word == "startup-entry" ||
                word == "information")
        << word;
}

TEST(Tavikc, ScanTextHasOneLinePerItemUnderItsPageAndSection) {
  const SystemFacts facts = DetectSystemFacts();
  RecordingHost host;
  const std::vector<PageScan> shown = WindowScans(host, facts);
  const TavikcRun text = RunTavikc("scan");
  ASSERT_EQ(text.exitCode, 0u) << text.err;
  std::size_t lines = 0;
  for (const char c : text.out) lines += c == '\n';
  std::size_t expected = 0;
  std::size_t at = 0;  // each line comes after the one before it
  for (const PageScan& page : shown) {
    const std::size_t heading = text.out.find("== " + std::string(PageHeading(page.page)) + "\n", at);
    ASSERT_NE(heading, std::string::npos) << PageWord(page.page);
    at = heading;
    expected += 1;
    std::string section;
    for (const ResultRow& row : page.rows) {
      if (row.section != section) {
        section = row.section;
        const std::size_t found = text.out.find("-- " + SectionHeading(section) + "\n", at);
        ASSERT_NE(found, std::string::npos) << section;
        at = found;
        bool hasItems = false;
        for (const ResultRow* item : ItemRows(page)) hasItems |= item->section == section;
        expected += hasItems ? 1 : 2;  // an empty section says so on one line
      }
      if (row.state == ItemState::Information) continue;
      const std::string line = row.id + "  " + StateChinese(row.state) + " / " +
                               StateEnglish(row.state) + "  " + row.title + "\n";
      const std::size_t found = text.out.find(line, at);
      ASSERT_NE(found, std::string::npos) << line;
      at = found;
      expected += 1;
    }
  }
  EXPECT_EQ(lines, expected) << text.out;
}

// Every handler and every other maker's service carries its verified signer
// (null when its signature did not verify): here a handler whose module is
// tavikc.exe itself, which nobody signed.
TEST(Tavikc, ScanJsonGivesEachHandlerAndServiceItsVerifiedSigner) {
  RegistrySandbox box;
  const std::string classId = "{7A1B0001-0000-4000-8000-00000000C001}";
  const std::string handlerKey = std::string(kContextMenuHandlerParents[0]) + "\\TavikcSigner";
  box.CreateKey(kClassIdRoot + classId);
  box.Text(kClassIdRoot + classId + "\\InprocServer32", "", Narrow(tavikc_runner::ProgramPath()));
  box.CreateKey(handlerKey);
  box.Text(handlerKey, "", classId);

  const TavikcRun json = RunTavikc("scan --json");
  ASSERT_EQ(json.exitCode, 0u) << json.err;
  JsonValue document;
  ASSERT_TRUE(ParseJson(json.out, document)) << json.out.substr(0, 400);
  const JsonValue& signers = document["signers"];
  ASSERT_TRUE(signers["handlers"].IsArray());
  ASSERT_TRUE(signers["services"].IsArray());
  const JsonValue* ours = nullptr;
  for (const JsonValue& handler : signers["handlers"].items) {
    EXPECT_TRUE(handler["signer"].IsString() || handler["signer"].type == JsonValue::Type::Null);
    if (handler["key"].text == handlerKey) ours = &handler;
  }
  ASSERT_NE(ours, nullptr) << json.out.substr(json.out.find("\"signers\""), 600);
  EXPECT_EQ((*ours)["maker"].text, "Tavik project");
  EXPECT_TRUE((*ours)["listed"].boolean);
  EXPECT_EQ((*ours)["signer"].type, JsonValue::Type::Null);
  // null is written out, not left out.
  const std::size_t at = json.out.find("\"key\":" + JsonQuoted(handlerKey));
  ASSERT_NE(at, std::string::npos);
  const std::string nullSigner = "\"signer\":null";
  EXPECT_EQ(json.out.compare(json.out.find('}', at) - nullSigner.size(), nullSigner.size(), nullSigner), 0)
      << json.out.substr(at, 300);
  const std::vector<AppService> services = EnumAppServices();
  ASSERT_EQ(signers["services"].items.size(), services.size());
  for (std::size_t i = 0; i < services.size(); ++i) {
    const JsonValue& service = signers["services"].items[i];
    EXPECT_EQ(service["key"].text, services[i].key);
    EXPECT_EQ(service["program"].text, services[i].exePath);
    EXPECT_TRUE(service["signer"].IsString() || service["signer"].type == JsonValue::Type::Null);
  }
}

// The signers' files are checked two at a time: each file once, however many
// services or handlers name it, and each keeps its own file's signer.
TEST(SignerReport, EachFileIsCheckedOnceAndKeepsItsOwnSigner) {
  std::vector<AppService> services;
  for (int i = 1; i <= 7; ++i)
    services.push_back({"Svc" + std::to_string(i), "", "C:\\Makers\\m" + std::to_string(i % 5) + ".exe"});
  std::mutex lock;
  std::map<std::string, int> checks;
  const SignatureCheck check = [&](const std::string& path) {
    {
      std::lock_guard<std::mutex> hold(lock);
      ++checks[path];
    }
    FileSignature signature;
    signature.outcome = FileSignature::Outcome::Verified;
    signature.signer = "signer of " + path;
    return signature;
  };
  JsonValue document;
  ASSERT_TRUE(ParseJson(SignersJson(check, services), document));
  ASSERT_EQ(document["services"].items.size(), services.size());
  for (std::size_t i = 0; i < services.size(); ++i) {
    SCOPED_TRACE(services[i].key);
    EXPECT_EQ(document["services"].items[i]["signer"].text, "signer of " + services[i].exePath);
  }
  for (const JsonValue& handler : document["handlers"].items)
    EXPECT_EQ(handler["signer"].text, "signer of " + handler["module"].text);
  for (const auto& [path, count] : checks) EXPECT_EQ(count, 1) << path;
  EXPECT_EQ(checks.count("C:\\Makers\\m0.exe"), 1u);
  EXPECT_EQ(checks.count("C:\\Makers\\m4.exe"), 1u);
}

// A user Run value whose name holds a surrogate without its partner hides
// none of the others from the scan, and the JSON stays UTF-8 (U+FFFD).
TEST(Tavikc, ScanListsEveryRunEntryBesideAnOddName) {
  const std::wstring odd = L"Acc\xD800Odd";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                            0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t command[] = L"C:\\tools\\odd.exe";
  RegSetValueExW(key, odd.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command), sizeof command);
  RegCloseKey(key);
  ASSERT_TRUE(RegWriteString(kUserRunKey, "AccNormal", "C:\\tools\\normal.exe"));

  const TavikcRun json = RunTavikc("scan --json");
  const TavikcRun text = RunTavikc("scan");
  RegRemoveValue(kUserRunKey, "AccNormal");
  RegRemoveValue(kUserRunKey, NarrowExact(odd));
  ASSERT_EQ(json.exitCode, 0u) << json.err;
  JsonValue document;
  ASSERT_TRUE(ParseJson(json.out, document));
  for (const std::string& out : {json.out, text.out}) {
    EXPECT_TRUE(Contains(out, "AccNormal"));
    EXPECT_TRUE(Contains(out, "Acc\xEF\xBF\xBDOdd"));
    EXPECT_FALSE(Contains(out, NarrowExact(odd)));
  }
}

// ---- --dry-run ------------------------------------------------------------------

TEST(Tavikc, DryRunPrintsThePreviewAndChangesNothing) {
  const SystemFacts facts = DetectSystemFacts();
  const std::vector<const TweakItem*> items = ApplicableItems(facts);
  ASSERT_FALSE(items.empty());
  const auto before = Snapshot(facts);

  const TavikcRun optimise = RunTavikc("optimise --dry-run" + Names(items));
  EXPECT_EQ(optimise.exitCode, 0u) << optimise.err;
  for (const TweakItem* item : items) {
    const std::string preview = PreviewTextPlain(PreviewActionList(item->optimise, facts));
    EXPECT_TRUE(Contains(optimise.out, item->tickBoxName + " (" + ItemTitle(item->tickBoxName) +
                                           "):\n" + preview))
        << item->tickBoxName;
  }
  const TavikcRun restore = RunTavikc("restore --dry-run");
  EXPECT_EQ(restore.exitCode, 0u) << restore.err;
  EXPECT_TRUE(Contains(restore.out, " -> ")) << restore.out;
  const TavikcRun plan = RunTavikc("plan defaults --dry-run");
  EXPECT_EQ(plan.exitCode, 0u) << plan.err;
  EXPECT_FALSE(plan.out.empty());

  EXPECT_EQ(Snapshot(facts), before);
}

// ---- the preview against what the lists do -------------------------------------

// The registry as the previews say it ends up: the last step on a value wins;
// a removed key takes its values with it.
struct ExpectedValue {
  std::string key, value, data;  // data "" = absent
};
struct Expected {
  std::map<std::string, ExpectedValue> values;  // by key\value
  std::map<std::string, bool> keysAbsent;
};

void Apply(const std::vector<PreviewStep>& steps, Expected& expected) {
  for (const PreviewStep& s : steps) {
    if (s.kind == PreviewStep::Kind::SetValue || s.kind == PreviewStep::Kind::RemoveValue) {
      expected.values[s.key + "\\" + s.value] = {s.key, s.value, s.written};
      if (s.kind == PreviewStep::Kind::SetValue) expected.keysAbsent.erase(s.key);
    } else if (s.kind == PreviewStep::Kind::RemoveKey) {
      for (auto it = expected.values.begin(); it != expected.values.end();) {
        const bool below = it->first.compare(0, s.key.size() + 1, s.key + "\\") == 0;
        it = below ? expected.values.erase(it) : std::next(it);
      }
      expected.keysAbsent[s.key] = true;
    }
  }
}

void ExpectRegistryAsPreviewed(const Expected& expected, const std::string& what) {
  for (const auto& entry : expected.values) {
    const ExpectedValue& v = entry.second;
    EXPECT_EQ(DescribeRegistryValue(v.key, v.value), v.data) << what << ": " << entry.first;
  }
  for (const auto& key : expected.keysAbsent)
    EXPECT_TRUE(RegKeyAbsent(key.first)) << what << ": key " << key.first;
}

TEST(Tavikc, EveryItemsPreviewIsWhatItsOptimiseAndRevertDo) {
  const SystemFacts facts = DetectSystemFacts();
  const std::vector<const TweakItem*> items = ApplicableItems(facts);
  ASSERT_FALSE(items.empty());
  RegistrySandbox box;
  for (const TweakItem* item : items) {
    KeepTargets(item->optimise, box);
    KeepTargets(item->revert, box);
  }

  Expected optimised;
  for (const TweakItem* item : items) Apply(PreviewActionList(item->optimise, facts), optimised);
  const TavikcRun optimise = RunTavikc("optimise" + Names(items));
  EXPECT_EQ(optimise.exitCode, 0u) << optimise.err;
  EXPECT_EQ(optimise.err, "");
  ExpectRegistryAsPreviewed(optimised, "optimise");
  for (const TweakItem* item : items)
    EXPECT_EQ(EvaluateTweakItem(*item, facts), TweakState::Optimised) << item->tickBoxName;

  // Reverted in the opposite order, previewed on the optimised system.
  std::vector<const TweakItem*> reversed(items.rbegin(), items.rend());
  Expected reverted;
  for (const TweakItem* item : reversed) Apply(PreviewActionList(item->revert, facts), reverted);
  const TavikcRun revert = RunTavikc("revert" + Names(reversed));
  ExpectRegistryAsPreviewed(reverted, "revert");
  // A test prefix lacks some of what a revert puts back from files (start-menu
  // shortcuts it never had, programs Wine does not ship): such an item fails,
  // and it is named with its step and cause. Nothing else may fail.
  EXPECT_EQ(revert.exitCode, revert.err.empty() ? 0u : 1u) << revert.err;
  std::size_t lineStart = 0;
  for (std::size_t end; (end = revert.err.find('\n', lineStart)) != std::string::npos;
       lineStart = end + 1) {
    const std::string line = revert.err.substr(lineStart, end - lineStart);
    const TweakItem* item = FindTweakItem(OwnCatalogue(facts), line.substr(0, line.find(' ')));
    ASSERT_NE(item, nullptr) << line;
    EXPECT_TRUE(Contains(line, "): failed / 失败: step ")) << line;
    const bool needsFiles =
        std::any_of(item->revert.begin(), item->revert.end(), [](const Action& a) {
          return a.kind == ActionKind::CopyBackShortcut || a.kind == ActionKind::StartProgram;
        });
    EXPECT_TRUE(needsFiles) << line;
  }
}

// ---- the previews of a start-up removal and of a service write -----------------

TEST(Preview, StartupRemovalNamesTheRunValueItTakes) {
  const std::string name = "TavikPreviewProbe";
  ASSERT_TRUE(RegWriteString(kUserRunKey, name, "C:\\probe\\probe.exe"));
  const std::vector<PreviewStep> steps = PreviewStartupEntryRemoval(name);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].kind, PreviewStep::Kind::RemoveValue);
  EXPECT_EQ(PreviewTextChinese(steps), "删除 " + std::string(kUserRunKey) + "\\" + name +
                                           "：REG_SZ \"C:\\probe\\probe.exe\" → 删除\n");
  EXPECT_TRUE(RemoveStartupEntry(name));
  EXPECT_TRUE(PreviewStartupEntryRemoval(name).empty());
}

TEST(Preview, ServiceWriteShowsStartNowAndNew) {
  const std::string root = "HKEY_LOCAL_MACHINE\\SOFTWARE\\TavikPreviewServices\\";
  ASSERT_TRUE(RegWriteDword(root + "Probe", "Start", 3));
  EXPECT_EQ(PreviewTextPlain({PreviewServiceStart(root, "Probe", 4)}),
            "set " + root + "Probe\\Start: REG_DWORD 3 -> REG_DWORD 4\n");
  EXPECT_EQ(PreviewTextChinese({PreviewServiceStart(root, "Absent", 2)}),
            "写入 " + root + "Absent\\Start：不存在 → REG_DWORD 2\n");
  EXPECT_TRUE(RegRemoveKey(root.substr(0, root.size() - 1)));
}

}  // namespace
