#include "core/registry_key_name.h"

#include <cctype>
#include <vector>

#include "core/registry_path.h"

namespace {

using Names = std::vector<std::string>;

Names Joined(Names head, const Names& tail, std::size_t from = 0) {
  for (std::size_t i = from; i < tail.size(); ++i) head.push_back(tail[i]);
  return head;
}

bool Is(const Names& names, std::size_t at, const char* name) {
  return at < names.size() && RegNamesEqual(names[at], name);
}

bool DigitsAfter(const std::string& name, std::size_t prefix, std::size_t digits) {
  if (name.size() != prefix + digits) return false;
  for (std::size_t i = prefix; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// One name of the expected path against the system's, at position at.
bool NameMatches(const Names& expected, const Names& actual, std::size_t at) {
  const std::string& want = expected[at];
  const std::string& got = actual[at];
  if (RegNamesEqual(want, got)) return true;
  if (RegNamesEqual(want, "CurrentControlSet"))
    return RegNamesEqual(got.substr(0, 10), "ControlSet") && DigitsAfter(got, 10, 3);
  if (RegNamesEqual(want, "Current") && at > 0 && RegNamesEqual(expected[at - 1], "Hardware Profiles"))
    return DigitsAfter(got, 0, 4);
  return false;
}

bool SameKey(const Names& expected, const Names& actual) {
  if (expected.size() != actual.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (!NameMatches(expected, actual, i)) return false;
  return true;
}

// The forms the system may report for names ("REGISTRY", "USER", ...):
// the user's classes and the 32-bit classes, which Windows keeps as links.
void AddLinkedForms(const Names& names, std::vector<Names>& forms) {
  forms.push_back(names);
  // REGISTRY\USER\<sid>\Software\Classes\X  ->  REGISTRY\USER\<sid>_Classes\X
  if (Is(names, 1, "USER") && names.size() >= 5 && Is(names, 3, "Software") && Is(names, 4, "Classes"))
    forms.push_back(Joined({names[0], names[1], names[2] + "_Classes"}, names, 5));
  if (Is(names, 1, "USER") && Is(names, 2, "S-1-5-18"))
    forms.push_back(Joined({names[0], names[1], ".DEFAULT"}, names, 3));
  // ...\SOFTWARE\Wow6432Node\Classes\X  ->  ...\SOFTWARE\Classes\Wow6432Node\X
  const std::size_t count = forms.size();
  for (std::size_t f = 0; f < count; ++f) {
    const Names form = forms[f];
    for (std::size_t i = 0; i + 1 < form.size(); ++i) {
      if (!Is(form, i, "Wow6432Node") || !Is(form, i + 1, "Classes")) continue;
      Names swapped = form;
      swapped[i] = form[i + 1];
      swapped[i + 1] = form[i];
      forms.push_back(swapped);
    }
  }
}

}  // namespace

bool RegKernelNameIsPath(const std::string& kernelName, const std::string& path,
                         const std::string& ownSid) {
  RootHandleValue root = 0;
  std::string sub;
  if (!RegSplitPath(path, root, sub)) return false;
  const Names rest = RegPathNames(sub);
  const Names machine = {"REGISTRY", "MACHINE"};
  const Names users = {"REGISTRY", "USER"};
  std::vector<Names> bases;
  switch (root) {
    case 0x80000000u:  // HKEY_CLASSES_ROOT: the user's classes or the machine's
      bases.push_back(Joined({"REGISTRY", "MACHINE", "SOFTWARE", "Classes"}, rest));
      if (!ownSid.empty()) bases.push_back(Joined({"REGISTRY", "USER", ownSid + "_Classes"}, rest));
      break;
    case 0x80000001u:  // HKEY_CURRENT_USER
      if (ownSid.empty()) return false;
      bases.push_back(Joined({"REGISTRY", "USER", ownSid}, rest));
      break;
    case 0x80000002u: bases.push_back(Joined(machine, rest)); break;
    case 0x80000003u: bases.push_back(Joined(users, rest)); break;
    case 0x80000005u:  // HKEY_CURRENT_CONFIG
      bases.push_back(Joined({"REGISTRY", "MACHINE", "SYSTEM", "CurrentControlSet", "Hardware Profiles",
                              "Current"},
                             rest));
      break;
    default: return false;  // performance data and the like: no keys to change
  }
  std::vector<Names> forms;
  for (const Names& base : bases) AddLinkedForms(base, forms);
  const Names actual = RegPathNames(kernelName);
  for (const Names& form : forms)
    if (SameKey(form, actual)) return true;
  return false;
}
