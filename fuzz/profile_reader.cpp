// The profile reader under any text, for both families: a profile it takes,
// saved again, reads back as itself and saves as the same file; a refusal
// names a line inside the text and leaves no profile behind.
#include <string>

#include "core/profile.h"
#include "fuzz_support.h"

namespace {

const ProfileKnownIds kKnown{{"c13", "c18", "c25", "c70"}, {"Spooler", "WSearch", "Themes"}};

bool Same(const Profile& a, const Profile& b) {
  if (a.family != b.family || a.savedOn != b.savedOn || a.registry != b.registry ||
      a.services != b.services || a.servicePlan != b.servicePlan ||
      a.removeStartup.size() != b.removeStartup.size())
    return false;
  for (std::size_t i = 0; i < a.removeStartup.size(); ++i)
    if (a.removeStartup[i].name != b.removeStartup[i].name ||
        a.removeStartup[i].source != b.removeStartup[i].source)
      return false;
  return true;
}

void Check(const std::string& text, EditionFamily family) {
  Profile profile;
  profile.savedOn = "left from before";
  std::string problem;
  if (!ParseProfile(text, family, kKnown, profile, problem)) {
    const long line = ProblemLine(problem);
    Holds(line >= 1 && line <= LineCount(text), "a refusal names a line inside the text");
    Holds(Same(profile, Profile()), "a refused profile leaves none behind");
    return;
  }
  Holds(problem.empty(), "a profile read has no problem");
  Holds(profile.family == family, "a profile read is of the running family");
  const std::string saved = WriteProfile(profile);
  Profile back;
  Holds(ParseProfile(saved, family, kKnown, back, problem), "a profile saved reads again");
  Holds(Same(back, profile), "a profile saved reads back as itself");
  Holds(WriteProfile(back) == saved, "a profile read back saves as the same file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = InputText(data, size);
  Check(text, EditionFamily::Vista);
  Check(text, EditionFamily::Xp);
  return 0;
}
