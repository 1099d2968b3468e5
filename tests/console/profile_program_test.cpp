// Profiles through the real tavikc.exe, as a management tool runs it: save,
// check, apply (once and again), drift by other means, undo of an apply, and
// malformed profiles refused with nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/action_preview.h"
#include "catalogue/registry_one_click.h"
#include "console/console_commands.h"
#include "console/console_test_support.h"
#include "profiles/profile_engine.h"
#include "console/tavikc_runner.h"
#include "console/in_process_run.h"
#include "core/json_value.h"
#include "core/profile.h"
#include "journal/journal_store.h"
#include "core/registry_path.h"
#include "services/app_services.h"
#include "services/plan_tables.h"
#include "services/service_catalogue.h"
#include "startup/startup_entries.h"
#include "sysaccess/edition.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/per_user_places.h"
#include "sysaccess/registry.h"
#include "sysaccess/resources.h"
#include "sysaccess/system.h"
#include "sysaccess/win_text.h"

namespace {

// GetTempPathW ends its path with a backslash; the process id keeps files of runs going at once
// apart.
std::string TempFile(const std::string& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return Narrow(temp) + "tavik_profile_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

// A fatal assertion here only leaves this helper, so the calling test carries on after a failed
// write.
void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFileReplacing(path, text.data(), static_cast<std::uint32_t>(text.size())))
      << path;
}

// Failures are recorded without stopping, and a default Profile comes back; ids are checked
// against those the machine's family knows.
Profile ReadProfileFile(const std::string& path, const SystemFacts& facts) {
  std::string text;
  Profile profile;
  std::string problem;
  EXPECT_EQ(ReadWholeFile(path, text), FileFound::Found) << path;
  const EditionFamily family = FamilyOfEdition(facts.editionName);
  EXPECT_TRUE(ParseProfile(text, family, KnownProfileIds(family), profile, problem)) << problem;
  return profile;
}

// The ids of one list ("changed", "skipped", "failed") of apply --json.
std::vector<std::string> Ids(const std::string& json, const std::string& list) {
  // Sorted so that the result can be compared with an expected list whatever order the output
  // used.
  JsonValue document;
  EXPECT_TRUE(ParseJson(json, document)) << json;
  std::vector<std::string> ids;
  for (const JsonValue& entry : document[list].items) ids.push_back(entry["id"].text);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Registry items with only DWORD writes in their optimise list that are not
// optimised yet: their lists are plain, so the test can see every place.
std::vector<const TweakItem*> PlainItems(const SystemFacts& facts, std::size_t count) {
  // Only items not yet optimised are taken, so applying an optimised state must change them. Fewer
  // than count come back if the catalogue holds fewer, which the caller asserts against.
  std::vector<const TweakItem*> chosen;
  for (const TweakItem& item : OwnCatalogue(facts).items) {
    const bool dwordsOnly =
        std::all_of(item.optimise.begin(), item.optimise.end(),
                    [](const Action& a) { return a.kind == ActionKind::WriteDword; });
    if (dwordsOnly && EvaluateTweakItem(item, facts) == TweakState::NotOptimised)
      chosen.push_back(&item);
    if (chosen.size() == count) break;
  }
  return chosen;
}

// Every value the chosen items' lists and the service write, as it reads now.
struct Snapshot {
  // Pairs of key path and value name. Read formats each as "path\name = description" in this
  // order, so two reads compare element by element.
  std::vector<std::pair<std::string, std::string>> places;
  std::vector<std::string> Read() const {
    std::vector<std::string> values;
    for (const auto& place : places)
      values.push_back(place.first + "\\" + place.second + " = " +
                       DescribeRegistryValue(place.first, place.second));
    return values;
  }
};

class ProfileProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    facts_ = DetectSystemFacts();
    // Two items, so that a profile changes more than one registry item at once.
    items_ = PlainItems(facts_, 2);
    ASSERT_EQ(items_.size(), 2u);
    // A catalogue service with a known start type: manual, in a key the
    // sandbox takes away again if the prefix did not have it.
    service_ =
        CatalogueServiceKeys(*ServiceCatalogueFor(FamilyOfEdition(facts_.editionName))).front();
    // Kept before it is written, so the sandbox holds the state from before the test.
    box_.KeepKey(ServiceKeyPath(service_));
    box_.Dword(ServiceKeyPath(service_), kStartValue, 3);
    for (const TweakItem* item : items_) {
      KeepTargets(item->optimise, box_);
      KeepTargets(item->revert, box_);
      // Both lists' places are watched, so a revert that writes somewhere the optimise list does
      // not is caught too.
      for (const ActionList* list : {&item->optimise, &item->revert})
        for (const Action& a : *list) snapshot_.places.emplace_back(a.path, a.valueName);
    }
    // The service's Start joins the watched places, so the snapshot also shows the write to 4 and
    // its undo.
    snapshot_.places.emplace_back(ServiceKeyPath(service_), kStartValue);
    basePath_ = TempFile("base.json");
    targetPath_ = TempFile("target.json");
  }
  void TearDown() override {
    DeleteFileW(Wide(basePath_).c_str());
    DeleteFileW(Wide(targetPath_).c_str());
  }

  // The saved state with the chosen items optimised and the service disabled.
  std::string TargetText() {
    // Starts from the file saved by profile save, so only the chosen items and the service differ
    // from the machine; the service goes from 3 to 4.
    Profile target = ReadProfileFile(basePath_, facts_);
    for (auto& item : target.registry)
      for (const TweakItem* chosen : items_)
        if (item.first == chosen->tickBoxName) item.second = true;
    for (auto& service : target.services)
      if (service.first == service_) service.second = 4;
    return WriteProfile(target);
  }
  // The service key plus both tick-box names, sorted as Ids returns them: three ids in all.
  std::vector<std::string> ChosenIds() const {
    std::vector<std::string> ids{service_};
    for (const TweakItem* item : items_) ids.push_back(item->tickBoxName);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  SystemFacts facts_;
  std::vector<const TweakItem*> items_;
  std::string service_;
  RegistrySandbox box_;
  Snapshot snapshot_;
  std::string basePath_, targetPath_;
};

TEST_F(ProfileProgram, SavedStateChecksCleanAndApplyChangesOnlyWhatDiffersUntilUndone) {
  // profile save writes the machine's present state, so checking it must find no drift.
  const TavikcRun saved = RunTavikc("profile save \"" + basePath_ + "\"");
  ASSERT_EQ(saved.exitCode, 0u) << saved.err;
  const Profile base = ReadProfileFile(basePath_, facts_);
  EXPECT_EQ(base.family, FamilyOfEdition(facts_.editionName));
  // SetUp put the service at 3, so the saved file must hold it exactly once at that value.
  EXPECT_TRUE(
      std::count(base.services.begin(), base.services.end(), std::make_pair(service_, 3u)) == 1)
      << service_;
  const TavikcRun clean = RunTavikc("check \"" + basePath_ + "\"");
  EXPECT_EQ(clean.exitCode, 0u) << clean.out << clean.err;

  WriteText(targetPath_, TargetText());
  // Taken after the target file is written, which touches no registry place, and compared after
  // each command that must change nothing.
  const std::vector<std::string> before = snapshot_.Read();
  const TavikcRun drifted = RunTavikc("check \"" + targetPath_ + "\"");
  // Exit code 3 means drift was found; each chosen item and the service must be named.
  EXPECT_EQ(drifted.exitCode, 3u) << drifted.err;
  for (const TweakItem* item : items_)
    EXPECT_TRUE(Contains(drifted.out, "drifted / 不符 " + ItemLabel(item->tickBoxName) +
                                          ": now not-optimised, profile optimised"))
        << drifted.out;
  EXPECT_TRUE(
      Contains(drifted.out, "drifted / 不符 " + service_ + ": now manual, profile disabled"))
      << drifted.out;
  EXPECT_EQ(snapshot_.Read(), before) << "check changes nothing";

  // A dry run lists as changed the same three ids that the real apply changes, but writes nothing.
  const TavikcRun preview = RunTavikc("apply --dry-run --json \"" + targetPath_ + "\"");
  EXPECT_EQ(preview.exitCode, 0u) << preview.err;
  EXPECT_EQ(Ids(preview.out, "changed"), ChosenIds()) << preview.out;
  EXPECT_EQ(snapshot_.Read(), before) << "--dry-run changes nothing";

  const TavikcRun applied = RunTavikc("apply --json \"" + targetPath_ + "\"");
  EXPECT_EQ(applied.exitCode, 0u) << applied.err;
  EXPECT_EQ(Ids(applied.out, "changed"), ChosenIds()) << applied.out;
  EXPECT_TRUE(Ids(applied.out, "failed").empty()) << applied.out;
  // The service key now holds 4, the value TargetText gave it.
  EXPECT_EQ(RegReadDword(ServiceKeyPath(service_), kStartValue), 4u);
  const TavikcRun matches = RunTavikc("check --json \"" + targetPath_ + "\"");
  EXPECT_EQ(matches.exitCode, 0u) << matches.out;
  EXPECT_TRUE(Contains(matches.out, "\"compliant\":true")) << matches.out;

  // The machine already matches, so a repeated apply finds nothing to change, and the plain-text
  // run prints no changed line either.
  const TavikcRun again = RunTavikc("apply --json \"" + targetPath_ + "\"");
  EXPECT_EQ(again.exitCode, 0u) << again.err;
  EXPECT_TRUE(Ids(again.out, "changed").empty())
      << "the second apply changes nothing: " << again.out;
  const TavikcRun quiet = RunTavikc("apply \"" + targetPath_ + "\"");
  EXPECT_EQ(quiet.exitCode, 0u);
  EXPECT_FALSE(Contains(quiet.out, "changed / 已更改")) << quiet.out;

  // --only-optimised keeps the optimised items and leaves the others out.
  const TavikcRun onlyOptimised = RunTavikc("profile save --only-optimised \"" + basePath_ + "\"");
  // Overwrites the base file with only the items now optimised, the two chosen ones among them;
  // the target file is not touched.
  ASSERT_EQ(onlyOptimised.exitCode, 0u) << onlyOptimised.err;
  const Profile optimised = ReadProfileFile(basePath_, facts_);
  for (const auto& item : optimised.registry) EXPECT_TRUE(item.second) << item.first;
  for (const TweakItem* chosen : items_)
    EXPECT_EQ(std::count(optimised.registry.begin(), optimised.registry.end(),
                         std::make_pair(chosen->tickBoxName, true)),
              1)
        << chosen->tickBoxName;

  // The empty second and third applies filed no record: one undo takes the
  // first apply back, every place as it was.
  const TavikcRun undone = RunTavikc("undo");
  // Undo reports which command it takes back, and every watched place returns to its reading
  // before the first apply.
  EXPECT_EQ(undone.exitCode, 0u) << undone.out << undone.err;
  EXPECT_TRUE(Contains(undone.out, "tavikc: apply ")) << undone.out;
  EXPECT_EQ(snapshot_.Read(), before);
}

TEST_F(ProfileProgram, DriftByOtherMeansIsNamedAndTheNextApplyChangesOnlyThat) {
  // The chosen items and the service are put to the target state first, so only the later outside
  // write differs.
  ASSERT_EQ(RunTavikc("profile save \"" + basePath_ + "\"").exitCode, 0u);
  WriteText(targetPath_, TargetText());
  ASSERT_EQ(RunTavikc("apply \"" + targetPath_ + "\"").exitCode, 0u);

  // 2 is shown as automatic, against the profile's 4, disabled.
  RegWriteDword(ServiceKeyPath(service_), kStartValue, 2);  // by other means
  const TavikcRun drifted = RunTavikc("check \"" + targetPath_ + "\"");
  EXPECT_EQ(drifted.exitCode, 3u) << drifted.err;
  // The whole output is a single line, so the chosen items still match and are not reported.
  EXPECT_EQ(drifted.out, "drifted / 不符 " + service_ + ": now automatic, profile disabled\n");
  const TavikcRun driftedJson = RunTavikc("check --json \"" + targetPath_ + "\"");
  EXPECT_EQ(driftedJson.exitCode, 3u);
  EXPECT_EQ(Ids(driftedJson.out, "drifted"), std::vector<std::string>{service_}) << driftedJson.out;

  const TavikcRun applied = RunTavikc("apply \"" + targetPath_ + "\"");
  EXPECT_EQ(applied.exitCode, 0u) << applied.err;
  // Only the drifted service is written back; the items already matching stay out of the output.
  EXPECT_EQ(applied.out, "changed / 已更改 " + service_ + ": automatic -> disabled\n");
  EXPECT_EQ(RunTavikc("check \"" + targetPath_ + "\"").exitCode, 0u);
}

// Start-up entries go by exact name and source; a service plan's values are
// wanted too, while a service the profile names itself keeps its own value.
TEST_F(ProfileProgram, StartupEntriesAndAServicePlanAreComparedAndApplied) {
  const std::string entry = "TavikProfileTestEntry";
  // Creates the Run value that the profile will ask to remove.
  box_.Text(kUserRunKey, entry, "C:\\tavik-profile-test.exe");
  // A service of the plan that the catalogue does not name, at another start.
  ServiceStartList plan;
  // jia must exist as a plan of this family, or the test stops.
  ASSERT_TRUE(ServicePlanList(ServicePlanFamilyOf(facts_.editionName), "jia", plan));
  const std::vector<std::string> catalogueKeys =
      CatalogueServiceKeys(*ServiceCatalogueFor(FamilyOfEdition(facts_.editionName)));
  // Looks for a service the plan sets that is not among the catalogue's keys, so that only the
  // plan can bring it into the profile.
  const auto planOnly = std::find_if(plan.begin(), plan.end(), [&](const auto& service) {
    return std::none_of(catalogueKeys.begin(), catalogueKeys.end(),
                        [&](const std::string& key) { return RegNamesEqual(key, service.first); });
  });
  ASSERT_NE(planOnly, plan.end());
  const std::string planKey = planOnly->first;
  const std::uint32_t planStart = planOnly->second;
  box_.KeepKey(ServiceKeyPath(planKey));
  // Any start other than the plan's: a plan wanting 2 finds 3; a plan wanting 4 finds 2. Either
  // way the plan's row drifts.
  box_.Dword(ServiceKeyPath(planKey), kStartValue, planStart == 2 ? 3 : 2);

  Profile profile;
  profile.family = FamilyOfEdition(facts_.editionName);
  profile.services = {{service_, 3}};  // as it is: whatever the plan says, no drift
  profile.servicePlan = "jia";
  // Same name, two sources: only the Run key holds the entry, so one drift is expected, not two.
  profile.removeStartup = {{entry, kUserRunKey}, {entry, "C:\\Elsewhere"}};
  WriteText(targetPath_, WriteProfile(profile));

  const TavikcRun drifted = RunTavikc("check --json \"" + targetPath_ + "\"");
  EXPECT_EQ(drifted.exitCode, 3u) << drifted.err;
  const std::vector<std::string> ids = Ids(drifted.out, "drifted");
  EXPECT_EQ(std::count(ids.begin(), ids.end(), entry), 1) << drifted.out;  // one source matches
  EXPECT_EQ(std::count(ids.begin(), ids.end(), planKey), 1) << drifted.out;
  // service_ is named by the profile at 3, its present value, so the plan's value for it is not
  // wanted and it does not drift.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), service_), 0) << drifted.out;

  const TavikcRun applied = RunTavikc("apply --json \"" + targetPath_ + "\"");
  EXPECT_EQ(applied.exitCode, 0u) << applied.err;
  // apply changes exactly what check called drifted: the entry and the plan-only service.
  EXPECT_EQ(Ids(applied.out, "changed"), ids) << applied.out;
  EXPECT_FALSE(StartupEntryPresent(entry));
  EXPECT_EQ(RegReadDword(ServiceKeyPath(planKey), kStartValue), planStart);
  // The profile's own value for service_ wins over the plan's.
  EXPECT_EQ(RegReadDword(ServiceKeyPath(service_), kStartValue), 3u);
  EXPECT_EQ(RunTavikc("check \"" + targetPath_ + "\"").exitCode, 0u);
  // The plan also set the prefix's own services: one undo puts them back.
  const TavikcRun undone = RunTavikc("undo");
  EXPECT_EQ(undone.exitCode, 0u) << undone.out << undone.err;
  EXPECT_TRUE(StartupEntryPresent(entry));
}

// The Start of every service the edition's plans set, as it reads now
// ("absent" for one that is not installed).
std::vector<std::string> PlanServiceStates(const SystemFacts& facts) {
  // A family with no plan table gives an empty list; each row reads "key=Start" or "key=absent".
  std::vector<std::string> states;
  const ServicePlanTable* table = ServicePlanTableOf(ServicePlanFamilyOf(facts.editionName));
  for (std::size_t row = 0; table != nullptr && row < table->rowCount; ++row) {
    const std::string key = table->rows[row].serviceKey;
    states.push_back(key + "=" + (RegKeyExists(ServiceKeyPath(key))
                                      ? std::to_string(RegReadDword(ServiceKeyPath(key), kStartValue))
                                      : std::string("absent")));
  }
  return states;
}

// A machine tuned by a service plan, saved (whole or only what is optimised),
// checks as matching; a machine of the family at its defaults takes the
// saved file to the same Start values, and then checks as matching too.
TEST_F(ProfileProgram, AServicePlanSurvivesSaveApplyElsewhereAndCheck) {
  const ServicePlanTable* table = ServicePlanTableOf(ServicePlanFamilyOf(facts_.editionName));
  ASSERT_NE(table, nullptr) << facts_.editionName;
  // Every service a plan or the app's service list could touch is kept, since plans write many
  // Start values.
  for (std::size_t row = 0; row < table->rowCount; ++row)
    box_.KeepKey(ServiceKeyPath(table->rows[row].serviceKey));
  for (const AppService& service : EnumAppServices()) box_.KeepKey(ServiceKeyPath(service.key));
  // Each plan is saved in one of the two ways, so both save flavours carry the plan's Start
  // values.
  const struct {
    const char* plan;
    const char* save;
  } cases[] = {
      {"jixian", "profile save --only-optimised"},
      {"jia", "profile save"},
      {"qiye", "profile save --only-optimised"},
  };
  for (const auto& c : cases) {
    // --no-restore-point keeps each run to the plan's own writes.
    ASSERT_EQ(RunTavikc(std::string("plan --no-restore-point ") + c.plan).exitCode, 0u) << c.plan;
    const std::vector<std::string> tuned = PlanServiceStates(facts_);
    const TavikcRun saved = RunTavikc(std::string(c.save) + " \"" + basePath_ + "\"");
    ASSERT_EQ(saved.exitCode, 0u) << saved.err;
    const TavikcRun same = RunTavikc("check \"" + basePath_ + "\"");
    EXPECT_EQ(same.exitCode, 0u) << c.plan << ": " << same.out << same.err;

    // Resets to defaults; the next check asserts this moved at least one Start, so the following
    // apply has something to do.
    ASSERT_EQ(RunTavikc("plan --no-restore-point defaults").exitCode, 0u);
    ASSERT_NE(PlanServiceStates(facts_), tuned) << c.plan << " differs from the defaults";
    const TavikcRun applied = RunTavikc("apply --no-restore-point \"" + basePath_ + "\"");
    EXPECT_EQ(applied.exitCode, 0u) << applied.out << applied.err;
    // The saved file alone takes the defaults back to the tuned Start values.
    EXPECT_EQ(PlanServiceStates(facts_), tuned) << c.plan << " from " << c.save;
    EXPECT_EQ(RunTavikc("check \"" + basePath_ + "\"").exitCode, 0u) << c.plan;
  }
}

// An entry is found at its source however the source is spelt: a portable
// name, regedit's spelling of the path, reg.exe's abbreviation; one that
// matches nothing listed is named as skipped, not found, and is no drift.
TEST_F(ProfileProgram, StartupSourcesByNameOrAnySpellingAndAnEntryFoundNowhereIsSkipped) {
  const std::string entry = "TavikProfileSourceEntry";
  // The first four name the user's Run key in other spellings; the last three name other places,
  // where the entry is not.
  const struct {
    std::string source;
    bool found;
  } cases[] = {
      {"hkcu-run", true},
      {"HKCU-RUN", true},
      {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
      {"HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\", true},
      {"hklm-run", false},
      {"hklm-run-32", false},
      {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", false},
  };
  for (const auto& c : cases) {
    // Written again on each pass, since a found case removes it when applied.
    box_.Text(kUserRunKey, entry, "C:\\tavik-profile-test.exe");
    Profile profile;
    profile.family = FamilyOfEdition(facts_.editionName);
    // The name is in lower case while the Run value has mixed case, yet the found cases report it:
    // names are matched without regard to case.
    profile.removeStartup = {{"tavikprofilesourceentry", c.source}};
    WriteText(targetPath_, WriteProfile(profile));
    const TavikcRun checked = RunTavikc("check \"" + targetPath_ + "\"");
    const TavikcRun json = RunTavikc("check --json \"" + targetPath_ + "\"");
    if (c.found) {
      EXPECT_EQ(checked.exitCode, 3u) << c.source << checked.err;
      EXPECT_EQ(Ids(json.out, "drifted"), std::vector<std::string>{"tavikprofilesourceentry"})
          << json.out;
    } else {
      // A source that holds no such entry is neither drift nor failure, so check exits 0.
      EXPECT_EQ(checked.exitCode, 0u) << c.source << checked.err;
      // check: nothing on standard output; the skipped entry is on the
      // summary line beside it.
      EXPECT_EQ(checked.out, "") << c.source;
      EXPECT_TRUE(Contains(checked.err, "skipped / 跳过 1: tavikprofilesourceentry [" + c.source +
                                            "] (not found / 未找到)"))
          << checked.err;
      EXPECT_EQ(Ids(json.out, "skipped"), std::vector<std::string>{"tavikprofilesourceentry"})
          << json.out;
      EXPECT_TRUE(Contains(json.out, "\"reason\":\"not found / 未找到\"")) << json.out;
    }
    const TavikcRun applied = RunTavikc("apply --no-restore-point \"" + targetPath_ + "\"");
    EXPECT_EQ(applied.exitCode, 0u) << applied.out << applied.err;
    // Apply removes the entry only in found cases and says "not found" only in the others.
    EXPECT_EQ(StartupEntryPresent(entry), !c.found) << c.source;
    EXPECT_EQ(Contains(applied.out, "not found / 未找到"), !c.found) << applied.out;
  }
}

// The stem carries 0 or 1 for localSystem, so the two kinds of run write their streams to separate
// files.
TavikcRun RunAs(const std::vector<std::string>& arguments, bool localSystem) {
  return RunInProcess(arguments, localSystem, TempFile("as_" + std::to_string(localSystem)));
}

// Every registry item's scope comes from what its lists write: per-user
// exactly when they touch HKEY_CURRENT_USER. scan --json and show say it.
TEST_F(ProfileProgram, EachRegistryItemsScopeIsShownByScanAndShow) {
  const TavikcRun scan = RunTavikc("scan --json");
  ASSERT_EQ(scan.exitCode, 0u) << scan.err;
  JsonValue document;
  ASSERT_TRUE(ParseJson(scan.out, document));
  std::size_t rows = 0, perUser = 0;
  for (const JsonValue& row : document["rows"].items) {
    // Every row, registry or not, has one of the two scopes.
    EXPECT_TRUE(row["scope"].text == "machine" || row["scope"].text == "user") << row["id"].text;
    if (row["page"].text != "registry" || row["state"].text == "information") continue;
    const TweakItem* item = FindTweakItem(OwnCatalogue(facts_), row["id"].text);
    ASSERT_NE(item, nullptr) << row["id"].text;
    bool writesUser = false;
    for (const ActionList* list : {&item->optimise, &item->revert})
      for (const Action& a : *list)
        writesUser |= a.path.rfind("HKEY_CURRENT_USER\\", 0) == 0;
    EXPECT_EQ(row["scope"].text, writesUser ? "user" : "machine") << row["id"].text;
    ++rows;
    perUser += writesUser;
  }
  // The catalogue holds both kinds, so the comparison above was tested both ways.
  EXPECT_GT(perUser, 0u);
  EXPECT_LT(perUser, rows);
  // show prints the same scope word that ScopeOfItem gives.
  const TavikcRun show = RunTavikc("show " + items_[0]->tickBoxName);
  EXPECT_TRUE(Contains(show.out, std::string("scope / 范围: ") +
                                     ScopeWord(ScopeOfItem(*items_[0]))))
      << show.out;
}

// As SYSTEM, a profile's per-user items are left out of check and apply,
// said once on standard error, listed apart in the JSON, and never counted
// as matching; the machine's items are checked and applied as ever. A
// profile saved --machine-only holds no per-user item.
TEST_F(ProfileProgram, AsSystemPerUserItemsAreLeftOutAndSaidOnce) {
  std::vector<const TweakItem*> user, machine;
  for (const TweakItem& item : OwnCatalogue(facts_).items) {
    if (EvaluateTweakItem(item, facts_) != TweakState::NotOptimised) continue;
    const bool dwordsOnly = std::all_of(item.optimise.begin(), item.optimise.end(),
                                        [](const Action& a) { return a.kind == ActionKind::WriteDword; });
    if (!dwordsOnly) continue;
    auto& into = ScopeOfItem(item) == ItemScope::User ? user : machine;
    // Two of each scope are kept, one wanted optimised and one wanted not optimised.
    if (into.size() < 2) into.push_back(&item);
  }
  ASSERT_EQ(user.size(), 2u);
  ASSERT_EQ(machine.size(), 2u);
  for (const TweakItem* item : {user[0], user[1], machine[0], machine[1]}) {
    KeepTargets(item->optimise, box_);
    KeepTargets(item->revert, box_);
  }
  Profile profile;
  profile.family = FamilyOfEdition(facts_.editionName);
  // All four are not optimised now, so machine[1] already matches and only machine[0] drifts among
  // the machine items; the user items would drift but are left out.
  profile.registry = {{user[0]->tickBoxName, true}, {user[1]->tickBoxName, false},
                      {machine[0]->tickBoxName, true}, {machine[1]->tickBoxName, false}};
  WriteText(targetPath_, WriteProfile(profile));
  const std::vector<std::string> leftOut = {user[0]->tickBoxName, user[1]->tickBoxName};
  const auto sorted = [](std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };

  // Runs in order against one file: drift found, a dry run, the real apply, then a check that
  // finds the machine matching.
  const struct {
    std::vector<std::string> arguments;
    DWORD exitCode;
    const char* list;  // the JSON list machine[0] is in
  } cases[] = {
      {{"check", "--json", targetPath_}, 3, "drifted"},
      {{"apply", "--dry-run", "--json", targetPath_}, 0, "changed"},
      {{"apply", "--no-restore-point", "--json", targetPath_}, 0, "changed"},
      {{"check", "--json", targetPath_}, 0, "drifted"},
  };
  for (const auto& c : cases) {
    const TavikcRun run = RunAs(c.arguments, true);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[0] << run.out << run.err;
    EXPECT_EQ(sorted(Ids(run.out, "perUserLeftOut")), sorted(leftOut)) << run.out;
    // Items left out are listed apart, not as skipped.
    EXPECT_EQ(Ids(run.out, "skipped"), std::vector<std::string>{}) << run.out;
    const std::vector<std::string> listed = Ids(run.out, c.list);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), user[0]->tickBoxName), 0) << run.out;
    const std::string said = "running as SYSTEM: 2 per-user items left out";
    const std::size_t once = run.err.find(said);
    EXPECT_NE(once, std::string::npos) << run.err;
    // No further "per-user" after the note proves it was said only once.
    EXPECT_EQ(run.err.find("per-user", once + said.size()), std::string::npos) << run.err;
  }
  // The apply as SYSTEM wrote the machine item but not the per-user one.
  EXPECT_EQ(EvaluateTweakItem(*machine[0], facts_), TweakState::Optimised);
  EXPECT_EQ(EvaluateTweakItem(*user[0], facts_), TweakState::NotOptimised) << "SYSTEM's own is left alone";
  // The user's own session applies what SYSTEM left out.
  const TavikcRun own = RunAs({"check", targetPath_}, false);
  EXPECT_EQ(own.exitCode, 3u) << own.out;
  EXPECT_TRUE(Contains(own.out, ItemLabel(user[0]->tickBoxName))) << own.out;
  EXPECT_FALSE(Contains(own.err, "per-user")) << own.err;

  // A machine-only save must hold registry items, each with machine scope.
  ASSERT_EQ(RunTavikc("profile save --machine-only \"" + basePath_ + "\"").exitCode, 0u);
  const Profile saved = ReadProfileFile(basePath_, facts_);
  ASSERT_FALSE(saved.registry.empty());
  for (const auto& item : saved.registry)
    EXPECT_EQ(ScopeOfItem(*FindTweakItem(OwnCatalogue(facts_), item.first)), ItemScope::Machine)
        << item.first;
  // A whole save still holds user[0], so the machine-only save is what left it out.
  ASSERT_EQ(RunTavikc("profile save \"" + basePath_ + "\"").exitCode, 0u);
  const Profile whole = ReadProfileFile(basePath_, facts_);
  EXPECT_TRUE(std::any_of(whole.registry.begin(), whole.registry.end(), [&](const auto& item) {
    return item.first == user[0]->tickBoxName;
  }));
}

// A start-up file with a second name is not removed through a profile
// either, and the console names it and says why; the drift stays reported.
TEST_F(ProfileProgram, AStartupFileWithASecondNameIsRefusedAndTheConsoleSaysWhy) {
  const std::string folder = OwnProfileFolder() + "\\tavik_profile_startup";
  const std::string target = TempFile("hive.dat");
  // A .lnk name inside the folder given to the profile as the entry's source.
  const std::string linked = folder + "\\TavikLinked.lnk";
  ASSERT_TRUE(CreateFolder(folder));
  WriteText(target, "only administrators may read this");
  // A hard link gives the one file a second name, under the temporary folder.
  ASSERT_TRUE(CreateHardLinkW(Wide(linked).c_str(), Wide(target).c_str(), nullptr));
  // Points the user's start-up folder value at the test folder.
  box_.Text(kUserStartupFolder.key, kUserStartupFolder.value, folder);
  Profile profile;
  profile.family = FamilyOfEdition(facts_.editionName);
  profile.removeStartup = {{"TavikLinked.lnk", folder}};
  WriteText(targetPath_, WriteProfile(profile));

  const TavikcRun applied = RunTavikc("apply \"" + targetPath_ + "\"");
  // Exit 1 for a failed removal; the error line names the path with a full-width colon and gives
  // the reason.
  EXPECT_EQ(applied.exitCode, 1u) << applied.out << applied.err;
  EXPECT_NE(applied.err.find("failed / 失败 TavikLinked.lnk"), std::string::npos) << applied.err;
  EXPECT_NE(applied.err.find(linked + "："), std::string::npos) << applied.err;
  EXPECT_NE(applied.err.find("the file has more than one name (a hard link); not removed"), std::string::npos)
      << applied.err;
  // Neither name was removed.
  EXPECT_TRUE(FileExists(linked));
  EXPECT_TRUE(FileExists(target));
  // The refused removal leaves the entry there, so check still reports drift.
  EXPECT_EQ(RunTavikc("check \"" + targetPath_ + "\"").exitCode, 3u);
  DeleteFileW(Wide(linked).c_str());
  DeleteFileW(Wide(target).c_str());
  RemoveDirectoryW(Wide(folder).c_str());
}

TEST_F(ProfileProgram, MalformedProfilesAreRefusedWithTheirLineAndNothingChanges) {
  ASSERT_EQ(RunTavikc("profile save \"" + basePath_ + "\"").exitCode, 0u);
  // Every profile below would change the chosen items if it were read.
  const std::string target = TargetText();
  const std::string own = ProfileFamilyWord(FamilyOfEdition(facts_.editionName));
  const std::string other = own == "xp" ? "vista" : "xp";
  // Replaces the first match only; if from is absent the text comes back unchanged and the
  // expectation fails.
  const auto replaced = [&target](const std::string& from, const std::string& to) {
    std::string text = target;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // "line N: " of the first line holding part.
  const auto lineOf = [](const std::string& text, const std::string& part) {
    const std::size_t at = std::min(text.find(part), text.size());
    return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n')) + ": ";
  };
  // A valid document missing its last two characters, "}\n".
  const std::string truncated = target.substr(0, target.size() - 2);  // without "}\n"
  const struct {
    std::string text, message;
  } cases[] = {
      {replaced("  \"family\"", "  \"colour\": 1,\n  \"family\""), "line 3: colour: unknown field"},
      {replaced("\"registry\": {\n", "\"registry\": {\n    \"c9999\": \"optimised\",\n"),
       "line 6: registry.c9999: unknown item id for this family"},
      {replaced("\"" + service_ + "\": 4", "\"" + service_ + "\": \"disabled\""),
       lineOf(target, "\"" + service_ + "\": 4") + "services." + service_ +
           ": must be the Start value"},
      {replaced("\"family\": \"" + own + "\"", "\"family\": \"" + other + "\""),
       "line 3: family: the profile was saved on the " + other + " family"},
      {replaced("\"schema\": 1", "\"schema\": 2"), "line 2: schema: version 2 is not known"},
      {truncated, "line " +
                      std::to_string(1 + std::count(truncated.begin(), truncated.end(), '\n')) +
                      ": (document): not valid JSON"},  // the reading ends on the last line
  };
  // The journal file is read before and after, since a refused profile must not open a record.
  const std::string journal = JournalStore::OnThisMachine().JournalFile();
  std::string journalBefore;
  ReadWholeFile(journal, journalBefore);
  const std::vector<std::string> before = snapshot_.Read();
  for (const auto& c : cases) {
    WriteText(targetPath_, c.text);
    // Apply and check both refuse the file with exit 1, naming the path and the line, and change
    // nothing.
    for (const char* verb : {"apply", "check"}) {
      const TavikcRun run = RunTavikc(std::string(verb) + " \"" + targetPath_ + "\"");
      EXPECT_EQ(run.exitCode, 1u) << verb << " " << c.message;
      EXPECT_TRUE(Contains(run.err, targetPath_ + ": " + c.message)) << run.err;
      EXPECT_TRUE(Contains(run.err, "nothing was changed")) << run.err;
    }
    EXPECT_EQ(snapshot_.Read(), before) << c.message;
  }
  std::string journalAfter;
  ReadWholeFile(journal, journalAfter);
  EXPECT_EQ(journalAfter, journalBefore) << "a refused profile opens no journal record";

  // Notepad's byte order mark is read past; a missing file and a missing
  // argument are told apart.
  WriteText(targetPath_, "\xEF\xBB\xBF" + target);
  EXPECT_EQ(RunTavikc("check \"" + targetPath_ + "\"").exitCode, 3u);
  // A file that does not exist is an error reading input, exit 1, unlike the usage errors below.
  const TavikcRun missing = RunTavikc("check \"" + TempFile("absent.json") + "\"");
  EXPECT_EQ(missing.exitCode, 1u);
  EXPECT_TRUE(Contains(missing.err, "no such file")) << missing.err;
  // No file, or two files, is a usage error: exit 2.
  EXPECT_EQ(RunTavikc("check").exitCode, 2u);
  EXPECT_EQ(RunTavikc("apply a.json b.json").exitCode, 2u);
}

}  // namespace
