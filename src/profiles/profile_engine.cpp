/*
 * Compares a profile with the running machine, and builds a profile from the machine.
 * FamilyCatalogues picks the registry and service catalogues for the edition. CompareWithMachine
 * fills one ProfileComparison in a fixed order: registry items, then services, then start-up
 * entries. Each differing item becomes a ProfileStep whose lambda holds by value what it needs, so
 * the step can run after the comparison has returned. ProfileOfMachine reads the same catalogues
 * and the edition's plan table, and ReadProfileFile parses against the ids that KnownProfileIds
 * allows for the family.
 */
#include "profiles/profile_engine.h"

#include <map>

#include "catalogue/account_items.h"
#include "catalogue/action_engine.h"
#include "catalogue/action_preview.h"
#include "catalogue/registry_one_click.h"
#include "catalogue/tweak_catalogue.h"
#include "core/registry_path.h"
#include "core/saved_services.h"
#include "core/service_plans.h"
#include "services/plan_apply.h"
#include "services/plan_tables.h"
#include "services/service_catalogue.h"
#include "services/service_page.h"
#include "services/service_start.h"
#include "startup/startup_page.h"
#include "startup/startup_source_places.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/file_contents.h"
#include "sysaccess/registry.h"

namespace {

const char* RegistryWord(bool optimised) { return optimised ? "optimised" : "not-optimised"; }

// The registry items the profile names: this account's (account null), or
// only the per-user ones led into another account's keys.
void CompareRegistry(const Profile& profile, const TweakCatalogue& catalogue,
                     const SystemFacts& facts, bool leavePerUserOut, const UserAccount* account,
                     ProfileComparison& out) {
  // The range constructor keeps the first value when a profile names the same item twice; later
  // duplicates are ignored.
  const std::map<std::string, bool> wanted(profile.registry.begin(), profile.registry.end());
  // With no account, the name and the label prefix are both empty, so this account's steps show
  // the bare item label and an empty account.
  const std::string accountName = account != nullptr ? account->account : "";
  const std::string labelStart = account != nullptr ? AccountLabel(*account) + ": " : "";
  // Walking the catalogue rather than the profile puts differing registry steps in catalogue
  // order. Profile ids absent from the catalogue produce nothing here.
  for (const TweakItem& declared : catalogue.items) {
    const auto chosen = wanted.find(declared.tickBoxName);
    if (chosen == wanted.end()) continue;
    const bool perUser = ScopeOfItem(declared) == ItemScope::User;
    // In another account only per-user items count; machine-wide ones are passed over without a
    // skipped entry, since this account's comparison already covers them.
    if (account != nullptr && !perUser) continue;
    // leavePerUserOut only matters for this account's own keys; the account-led path never sets
    // it.
    if (account == nullptr && leavePerUserOut && perUser) {
      out.perUserLeftOut.push_back({ScanPage::Registry, declared.tickBoxName, kPerUserLeftOut, "", ""});
      continue;
    }
    // A copy, so ItemInAccount can point it into the account's keys while the catalogue entry
    // stays as declared.
    TweakItem item = declared;
    std::string whyNot;
    if (account != nullptr && !ItemInAccount(declared, accountName, item, whyNot)) {
      out.skipped.push_back({ScanPage::Registry, declared.tickBoxName, whyNot, "", accountName});
      continue;
    }
    const TweakState state = EvaluateTweakItem(item, facts);
    if (state == TweakState::NotApplicable) {
      out.skipped.push_back({ScanPage::Registry, item.tickBoxName,
                             "not applicable on this edition / 不适用于本系统", "", accountName});
      continue;
    }
    // Nothing to do when the state already matches the choice. For example, chosen true with
    // Optimised skips, and chosen false with any applicable state other than Optimised also skips.
    if ((state == TweakState::Optimised) == chosen->second) continue;
    // Copied so the step's lambda owns its own list: optimise when the profile wants it optimised,
    // else revert.
    const ActionList actions = chosen->second ? item.optimise : item.revert;
    const std::string id = item.tickBoxName;
    ProfileStep step{ScanPage::Registry, id, labelStart + ItemLabel(id),
                     RegistryWord(!chosen->second), RegistryWord(chosen->second),
                     [actions, id, facts](const Cancellation& cancel) -> std::string {
                       NoteRegistryItem(id);
                       const ListResult result = RunActionList(actions, facts, cancel);
                       // An empty string is the step's success; any other result is turned into
                       // words.
                       if (result == ListResult::Completed) return "";
                       return DescribeListFailure(actions, result, facts);
                     },
                     accountName};
    out.differing.push_back(std::move(step));
  }
}

// Linear search comparing names with RegNamesEqual; true at the first match.
bool Listed(const ServiceStartList& list, const std::string& key) {
  for (const auto& entry : list)
    if (RegNamesEqual(entry.first, key)) return true;
  return false;
}

// The services the profile names in catalogue order, then those it names
// beyond the catalogue (services its family's plans set) in its own order,
// then those of its plan that it does not name itself, in the plan's order.
ServiceStartList WantedServices(const Profile& profile, const ServiceCatalogue& catalogue,
                                const SystemFacts& facts, ProfileComparison& out) {
  ServiceStartList wanted;
  // The outer loop over catalogue keys fixes the order. The Listed check keeps only the first of
  // several profile entries for one service, with the profile's own spelling of the key.
  for (const std::string& key : CatalogueServiceKeys(catalogue))
    for (const auto& named : profile.services)
      if (RegNamesEqual(named.first, key) && !Listed(wanted, key)) wanted.push_back(named);
  for (const auto& named : profile.services)
    if (!Listed(wanted, named.first)) wanted.push_back(named);
  // Without a plan, the profile's own services are all that is wanted.
  if (profile.servicePlan.empty()) return wanted;
  const ServicePlanFamily family = ServicePlanFamilyOf(facts.editionName);
  ServiceStartList plan;
  const ServicePlan* declared = FindServicePlan(profile.servicePlan);
  // A plan that restores defaults takes the defaults list; any other name, known or not, is looked
  // up in the family's table by name.
  const bool hasPlan = declared != nullptr && declared->RestoresDefaults()
                           ? ServicePlanDefaultsList(family, plan)
                           : ServicePlanList(family, profile.servicePlan, plan);
  if (!hasPlan) {
    // The skipped id carries the plan's name, so the report shows which plan had no list for this
    // edition.
    out.skipped.push_back({ScanPage::Services, "servicePlan " + profile.servicePlan,
                           declared != nullptr ? NoPlanForEditionText(*declared, facts.editionName)
                                               : "no such plan for this edition / 本系统没有此方案",
                           "", ""});
    return wanted;
  }
  // Such a plan also disables each service that ThisMachinePlanTarget lists as another maker's, at
  // Start 4.
  if (declared != nullptr && declared->DisablesOtherMakersServices()) {
    const ServicePlanTarget target = ThisMachinePlanTarget();
    if (target.appServices)
      for (const std::string& service : target.appServices()) plan.emplace_back(service, 4);
  }
  // Plan entries only fill gaps, so a service the profile names keeps the profile's Start over the
  // plan's.
  for (const auto& entry : plan)
    if (!Listed(wanted, entry.first)) wanted.push_back(entry);
  return wanted;
}

void CompareServices(const Profile& profile, const ServiceCatalogue& catalogue,
                     const SystemFacts& facts, ProfileComparison& out) {
  // WantedServices may add a skipped plan entry to out before any service is compared.
  for (const auto& service : WantedServices(profile, catalogue, facts, out)) {
    const std::string key = service.first;
    const std::uint32_t start = service.second;
    // A service whose key is missing is reported as skipped, never as a step.
    if (!RegKeyExists(ServiceKeyPath(key))) {
      out.skipped.push_back({ScanPage::Services, key, "not installed / 未安装", "", ""});
      continue;
    }
    const std::uint32_t now = RegReadDword(ServiceKeyPath(key), kStartValue);
    // An equal Start value needs no step.
    if (now == start) continue;
    out.differing.push_back({ScanPage::Services, key, key, ServiceStartWord(now), ServiceStartWord(start),
                             [key, start](const Cancellation&) -> std::string {
                               NoteChangeItem(key);
                               // Refused breaks out of the switch and falls through to the refusal
                               // text below.
                               switch (SetServiceStart(key, start)) {
                                 case StartWrite::Written:
                                   return "";
                                 case StartWrite::NotInstalled:
                                   return "not installed / 未安装";
                                 case StartWrite::Refused:
                                   break;
                               }
                               return "the registry refused the write of Start";
                             },
                             ""});
  }
}

// Each entry the profile removes, found by its name and where it is, both as
// Windows compares them (letter case ignored); one that matches nothing
// listed is named as skipped, so a misspelt entry never passes for removed.
void CompareStartup(const Profile& profile, EditionFamily family, bool leavePerUserOut,
                    ProfileComparison& out) {
  // Returning early avoids a start-up scan when the profile removes nothing.
  if (profile.removeStartup.empty()) return;
  StartupPage page;
  NoScanProgress quiet;
  // One scan serves every removal; rows are matched against it without rescanning.
  const PageScan scan = page.Scan(family, quiet);
  for (const StartupRemoval& removal : profile.removeStartup) {
    // Under SYSTEM, entries from per-user sources go to perUserLeftOut instead of being matched.
    if (leavePerUserOut && StartupSourceScope(removal.source) == ItemScope::User) {
      out.perUserLeftOut.push_back(
          {ScanPage::Startup, removal.name, kPerUserLeftOut, removal.source, ""});
      continue;
    }
    const std::string label = removal.name + " (" + removal.source + ")";
    const ResultRow* found = nullptr;
    // The first row with both the name and the source wins.
    for (const ResultRow* row : ItemRows(scan)) {
      if (RegNamesEqual(row->id, removal.name) && StartupRowIsAt(*row, removal.source)) {
        found = row;
        break;
      }
    }
    if (found == nullptr) {
      out.skipped.push_back({ScanPage::Startup, removal.name, kStartupEntryNotFound, removal.source, ""});
      continue;
    }
    // Copied out of the scan so the lambda owns the row once scan is gone.
    const ResultRow entry = *found;
    out.differing.push_back({ScanPage::Startup, removal.name, label, "present", "removed",
                             [entry](const Cancellation&) -> std::string {
                               NoteChangeItem(entry.id);
                               return RemoveStartupRowAtSource(entry);
                             },
                             ""});
  }
}

// The plan tables of the editions of a family: a profile of the family may
// name any service they set.
std::vector<ServicePlanFamily> PlanFamiliesOf(EditionFamily family) {
  // Unsupported yields an empty list, so KnownProfileIds adds no plan services for it.
  switch (family) {
    case EditionFamily::Xp:
      return {ServicePlanFamily::Xp, ServicePlanFamily::Server2003};
    case EditionFamily::Vista:
      return {ServicePlanFamily::Windows7, ServicePlanFamily::Windows8,
              ServicePlanFamily::Server2008};
    case EditionFamily::Unsupported:
      break;
  }
  return {};
}

// A service's Start here; false when it is not installed.
bool InstalledServiceStart(const std::string& key, std::uint32_t& start) {
  // Its signature matches the callback that ServicesToSave uses to read each service's Start.
  if (!RegKeyExists(ServiceKeyPath(key))) return false;
  start = RegReadDword(ServiceKeyPath(key), kStartValue);
  return true;
}

// What the edition's plan table says about this machine: the one plan it is
// exactly at, and the services off their defaults (core/saved_services.h).
SavedServices PlanServicesOfMachine(const SystemFacts& facts) {
  const ServicePlanFamily family = ServicePlanFamilyOf(facts.editionName);
  const ServicePlanTable* table = ServicePlanTableOf(family);
  ServiceStartList defaults;
  // With no table or no defaults list, an empty SavedServices is returned: no plan and no extra
  // services.
  if (table == nullptr || !ServicePlanDefaultsList(family, defaults)) return SavedServices();
  std::vector<PlanStarts> plans;
  for (const char* key : table->planKeys) {
    PlanStarts plan;
    plan.key = key;
    const ServicePlan* declared = FindServicePlan(key);
    plan.disablesOtherMakers = declared != nullptr && declared->DisablesOtherMakersServices();
    // Plans that have no list for this family are left out of what ServicesToSave weighs.
    if (ServicePlanList(family, key, plan.starts)) plans.push_back(plan);
  }
  const ServicePlanTarget target = ThisMachinePlanTarget();
  // True only when the machine reports at least one other maker's service.
  const bool otherMakersAutomatic = target.appServices && !target.appServices().empty();
  return ServicesToSave(plans, defaults, InstalledServiceStart, otherMakersAutomatic);
}

// The running family's registry and service catalogues.
struct FamilyCatalogues {
  // Members initialise in declaration order; family is declared first, so tweaks and services see
  // it.
  explicit FamilyCatalogues(const SystemFacts& facts)
      : family(FamilyOfEdition(facts.editionName)),
        tweaks(TweakCatalogueFor(family)),
        services(ServiceCatalogueFor(family)) {}
  // False for an edition the pages do not serve.
  bool Served() const { return tweaks != nullptr && services != nullptr; }
  EditionFamily family;
  const TweakCatalogue* tweaks;
  const ServiceCatalogue* services;
};

// Sets the id's value, adding it at the end when the profile lacks it.
template <typename Value>
void Choose(std::vector<std::pair<std::string, Value>>& entries, const std::string& id,
            Value value) {
  // Only the first entry with the id is updated; if the id appears twice, the later entry keeps
  // its old value.
  for (auto& entry : entries) {
    if (entry.first != id) continue;
    entry.second = value;
    return;
  }
  entries.emplace_back(id, value);
}

}  // namespace

// Known services come from the family's catalogue and from every row of the plan tables of the
// family's editions, so a profile may name any service a plan sets.
ProfileKnownIds KnownProfileIds(EditionFamily family) {
  ProfileKnownIds known;
  if (const TweakCatalogue* catalogue = TweakCatalogueFor(family))
    for (const TweakItem& item : catalogue->items) known.registryItems.insert(item.tickBoxName);
  if (const ServiceCatalogue* catalogue = ServiceCatalogueFor(family))
    for (const std::string& key : CatalogueServiceKeys(*catalogue)) known.services.insert(key);
  for (const ServicePlanFamily planFamily : PlanFamiliesOf(family))
    if (const ServicePlanTable* table = ServicePlanTableOf(planFamily))
      for (std::size_t row = 0; row < table->rowCount; ++row)
        known.services.insert(table->rows[row].serviceKey);
  return known;
}

bool ReadProfileFile(const std::string& path, const SystemFacts& facts, Profile& profile,
                     std::string& problem) {
  std::string text;
  const FileFound found = ReadWholeFile(path, text);
  // A missing or unreadable file is reported before the edition is checked.
  if (found != FileFound::Found) {
    problem =
        found == FileFound::Absent ? "找不到文件 / no such file" : "无法读取 / cannot be read";
    return false;
  }
  const EditionFamily family = FamilyOfEdition(facts.editionName);
  if (family == EditionFamily::Unsupported) {
    problem =
        "this edition of Windows is not supported / 不支持此版本的 Windows: " + facts.editionName;
    return false;
  }
  return ParseProfile(text, family, KnownProfileIds(family), profile, problem);
}

bool ProfileOfMachine(const SystemFacts& facts, bool onlyOptimised, Profile& profile,
                      bool machineOnly) {
  const FamilyCatalogues catalogues(facts);
  if (!catalogues.Served()) return false;
  // Reset, so nothing from an earlier profile survives into this one.
  profile = Profile();
  profile.family = catalogues.family;
  profile.savedOn = facts.editionName;
  for (const TweakItem& item : catalogues.tweaks->items) {
    if (machineOnly && ScopeOfItem(item) == ItemScope::User) continue;
    const TweakState state = EvaluateTweakItem(item, facts);
    if (state == TweakState::NotApplicable) continue;
    // The registry entry records whether the item is optimised; with onlyOptimised, only optimised
    // items are kept.
    if (state == TweakState::Optimised || !onlyOptimised)
      profile.registry.emplace_back(item.tickBoxName, state == TweakState::Optimised);
  }
  // Only what is optimised: the services the service page lists as optimised.
  std::vector<std::string> optimisedServices;
  // The services page is scanned only for onlyOptimised, to learn which services it lists as
  // optimised.
  if (onlyOptimised) {
    ServicesPage page;
    NoScanProgress quiet;
    for (const ResultRow* row : ItemRows(page.Scan(facts, catalogues.family, quiet)))
      if (row->section == kSectionOptimised) optimisedServices.push_back(row->id);
  }
  for (const std::string& key : CatalogueServiceKeys(*catalogues.services)) {
    std::uint32_t start = 0;
    if (!InstalledServiceStart(key, start)) continue;
    // Only Start values 2, 3 and 4 (automatic, manual, disabled) are kept; 0 and 1 and anything
    // above 4 are left out.
    if (start < 2 || start > 4) continue;  // a profile chooses automatic, manual or disabled
    bool keep = !onlyOptimised;
    // keep stays true without onlyOptimised; otherwise it becomes true only when the service is in
    // the optimised list.
    for (const std::string& optimised : optimisedServices) keep |= optimised == key;
    if (keep) profile.services.emplace_back(key, start);
  }
  // What a service plan or a hand changed beyond the catalogue goes too, so
  // the profile brings another machine to the same service states.
  const SavedServices planServices = PlanServicesOfMachine(facts);
  profile.servicePlan = planServices.plan;
  for (const auto& service : planServices.services)
    if (!Listed(profile.services, service.first)) profile.services.push_back(service);
  return true;
}

bool CompareWithMachine(const Profile& profile, const SystemFacts& facts, ProfileComparison& out,
                        bool leavePerUserOut) {
  const FamilyCatalogues catalogues(facts);
  if (!catalogues.Served()) return false;
  const EditionFamily family = catalogues.family;
  const TweakCatalogue* tweaks = catalogues.tweaks;
  const ServiceCatalogue* services = catalogues.services;
  // This call order gives differing its documented order: registry, services, then start-up.
  CompareRegistry(profile, *tweaks, facts, leavePerUserOut, nullptr, out);
  CompareServices(profile, *services, facts, out);
  CompareStartup(profile, family, leavePerUserOut, out);
  return true;
}

void CompareInAccount(const Profile& profile, const SystemFacts& facts, const UserAccount& account,
                      ProfileComparison& out) {
  const FamilyCatalogues catalogues(facts);
  // An unserved edition leaves out untouched and reports nothing.
  if (catalogues.Served()) CompareRegistry(profile, *catalogues.tweaks, facts, false, &account, out);
}

void ChooseTicked(const std::vector<std::string>& tickedRegistryIds,
                  const std::vector<std::string>& tickedServiceKeys, Profile& profile) {
  // Ticked ids are set optimised or added; unticked entries keep the machine's reading.
  for (const std::string& id : tickedRegistryIds) Choose(profile.registry, id, true);
  const ServiceCatalogue* catalogue = ServiceCatalogueFor(profile.family);
  // Without a service catalogue the services stay as they are.
  if (catalogue == nullptr) return;
  for (const std::string& key : tickedServiceKeys) {
    for (const ServiceItem& item : catalogue->items) {
      if (item.key != key) continue;
      // Only keys that exist on this machine are chosen, each at the item's one-click Start;
      // missing keys are not added.
      for (const std::string& written : item.writtenKeys)
        if (RegKeyExists(ServiceKeyPath(written)))
          Choose(profile.services, written, item.oneClickStart);
    }
  }
}

std::string StateWordChinese(const std::string& word) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"optimised", "已优化"}, {"not-optimised", "未优化"}, {"automatic", "自动"},
      {"manual", "手动"},      {"disabled", "禁用"},        {"present", "存在"},
      {"removed", "删除"}};
  for (const auto& known : kWords)
    if (word == known.first) return known.second;
  // A word with no translation is returned unchanged.
  return word;
}
