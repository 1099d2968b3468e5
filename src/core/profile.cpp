#include "core/profile.h"

#include "core/console_arguments.h"
#include "core/document_text.h"
#include "core/json_text.h"
#include "core/json_value.h"
#include "core/registry_path.h"
#include "core/service_plans.h"
#include "core/startup_source_names.h"
#include "core/utf.h"

namespace {

constexpr char kOptimisedWord[] = "optimised";
constexpr char kNotOptimisedWord[] = "not-optimised";

// Collects the first problem found; every check after it is a no-op.
class ProfileReader {
 public:
  ProfileReader(EditionFamily running, const ProfileKnownIds& known)
      : running_(running), known_(known) {}

  bool Read(const JsonValue& document, Profile& profile) {
    if (!document.IsObject()) return Refuse(document, "(document)", "must be a JSON object {...}");
    for (const auto& member : document.members) {
      const std::string& field = member.first;
      if (field != "schema" && field != "family" && field != "savedOn" && field != "registry" &&
          field != "services" && field != "servicePlan" && field != "removeStartup")
        return Refuse(member.second, field,
                      "unknown field (known: schema, family, savedOn, registry, services, "
                      "servicePlan, removeStartup)");
    }
    return Schema(document) && Family(document, profile) && SavedOn(document, profile) &&
           Registry(Member(document, "registry"), profile) &&
           Services(Member(document, "services"), profile) &&
           Plan(Member(document, "servicePlan"), profile) &&
           Startup(Member(document, "removeStartup"), profile);
  }

  const std::string& Problem() const { return problem_; }

 private:
  // Null for a field the document leaves out (a written null is a wrong type).
  static const JsonValue* Member(const JsonValue& object, const std::string& field) {
    const auto it = object.members.find(field);
    return it == object.members.end() ? nullptr : &it->second;
  }

  bool Refuse(const JsonValue& at, const std::string& field, const std::string& what) {
    problem_ = "line " + std::to_string(at.line) + ": " + field + ": " + what;
    return false;
  }
  // A field left out has no line of its own; its object's is given.
  bool Missing(const JsonValue& document, const std::string& field) {
    return Refuse(document, field, "is required");
  }

  bool Schema(const JsonValue& document) {
    if (Member(document, "schema") == nullptr) return Missing(document, "schema");
    const JsonValue& schema = document["schema"];
    if (!schema.IsInteger()) return Refuse(schema, "schema", "must be the number 1");
    if (schema.number != kProfileSchema)
      return Refuse(
          schema, "schema",
          "version " + std::to_string(schema.number) + " is not known (this program reads 1)");
    return true;
  }

  bool Family(const JsonValue& document, Profile& profile) {
    if (Member(document, "family") == nullptr) return Missing(document, "family");
    const JsonValue& family = document["family"];
    if (!family.IsString() || (family.text != "xp" && family.text != "vista"))
      return Refuse(family, "family", "must be \"xp\" or \"vista\"");
    profile.family = family.text == "xp" ? EditionFamily::Xp : EditionFamily::Vista;
    if (profile.family != running_)
      return Refuse(family, "family",
                    "the profile was saved on the " + family.text +
                        " family of Windows; this machine is of the " +
                        ProfileFamilyWord(running_) + " family");
    return true;
  }

  bool SavedOn(const JsonValue& document, Profile& profile) {
    if (Member(document, "savedOn") == nullptr) return true;
    const JsonValue& savedOn = document["savedOn"];
    if (!savedOn.IsString()) return Refuse(savedOn, "savedOn", "must be a string");
    profile.savedOn = savedOn.text;
    return true;
  }

  // An object of ids from known, each value read by take (false: refused).
  // Registry item ids are spelt exactly; service key names, as the registry
  // compares them, without regard to letter case, so one service cannot be
  // given twice in two spellings.
  template <typename Take>
  bool IdObject(const JsonValue* present, const std::string& name, const char* shape,
                const std::set<std::string>& known, bool anyCase, const char* unknown,
                Take take) {
    if (present == nullptr) return true;
    if (!present->IsObject())
      return Refuse(*present, name, std::string("must be an object ") + shape);
    std::set<std::string> seen;
    for (const auto& member : present->members) {
      const std::string field = name + "." + member.first;
      if (!Knows(known, member.first, anyCase)) return Refuse(member.second, field, unknown);
      if (anyCase && !seen.insert(AsciiUpper(member.first)).second)
        return Refuse(member.second, field,
                      "given twice (service key names are the same in any letter case)");
      if (!take(member.first, member.second)) return Refuse(member.second, field, wrong_);
    }
    return true;
  }
  static bool Knows(const std::set<std::string>& known, const std::string& id, bool anyCase) {
    if (!anyCase) return known.count(id) != 0;
    for (const std::string& each : known)
      if (RegNamesEqual(each, id)) return true;
    return false;
  }
  // What a number that is not a whole number in range is called in a refusal.
  static std::string NotOne(const JsonValue& value) {
    return value.IsNumber() && !value.IsInteger() ? "; " + value.text + " is not one" : "";
  }

  bool Registry(const JsonValue* present, Profile& profile) {
    return IdObject(present, "registry", "of item ids {\"c13\": \"optimised\"}",
                    known_.registryItems, false, "unknown item id for this family",
                    [&](const std::string& id, const JsonValue& state) {
                      if (!state.IsString() ||
                          (state.text != kOptimisedWord && state.text != kNotOptimisedWord)) {
                        wrong_ = "must be \"optimised\" or \"not-optimised\"";
                        return false;
                      }
                      profile.registry.emplace_back(id, state.text == kOptimisedWord);
                      return true;
                    });
  }

  bool Services(const JsonValue* present, Profile& profile) {
    return IdObject(present, "services", "of service keys {\"Spooler\": 4}", known_.services,
                    true, "not a catalogue service of this family, nor one its service plans set",
                    [&](const std::string& key, const JsonValue& start) {
                      if (!start.IsInteger() || start.number < 2 || start.number > 4) {
                        wrong_ =
                            "must be the Start value 2 (automatic), 3 (manual) or 4 (disabled)" +
                            NotOne(start);
                        return false;
                      }
                      profile.services.emplace_back(key, static_cast<std::uint32_t>(start.number));
                      return true;
                    });
  }

  bool Plan(const JsonValue* present, Profile& profile) {
    if (present == nullptr) return true;
    const JsonValue& plan = *present;
    if (!plan.IsString() || !IsConsolePlanKey(plan.text))
      return Refuse(plan, "servicePlan",
                    "must be one of " + ServicePlanKeys(", ", "\""));
    profile.servicePlan = plan.text;
    return true;
  }

  bool Startup(const JsonValue* present, Profile& profile) {
    if (present == nullptr) return true;
    const JsonValue& entries = *present;
    if (!entries.IsArray())
      return Refuse(entries, "removeStartup",
                    "must be an array of {\"name\": ..., \"source\": ...}");
    for (std::size_t i = 0; i < entries.items.size(); ++i) {
      const JsonValue& entry = entries.items[i];
      const std::string field = "removeStartup[" + std::to_string(i) + "]";
      if (!entry.IsObject())
        return Refuse(entry, field, "must be an object {\"name\": ..., \"source\": ...}");
      for (const auto& member : entry.members)
        if (member.first != "name" && member.first != "source")
          return Refuse(member.second, field + "." + member.first,
                        "unknown field (known: name, source)");
      StartupRemoval removal;
      for (const char* part : {"name", "source"}) {
        if (Member(entry, part) == nullptr) return Refuse(entry, field + "." + part, "is required");
        const JsonValue& value = entry[part];
        if (!value.IsString() || value.text.empty())
          return Refuse(value, field + "." + part, "must be a string that is not empty");
        (std::string(part) == "name" ? removal.name : removal.source) = value.text;
      }
      // A path has a backslash; a word without one must be a source's name.
      if (removal.source.find('\\') == std::string::npos &&
          FindStartupSourceName(removal.source) == nullptr)
        return Refuse(entry["source"], field + ".source",
                      "must be a source name (" + StartupSourceWords() +
                          ") or the full path tavikc scan --json gives");
      profile.removeStartup.push_back(removal);
    }
    return true;
  }

  EditionFamily running_;
  const ProfileKnownIds& known_;
  std::string problem_;
  std::string wrong_;  // what a value read by IdObject's take got wrong
};

template <typename Entry, typename Text>
std::string Block(const std::string& name, const std::vector<Entry>& entries, char open, char close,
                  Text text) {
  std::string out = ",\n  \"" + name + "\": " + open;
  for (std::size_t i = 0; i < entries.size(); ++i)
    out += (i == 0 ? "\n    " : ",\n    ") + text(entries[i]);
  return out + (entries.empty() ? "" : "\n  ") + close;
}

}  // namespace

const char* ProfileFamilyWord(EditionFamily family) {
  switch (family) {
    case EditionFamily::Xp:
      return "xp";
    case EditionFamily::Vista:
      return "vista";
    case EditionFamily::Unsupported:
      return "";
  }
  return "";
}

bool ParseProfile(const std::string& text, EditionFamily runningFamily,
                  const ProfileKnownIds& known, Profile& profile, std::string& problem) {
  profile = Profile();
  std::string utf8;
  if (!DecodeDocumentText(text, utf8, problem)) return false;
  JsonValue document;
  JsonProblem json;
  if (!ParseJson(utf8, document, json)) {
    problem = "line " + std::to_string(json.line) + ": " + json.field + ": " + json.what;
    // Text in an ANSI code page reads as UTF-8 gone wrong: say what it is.
    if (!IsWellFormedUtf8(utf8))
      problem += " (the file is not UTF-8; it looks like " + NotUtf8LooksLike(utf8) +
                 "; save it as UTF-8 or as UTF-16 with a byte-order mark)";
    return false;
  }
  Profile read;
  ProfileReader reader(runningFamily, known);
  if (!reader.Read(document, read)) {
    problem = reader.Problem();
    return false;
  }
  profile = std::move(read);
  problem.clear();
  return true;
}

std::string WriteProfile(const Profile& profile) {
  std::string out = "{\n  \"schema\": " + std::to_string(kProfileSchema) +
                    ",\n  \"family\": " + JsonQuoted(ProfileFamilyWord(profile.family));
  if (!profile.savedOn.empty()) out += ",\n  \"savedOn\": " + JsonQuoted(profile.savedOn);
  out +=
      Block("registry", profile.registry, '{', '}', [](const std::pair<std::string, bool>& item) {
        return JsonQuoted(item.first) + ": " +
               JsonQuoted(item.second ? kOptimisedWord : kNotOptimisedWord);
      });
  out += Block("services", profile.services, '{', '}',
               [](const std::pair<std::string, std::uint32_t>& service) {
                 return JsonQuoted(service.first) + ": " + std::to_string(service.second);
               });
  if (!profile.servicePlan.empty())
    out += ",\n  \"servicePlan\": " + JsonQuoted(profile.servicePlan);
  if (!profile.removeStartup.empty())
    out += Block("removeStartup", profile.removeStartup, '[', ']', [](const StartupRemoval& entry) {
      return "{\"name\": " + JsonQuoted(entry.name) + ", \"source\": " + JsonQuoted(entry.source) +
             "}";
    });
  return out + "\n}\n";
}
