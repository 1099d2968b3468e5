#include "sysaccess/registry_content.h"

#include <algorithm>

namespace {

// Registry keys nest at most 512 levels deep.
constexpr int kMaxDepth = 600;

RegFound ReadTree(const std::string& path, RegKeyContent& content, int depth) {
  if (depth > kMaxDepth) return RegFound::Unreadable;
  std::vector<std::string> valueNames, subkeyNames;
  if (!RegListNames(path, valueNames, false) || !RegListNames(path, subkeyNames, true))
    return RegKeyAbsent(path) ? RegFound::Absent : RegFound::Unreadable;
  for (const std::string& name : valueNames) {
    RegValueData value;
    value.name = name;
    if (RegReadValueAnyType(path, name, value.type, value.data) != RegFound::Found)
      return RegFound::Unreadable;  // a value that vanished or refuses: the copy is not whole
    content.values.push_back(std::move(value));
  }
  for (const std::string& name : subkeyNames) {
    RegKeyContent sub;
    sub.name = name;
    if (ReadTree(path + "\\" + name, sub, depth + 1) != RegFound::Found) return RegFound::Unreadable;
    content.subkeys.push_back(std::move(sub));
  }
  return RegFound::Found;
}

// Keeps the first failure; the steps after it still run.
void KeepFirstFailure(CallResult& whole, const CallResult& step) {
  if (whole && !step) whole = step;
}

CallResult WriteTree(const std::string& path, const RegKeyContent& content, int depth) {
  if (depth > kMaxDepth) return CallResult::Failed(0);
  const CallResult created = RegCreateKeyPath(path);
  if (!created) return created;
  CallResult whole = CallResult::Done();
  std::vector<std::string> names;
  if (!RegListNames(path, names, false)) return CallResult::Failed(0);
  for (const std::string& name : names) {
    const bool kept = std::any_of(content.values.begin(), content.values.end(),
                                  [&](const RegValueData& v) { return RegNamesEqual(v.name, name); });
    if (!kept) KeepFirstFailure(whole, RegRemoveValue(path, name));
  }
  for (const RegValueData& v : content.values)
    KeepFirstFailure(whole, RegWriteTypedString(path, v.name, v.type, v.data));
  names.clear();
  if (!RegListNames(path, names, true)) return CallResult::Failed(0);
  for (const std::string& name : names) {
    const bool kept = std::any_of(content.subkeys.begin(), content.subkeys.end(),
                                  [&](const RegKeyContent& k) { return RegNamesEqual(k.name, name); });
    if (!kept) KeepFirstFailure(whole, RegRemoveKey(path + "\\" + name));
  }
  for (const RegKeyContent& k : content.subkeys)
    KeepFirstFailure(whole, WriteTree(path + "\\" + k.name, k, depth + 1));
  return whole;
}

}  // namespace

RegFound RegReadKeyContent(const std::string& path, RegKeyContent& content) {
  RegKeyContent read;
  const RegFound found = ReadTree(path, read, 0);
  if (found == RegFound::Found) content = std::move(read);
  return found;
}

CallResult RegWriteKeyContent(const std::string& path, const RegKeyContent& content) {
  return WriteTree(path, content, 0);
}
