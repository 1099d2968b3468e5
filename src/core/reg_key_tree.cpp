#include "core/reg_key_tree.h"

#include <algorithm>

#include "core/registry_path.h"

namespace {

template <typename Keys>
auto Named(Keys& keys, const std::string& name) {
  return std::find_if(keys.begin(), keys.end(), [&](const RegKeyContent& k) { return RegNamesEqual(k.name, name); });
}

// The key at names below content, const or not; nullptr when it is not there.
template <typename Content>
Content* Walk(Content& content, const std::vector<std::string>& names) {
  Content* key = &content;
  for (const std::string& name : names) {
    const auto found = Named(key->subkeys, name);
    if (found == key->subkeys.end()) return nullptr;
    key = &*found;
  }
  return key;
}

}  // namespace

std::vector<std::string> KeyNamesBelow(const std::string& key, const std::string& top) {
  std::vector<std::string> names;
  std::size_t at = top.size();
  while (at < key.size()) {
    const std::size_t next = key.find('\\', at + 1);
    const std::size_t end = next == std::string::npos ? key.size() : next;
    names.push_back(key.substr(at + 1, end - at - 1));
    at = end;
  }
  return names;
}

const RegKeyContent* SubkeyAt(const RegKeyContent& content, const std::vector<std::string>& names) {
  return Walk(content, names);
}

RegKeyContent& MadeSubkey(RegKeyContent& content, const std::vector<std::string>& names) {
  RegKeyContent* key = &content;
  for (const std::string& name : names) {
    auto found = Named(key->subkeys, name);
    if (found == key->subkeys.end()) {
      key->subkeys.push_back({name, {}, {}});
      found = key->subkeys.end() - 1;
    }
    key = &*found;
  }
  return *key;
}

void RemoveSubkey(RegKeyContent& content, const std::vector<std::string>& names) {
  if (names.empty()) return;
  const std::vector<std::string> above(names.begin(), names.end() - 1);
  RegKeyContent* parent = Walk(content, above);
  if (parent == nullptr) return;
  auto& subkeys = parent->subkeys;
  subkeys.erase(std::remove_if(subkeys.begin(), subkeys.end(),
                               [&](const RegKeyContent& k) { return RegNamesEqual(k.name, names.back()); }),
                subkeys.end());
}

void SetKeyValue(RegKeyContent& key, const std::string& name, const RegValueData* value) {
  auto found = std::find_if(key.values.begin(), key.values.end(),
                            [&](const RegValueData& v) { return RegNamesEqual(v.name, name); });
  if (value == nullptr) {
    if (found != key.values.end()) key.values.erase(found);
  } else if (found != key.values.end()) {
    found->type = value->type;
    found->data = value->data;
  } else {
    key.values.push_back({name, value->type, value->data});
  }
}

const RegValueData* ValueNamed(const RegKeyContent* key, const std::string& name) {
  if (key == nullptr) return nullptr;
  const auto found = std::find_if(key->values.begin(), key->values.end(),
                                  [&](const RegValueData& v) { return RegNamesEqual(v.name, name); });
  return found == key->values.end() ? nullptr : &*found;
}

const RegKeyContent* SubkeyNamed(const RegKeyContent* key, const std::string& name) {
  if (key == nullptr) return nullptr;
  const auto found = Named(key->subkeys, name);
  return found == key->subkeys.end() ? nullptr : &*found;
}

bool KeyLiesBetween(const RegKeyContent& now, const RegKeyContent* before,
                    const RegKeyContent* intended) {
  const auto same = [](const RegValueData* a, const RegValueData& b) {
    return a != nullptr && a->type == b.type && a->data == b.data;
  };
  for (const RegValueData& v : now.values)
    if (!same(ValueNamed(before, v.name), v) && !same(ValueNamed(intended, v.name), v)) return false;
  for (const RegKeyContent& k : now.subkeys) {
    const RegKeyContent* was = SubkeyNamed(before, k.name);
    const RegKeyContent* meant = SubkeyNamed(intended, k.name);
    if ((was == nullptr && meant == nullptr) || !KeyLiesBetween(k, was, meant)) return false;
  }
  return true;
}
