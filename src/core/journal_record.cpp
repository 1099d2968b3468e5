#include "core/journal_record.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "core/json_text.h"
#include "core/json_value.h"
#include "core/reg_key_tree.h"
#include "core/registry_path.h"
#include "core/utf.h"

namespace {

constexpr int kMaxKeyDepth = 600;

const char* KindName(JournalChange::Kind kind) {
  switch (kind) {
    case JournalChange::Kind::Value: return "value";
    case JournalChange::Kind::Key: return "key";
    case JournalChange::Kind::File: return "file";
    case JournalChange::Kind::Folder: return "folder";
  }
  return "value";
}

bool KindFromName(const std::string& name, JournalChange::Kind& kind) {
  for (JournalChange::Kind k : {JournalChange::Kind::Value, JournalChange::Kind::Key,
                                JournalChange::Kind::File, JournalChange::Kind::Folder}) {
    if (name == KindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

std::string Field(const char* name, const std::string& quotedValue) {
  return std::string("\"") + name + "\":" + quotedValue;
}

std::string ValueJson(const RegValueData& value) {
  return "{" + Field("n", JsonQuoted(value.name)) + "," +
         Field("t", std::to_string(value.type)) + "," +
         Field("d", JsonQuoted(BinToHexText(value.data))) + "}";
}

// A key tree as a flat list, each key with its depth, in walking order: the
// record's nesting stays the same however deep the registry nests (up to 512
// levels), so the reader's depth limit never cuts a tree off.
void AppendTreeJson(const RegKeyContent& content, int depth, std::string& out) {
  if (depth > kMaxKeyDepth) return;
  out += (depth ? ",{" : "{") + Field("d", std::to_string(depth)) + "," +
         Field("n", JsonQuoted(content.name)) + ",\"v\":[";
  for (std::size_t i = 0; i < content.values.size(); ++i)
    out += (i ? "," : "") + ValueJson(content.values[i]);
  out += "]}";
  for (const RegKeyContent& sub : content.subkeys) AppendTreeJson(sub, depth + 1, out);
}

std::string TreeJson(const RegKeyContent& content) {
  std::string out = "[";
  AppendTreeJson(content, 0, out);
  return out + "]";
}

std::string ChangeJson(const JournalChange& c) {
  std::string out = "{" + Field("kind", JsonQuoted(KindName(c.kind)));
  switch (c.kind) {
    case JournalChange::Kind::Value:
      out += "," + Field("key", JsonQuoted(c.key)) + "," + Field("name", JsonQuoted(c.valueName));
      if (c.KeepsValueCopy()) {
        out += "," + Field("type", std::to_string(c.type)) + "," + Field("backup", JsonQuoted(c.backup)) +
               "," + Field("digest", JsonQuoted(c.backupDigest));
      } else if (c.existed) {
        out += "," + Field("type", std::to_string(c.type)) + "," +
               Field("data", JsonQuoted(BinToHexText(c.data)));
      }
      break;
    case JournalChange::Kind::Key:
      out += "," + Field("key", JsonQuoted(c.key));
      if (c.KeepsTreeCopy())
        out += "," + Field("backup", JsonQuoted(c.backup)) + "," + Field("digest", JsonQuoted(c.backupDigest));
      else if (c.existed)
        out += "," + Field("tree", TreeJson(c.content));
      if (c.hasIntendedTree) out += "," + Field("intendedTree", TreeJson(c.intendedTree));
      break;
    case JournalChange::Kind::File:
      out += "," + Field("path", JsonQuoted(c.path));
      if (c.existed) {
        out += "," + Field("backup", JsonQuoted(c.backup)) + "," +
               Field("digest", JsonQuoted(c.backupDigest));
      }
      break;
    case JournalChange::Kind::Folder:
      out += "," + Field("path", JsonQuoted(c.path));
      break;
  }
  out += "," + Field("existed", c.existed ? "true" : "false");
  out += "," + Field("intended", JsonQuoted(c.intended));
  out += "," + Field("after", JsonQuoted(c.after));
  if (c.leftKnown) {
    out += "," + Field("leftType", std::to_string(c.leftType)) + "," +
           Field("leftData", JsonQuoted(BinToHexText(c.leftData)));
  }
  if (!c.item.empty()) out += "," + Field("item", JsonQuoted(c.item));
  return out + "}";
}

bool IsHex(const std::string& text) {
  if (text.size() % 2) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool ReadHex(const JsonValue& json, std::string& bytes) {
  if (!json.IsString() || !IsHex(json.text)) return false;
  bytes = HexTextToBin(json.text);
  return true;
}

bool ReadType(const JsonValue& json, std::uint32_t& type) {
  if (!json.IsInteger() || json.number < 0 || json.number > 0xFFFFFFFFLL) return false;
  type = static_cast<std::uint32_t>(json.number);
  return true;
}

bool ReadValues(const JsonValue& json, RegKeyContent& content) {
  if (!json["n"].IsString() || !json["v"].IsArray()) return false;
  content.name = json["n"].text;
  for (const JsonValue& v : json["v"].items) {
    RegValueData value;
    if (!v.IsObject() || !v["n"].IsString() || !ReadType(v["t"], value.type) ||
        !ReadHex(v["d"], value.data))
      return false;
    value.name = v["n"].text;
    content.values.push_back(std::move(value));
  }
  return true;
}

// The flat list back into a tree: each key's depth is at most one more than
// the key before it, and only the first is at depth 0.
bool ReadTree(const JsonValue& json, RegKeyContent& content) {
  if (!json.IsArray() || json.items.empty()) return false;
  std::vector<RegKeyContent*> path;  // the keys from the top down to the last one read
  for (std::size_t i = 0; i < json.items.size(); ++i) {
    const JsonValue& entry = json.items[i];
    if (!entry.IsObject() || !entry["d"].IsInteger()) return false;
    const long long depth = entry["d"].number;
    if ((i == 0) != (depth == 0) || depth < 0 || depth > kMaxKeyDepth ||
        depth > static_cast<long long>(path.size()))
      return false;
    path.resize(static_cast<std::size_t>(depth));
    RegKeyContent* key = &content;
    if (depth > 0) {
      path.back()->subkeys.emplace_back();
      key = &path.back()->subkeys.back();
    }
    if (!ReadValues(entry, *key)) return false;
    path.push_back(key);
  }
  return true;
}

// Records written before the flat list nest one object per key.
bool ReadContent(const JsonValue& json, RegKeyContent& content, int depth) {
  if (depth > kMaxKeyDepth || !json.IsObject() || !json["k"].IsArray() || !ReadValues(json, content))
    return false;
  for (const JsonValue& k : json["k"].items) {
    RegKeyContent sub;
    if (!ReadContent(k, sub, depth + 1)) return false;
    content.subkeys.push_back(std::move(sub));
  }
  return true;
}

bool ReadText(const JsonValue& json, std::string& text) {
  if (!json.IsString()) return false;
  text = json.text;
  return true;
}

// A text member that older records may lack.
bool ReadOptionalText(const JsonValue& json, std::string& text) {
  return json.IsNull() || ReadText(json, text);
}

// What the command left of a value, when the record keeps it; older records
// and larger values have none.
bool ReadLeftValue(const JsonValue& json, JournalChange& c) {
  c.leftKnown = !json["leftType"].IsNull();
  return !c.leftKnown || (c.kind == JournalChange::Kind::Value && ReadType(json["leftType"], c.leftType) &&
                          ReadHex(json["leftData"], c.leftData));
}

bool ReadChange(const JsonValue& json, JournalChange& c) {
  if (!json.IsObject() || !json["kind"].IsString() || !KindFromName(json["kind"].text, c.kind) ||
      json["existed"].type != JsonValue::Type::Bool || !ReadText(json["after"], c.after) ||
      !ReadOptionalText(json["intended"], c.intended) || !ReadOptionalText(json["item"], c.item) ||
      !ReadLeftValue(json, c))
    return false;
  c.existed = json["existed"].boolean;
  switch (c.kind) {
    case JournalChange::Kind::Value:
      if (!ReadText(json["key"], c.key) || !ReadText(json["name"], c.valueName)) return false;
      if (!c.existed) return true;
      if (!ReadType(json["type"], c.type)) return false;
      // A large value's bytes are in a kept copy, named with its digest.
      if (json["data"].IsNull())
        return ReadText(json["backup"], c.backup) && !c.backup.empty() && ReadText(json["digest"], c.backupDigest);
      return ReadHex(json["data"], c.data);
    case JournalChange::Kind::Key:
      if (!ReadText(json["key"], c.key)) return false;
      c.hasIntendedTree = !json["intendedTree"].IsNull();
      if (c.hasIntendedTree && !ReadTree(json["intendedTree"], c.intendedTree)) return false;
      if (!c.existed) return true;
      // A large tree is in a kept copy, named with its digest.
      if (json["tree"].IsNull() && json["content"].IsNull())
        return ReadText(json["backup"], c.backup) && !c.backup.empty() && ReadText(json["digest"], c.backupDigest);
      return json["tree"].IsNull() ? ReadContent(json["content"], c.content, 0)
                                   : ReadTree(json["tree"], c.content);
    case JournalChange::Kind::File:
      if (!ReadText(json["path"], c.path)) return false;
      return !c.existed ||
             (ReadText(json["backup"], c.backup) && ReadOptionalText(json["digest"], c.backupDigest));
    case JournalChange::Kind::Folder:
      return ReadText(json["path"], c.path) && !c.existed;
  }
  return false;
}

// FNV-1a, 64 bits: a fingerprint, not a defence (the journal is admin-only).
std::uint64_t Fnv(const char* data, std::size_t size, std::uint64_t hash = 1469598103934665603ULL) {
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string HashText(std::uint64_t size, std::uint64_t hash) {
  char text[48];
  std::snprintf(text, sizeof text, "%llu:%016llx", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(hash));
  return text;
}

std::string HashText(const std::string& bytes) {
  return HashText(bytes.size(), Fnv(bytes.data(), bytes.size()));
}

bool NameLess(const std::string& a, const std::string& b) { return AsciiUpper(a) < AsciiUpper(b); }

// The content in one canonical text: names upper-cased and sorted, so two
// reads of the same key give the same text whatever order the registry lists.
std::string CanonicalContent(const RegKeyContent& content, int depth) {
  if (depth > kMaxKeyDepth) return "";
  std::vector<const RegValueData*> values;
  for (const RegValueData& v : content.values) values.push_back(&v);
  std::sort(values.begin(), values.end(),
            [](const RegValueData* a, const RegValueData* b) { return NameLess(a->name, b->name); });
  std::vector<const RegKeyContent*> keys;
  for (const RegKeyContent& k : content.subkeys) keys.push_back(&k);
  std::sort(keys.begin(), keys.end(),
            [](const RegKeyContent* a, const RegKeyContent* b) { return NameLess(a->name, b->name); });
  std::string out = "[" + std::to_string(values.size()) + "," + std::to_string(keys.size());
  for (const RegValueData* v : values)
    out += "|" + JsonQuoted(AsciiUpper(v->name)) + ":" + std::to_string(v->type) + ":" +
           BinToHexText(v->data);
  for (const RegKeyContent* k : keys)
    out += "|" + JsonQuoted(AsciiUpper(k->name)) + CanonicalContent(*k, depth + 1);
  return out + "]";
}

std::string StoredText(const std::string& data) {
  std::u16string text(data.size() / 2, u'\0');
  if (!text.empty()) std::memcpy(&text[0], data.data(), text.size() * 2);
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return Utf16ToUtf8(text);
}

const char* TypeName(std::uint32_t type) {
  switch (type) {
    case 0: return "REG_NONE";
    case 1: return "REG_SZ";
    case 2: return "REG_EXPAND_SZ";
    case 3: return "REG_BINARY";
    case 4: return "REG_DWORD";
    case 7: return "REG_MULTI_SZ";
    case 11: return "REG_QWORD";
  }
  return "REG_?";
}

std::string ShownName(const std::string& valueName) {
  return valueName.empty() ? "(默认)" : valueName;
}

std::size_t CountValues(const RegKeyContent& content) {
  std::size_t count = content.values.size();
  for (const RegKeyContent& k : content.subkeys) count += CountValues(k);
  return count;
}

}  // namespace

std::string KeyTreeJson(const RegKeyContent& content) { return TreeJson(content); }

bool ReadKeyTreeJson(const std::string& text, RegKeyContent& content) {
  JsonValue json;
  RegKeyContent read;
  if (!ParseRecordedJson(text, json) || !ReadTree(json, read)) return false;
  content = std::move(read);
  return true;
}

namespace {

// The stamp's members, opening a line's object; the optional ones only when known.
std::string StampJson(const JournalStamp& s) {
  std::string out = "{" + Field("id", std::to_string(s.id)) + "," + Field("time", JsonQuoted(s.time));
  if (!s.utcOffset.empty()) out += "," + Field("utcOffset", JsonQuoted(s.utcOffset));
  if (!s.account.empty()) out += "," + Field("account", JsonQuoted(s.account));
  if (!s.accountSid.empty()) out += "," + Field("sid", JsonQuoted(s.accountSid));
  return out + "," + Field("program", JsonQuoted(s.program)) + "," + Field("command", JsonQuoted(s.command));
}

bool ReadStamp(const JsonValue& json, JournalStamp& s) {
  if (!json.IsObject() || !json["id"].IsInteger() || !IsJournalId(json["id"].number) ||
      !ReadText(json["time"], s.time) || !ReadText(json["program"], s.program) ||
      !ReadText(json["command"], s.command) || !ReadOptionalText(json["utcOffset"], s.utcOffset) ||
      !ReadOptionalText(json["account"], s.account) || !ReadOptionalText(json["sid"], s.accountSid))
    return false;
  s.id = json["id"].number;
  return true;
}

// No record holds more changes than this; a larger place is no change's.
constexpr long long kMaxChangeIndex = 100000000;

bool ReadJournalUndo(const JsonValue& json, JournalUndo& u) {
  if (!ReadStamp(json, u) || !json["undoes"].IsInteger() || !IsJournalId(json["undoes"].number) ||
      !json["putBack"].IsArray())
    return false;
  u.record = json["undoes"].number;
  for (const JsonValue& index : json["putBack"].items) {
    if (!index.IsInteger() || index.number < 0 || index.number > kMaxChangeIndex) return false;
    u.changes.push_back(static_cast<std::size_t>(index.number));
  }
  return true;
}

}  // namespace

std::string JournalRecordJson(const JournalRecord& r) {
  std::string out = StampJson(r) + ",\"items\":[";
  for (std::size_t i = 0; i < r.items.size(); ++i) out += (i ? "," : "") + JsonQuoted(r.items[i]);
  out += "],\"changes\":[";
  for (std::size_t i = 0; i < r.changes.size(); ++i) out += (i ? "," : "") + ChangeJson(r.changes[i]);
  out += "]";
  if (r.interrupted) out += ",\"interrupted\":true";
  if (!r.restorePoint.empty()) out += "," + Field("restorePoint", JsonQuoted(r.restorePoint));
  return out + "}";
}

std::string JournalUndoJson(const JournalUndo& u) {
  std::string out = StampJson(u) + "," + Field("undoes", std::to_string(u.record)) + ",\"putBack\":[";
  for (std::size_t i = 0; i < u.changes.size(); ++i) out += (i ? "," : "") + std::to_string(u.changes[i]);
  return out + "]}";
}

std::string JournalUndoneJson(long long id, const std::string& time) {
  return "{" + Field("undone", std::to_string(id)) + "," + Field("time", JsonQuoted(time)) + "}";
}

std::string JournalTornJson(int line, const std::string& time) {
  return "{" + Field("torn", std::to_string(line)) + "," + Field("time", JsonQuoted(time)) + "}";
}

bool IsJournalId(long long id) { return id >= 1 && id <= kLastJournalId; }

bool ReadJournalRecord(const JsonValue& json, JournalRecord& r) {
  if (!ReadStamp(json, r) || !json["items"].IsArray() || !json["changes"].IsArray()) return false;
  for (const JsonValue& item : json["items"].items) {
    if (!item.IsString()) return false;
    r.items.push_back(item.text);
  }
  for (const JsonValue& change : json["changes"].items) {
    JournalChange c;
    if (!ReadChange(change, c)) return false;
    r.changes.push_back(std::move(c));
  }
  r.interrupted = json["interrupted"].type == JsonValue::Type::Bool && json["interrupted"].boolean;
  // Optional: records written before restore points have none.
  if (json["restorePoint"].IsString()) r.restorePoint = json["restorePoint"].text;
  return true;
}

bool JournalContents::IsUndone(long long id) const {
  const auto taken = undoneBy.find(id);
  if (taken == undoneBy.end()) return std::find(undoneMarks.begin(), undoneMarks.end(), id) != undoneMarks.end();
  return std::none_of(taken->second.begin(), taken->second.end(), [](long long by) { return by == kNotUndone; });
}

long long JournalContents::ChangeUndoneBy(long long id, std::size_t change) const {
  const auto taken = undoneBy.find(id);
  if (taken == undoneBy.end())
    return std::find(undoneMarks.begin(), undoneMarks.end(), id) != undoneMarks.end() ? kUndoneByMark : kNotUndone;
  return change < taken->second.size() ? taken->second[change] : kNotUndone;
}

bool JournalContents::IsChangeUndone(long long id, std::size_t change) const {
  return ChangeUndoneBy(id, change) != kNotUndone;
}

bool JournalContents::IsPartlyUndone(const JournalRecord& record) const {
  const auto taken = undoneBy.find(record.id);
  return taken != undoneBy.end() && !IsUndone(record.id) &&
         std::any_of(taken->second.begin(), taken->second.end(), [](long long by) { return by != kNotUndone; });
}

long long JournalContents::NextId() const {
  long long highest = 0;
  for (const JournalRecord& r : records) highest = std::max(highest, r.id);
  for (const JournalUndo& u : undos) highest = std::max(highest, u.id);
  for (long long id : undoneMarks) highest = std::max(highest, id);
  return highest < kLastJournalId ? highest + 1 : 0;
}

void SettleUndos(JournalContents& contents) {
  contents.undoneBy.clear();
  contents.undone.clear();
  std::map<long long, const JournalRecord*> byId;
  for (const JournalRecord& r : contents.records) byId.emplace(r.id, &r);
  const auto take = [&](long long id, const std::vector<std::size_t>* changes, long long by) {
    const auto record = byId.find(id);
    if (record == byId.end()) {
      if (changes == nullptr && std::find(contents.undone.begin(), contents.undone.end(), id) == contents.undone.end())
        contents.undone.push_back(id);  // a mark of a record this journal no longer holds
      return;
    }
    const auto whole = [](const std::vector<long long>& taken) {
      return std::none_of(taken.begin(), taken.end(), [](long long b) { return b == JournalContents::kNotUndone; });
    };
    const bool known = contents.undoneBy.count(id) != 0;
    std::vector<long long>& taken = contents.undoneBy[id];
    const bool wasUndone = known && whole(taken);
    taken.resize(record->second->changes.size(), JournalContents::kNotUndone);
    for (std::size_t i = 0; i < taken.size(); ++i) {
      const bool named = changes == nullptr || std::find(changes->begin(), changes->end(), i) != changes->end();
      if (named && taken[i] == JournalContents::kNotUndone) taken[i] = by;
    }
    if (!wasUndone && whole(taken)) contents.undone.push_back(id);
  };
  // The older marks first: they were written before any undo record.
  for (long long id : contents.undoneMarks) take(id, nullptr, JournalContents::kUndoneByMark);
  for (const JournalUndo& u : contents.undos) take(u.record, &u.changes, u.id);
}

UndoTarget NextUndoTarget(const JournalContents& contents, const std::vector<long long>& alsoUndone) {
  auto undone = [&](long long id) {
    return contents.IsUndone(id) ||
           std::find(alsoUndone.begin(), alsoUndone.end(), id) != alsoUndone.end();
  };
  UndoTarget target;
  std::size_t record = contents.records.size();
  auto unreadable = contents.unreadableLines.rbegin();
  while (record > 0 || unreadable != contents.unreadableLines.rend()) {
    const int recordLine = record > 0 ? contents.recordLines[record - 1] : 0;
    if (unreadable != contents.unreadableLines.rend() && *unreadable > recordLine) {
      target.unreadableLine = *unreadable;
      return target;
    }
    --record;
    if (!undone(contents.records[record].id)) {
      target.record = &contents.records[record];
      return target;
    }
  }
  return target;
}

UndoTarget RecordUndoTarget(const JournalContents& contents, long long id) {
  UndoTarget target;
  for (std::size_t i = 0; i < contents.records.size(); ++i) {
    if (contents.records[i].id != id || contents.IsUndone(id)) continue;
    const int line = contents.recordLines[i];
    for (int unreadable : contents.unreadableLines)
      if (unreadable > line) target.unreadableLine = unreadable;
    if (target.unreadableLine == 0) target.record = &contents.records[i];
    return target;
  }
  return target;
}

bool ChangeBelongsTo(const JournalChange& change, const std::string& item) {
  return !item.empty() && AsciiUpper(change.item) == AsciiUpper(item);
}

UndoTarget ItemUndoTarget(const JournalContents& contents, const std::string& item) {
  UndoTarget target;
  for (std::size_t i = contents.records.size(); i-- > 0;) {
    const JournalRecord& record = contents.records[i];
    for (std::size_t c = 0; c < record.changes.size() && target.record == nullptr; ++c)
      if (ChangeBelongsTo(record.changes[c], item) && !contents.IsChangeUndone(record.id, c))
        target.record = &record;
    if (target.record == nullptr) continue;
    for (int unreadable : contents.unreadableLines)
      if (unreadable > contents.recordLines[i]) target.unreadableLine = unreadable;
    if (target.unreadableLine != 0) target.record = nullptr;
    return target;
  }
  // No record has it; a line that cannot be read may be one that does.
  if (!contents.unreadableLines.empty()) target.unreadableLine = contents.unreadableLines.back();
  return target;
}

std::string JournalSetAsideJson(const std::string& name, const std::string& time) {
  return "{" + Field("setAside", JsonQuoted(name)) + "," + Field("time", JsonQuoted(time)) + "}";
}

bool IsSetAsideName(const std::string& name) {
  static const std::string kStart = "open-command-", kEnd = ".json.bad";
  if (name.size() <= kStart.size() + kEnd.size() || name.compare(0, kStart.size(), kStart) != 0 ||
      name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
    return false;
  const std::string middle = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  return middle.find_first_not_of("0123456789-") == std::string::npos;
}

JournalLinePlace JournalContents::PlaceOf(int line) const {
  const auto found = places.find(line);
  if (found != places.end()) return found->second;
  JournalLinePlace place;
  place.line = line;
  return place;
}

JournalLine ReadJournalLine(std::string text) {
  JournalLine line;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (text.find_first_not_of(" \t") == std::string::npos) return line;
  JsonValue json;
  const bool parsed = ParseRecordedJson(text, json);
  const JsonValue& undoneId = json["undone"];
  const JsonValue& tornLine = json["torn"];
  const JsonValue& setAside = json["setAside"];
  if (parsed && undoneId.IsInteger() && IsJournalId(undoneId.number)) {
    line.kind = JournalLine::Kind::Undone;
    line.number = undoneId.number;
  } else if (parsed && !json["undoes"].IsNull()) {
    line.kind = ReadJournalUndo(json, line.undo) ? JournalLine::Kind::Undo : JournalLine::Kind::Unreadable;
  } else if (parsed && tornLine.IsInteger() && tornLine.number >= 1) {
    line.kind = JournalLine::Kind::Torn;
    line.number = tornLine.number;
  } else if (parsed && setAside.IsString() && IsSetAsideName(setAside.text)) {
    line.kind = JournalLine::Kind::SetAside;
    line.setAside = setAside.text;
  } else if (parsed && ReadJournalRecord(json, line.record)) {
    line.kind = JournalLine::Kind::Record;
  } else {
    line.kind = JournalLine::Kind::Unreadable;
  }
  return line;
}

JournalContents ParseJournal(const std::string& text) {
  JournalContents contents;
  std::vector<int> unreadable;
  std::vector<JournalLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(ReadJournalLine(text.substr(start, end - start)));
    start = end + 1;
  }
  // A mark or an undo is written after the record it takes back; one that
  // lies before it (a damaged or edited journal) takes nothing back.
  std::set<long long> newerRecords;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->kind == JournalLine::Kind::Record) newerRecords.insert(line->record.id);
    const bool beforeItsRecord =
        (line->kind == JournalLine::Kind::Undone && newerRecords.count(line->number) != 0) ||
        (line->kind == JournalLine::Kind::Undo && newerRecords.count(line->undo.record) != 0);
    if (beforeItsRecord) line->kind = JournalLine::Kind::Blank;
  }
  int lineNumber = 0;
  for (JournalLine& line : lines) {
    ++lineNumber;
    switch (line.kind) {
      case JournalLine::Kind::Blank: break;
      case JournalLine::Kind::Undone: contents.undoneMarks.push_back(line.number); break;
      case JournalLine::Kind::Undo:
        contents.undos.push_back(std::move(line.undo));
        contents.undoLines.push_back(lineNumber);
        break;
      case JournalLine::Kind::Torn:
        // A torn append is marked by the next line written after it.
        if (line.number < lineNumber) contents.tornLines.push_back(static_cast<int>(line.number));
        else unreadable.push_back(lineNumber);
        break;
      case JournalLine::Kind::SetAside:
        // Read alone, the file cannot be looked for: it stands.
        contents.places[lineNumber].line = lineNumber;
        contents.places[lineNumber].setAside = line.setAside;
        unreadable.push_back(lineNumber);
        break;
      case JournalLine::Kind::Record:
        contents.records.push_back(std::move(line.record));
        contents.recordLines.push_back(lineNumber);
        break;
      case JournalLine::Kind::Unreadable: unreadable.push_back(lineNumber); break;
    }
  }
  for (int line : unreadable)
    if (std::find(contents.tornLines.begin(), contents.tornLines.end(), line) == contents.tornLines.end())
      contents.unreadableLines.push_back(line);
  SettleUndos(contents);
  return contents;
}

std::string AbsentFingerprint() { return "absent"; }
std::string ValueFingerprint(std::uint32_t type, const std::string& data) {
  return "value:" + std::to_string(type) + ":" + HashText(data);
}
std::string KeyFingerprint(const RegKeyContent& content) {
  return "key:" + HashText(CanonicalContent(content, 0));
}
std::string FileFingerprint(const std::string& bytes) { return "file:" + HashText(bytes); }

void FileFingerprinter::Add(const char* data, std::size_t size) {
  size_ += size;
  hash_ = Fnv(data, size, hash_);
}

std::string FileFingerprinter::Finish() const { return "file:" + HashText(size_, hash_); }
std::string FolderFingerprint() { return "folder"; }
std::string ElsewhereFingerprint() { return "elsewhere"; }

std::string BeforeFingerprint(const JournalChange& c) {
  if (!c.existed) return AbsentFingerprint();
  switch (c.kind) {
    case JournalChange::Kind::Value:
      // A kept copy's bytes are read when needed.
      return c.KeepsValueCopy() ? "" : ValueFingerprint(c.type, c.data);
    case JournalChange::Kind::Key: return c.KeepsTreeCopy() ? "" : KeyFingerprint(c.content);
    case JournalChange::Kind::File: return "";  // the backup's bytes are read when needed
    case JournalChange::Kind::Folder: return AbsentFingerprint();
  }
  return "";
}

namespace {

bool InRegistry(const JournalChange& c) {
  return c.kind == JournalChange::Kind::Value || c.kind == JournalChange::Kind::Key;
}

// A key change's whole tree holds every value and key below it; a value
// holds only itself.
bool HoldsPlace(const JournalChange& holder, const JournalChange& held) {
  if (holder.kind == JournalChange::Kind::Key) return RegPathIsAtOrBelow(held.key, holder.key);
  return held.kind == JournalChange::Kind::Value && RegNamesEqual(held.key, holder.key) &&
         RegNamesEqual(held.valueName, holder.valueName);
}

}  // namespace

bool ChangesMeet(const JournalChange& a, const JournalChange& b) {
  if (InRegistry(a) != InRegistry(b)) return false;
  if (InRegistry(a)) return HoldsPlace(a, b) || HoldsPlace(b, a);
  return RegPathIsAtOrBelow(a.path, b.path) || RegPathIsAtOrBelow(b.path, a.path);
}

void MarkChangesMeeting(const std::vector<JournalChange>& changes, std::vector<bool>& marked,
                        const std::vector<bool>* eligible) {
  marked.resize(changes.size());
  const auto may = [&](std::size_t i) { return eligible == nullptr || (i < eligible->size() && (*eligible)[i]); };
  // Each marked change is met against the others once.
  std::vector<std::size_t> reached;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (marked[i] && !may(i)) marked[i] = false;
    if (marked[i]) reached.push_back(i);
  }
  while (!reached.empty()) {
    const std::size_t j = reached.back();
    reached.pop_back();
    for (std::size_t i = 0; i < changes.size(); ++i) {
      if (marked[i] || !may(i) || !ChangesMeet(changes[i], changes[j])) continue;
      marked[i] = true;
      reached.push_back(i);
    }
  }
}

void LayPutBack(const JournalChange& c, const std::string& key, std::optional<RegKeyContent>& place) {
  if (c.kind == JournalChange::Kind::Key && RegPathIsAtOrBelow(key, c.key)) {
    // The whole tree the place lies in comes back as it was, or goes.
    const RegKeyContent* was = c.existed ? SubkeyAt(c.content, KeyNamesBelow(key, c.key)) : nullptr;
    place = was != nullptr ? std::optional<RegKeyContent>(*was) : std::nullopt;
    return;
  }
  const std::vector<std::string> names = KeyNamesBelow(c.key, key);
  if (c.existed && !place) place = RegKeyContent();  // a write makes the keys on its way
  if (!place) return;
  if (c.kind == JournalChange::Kind::Value) {
    if (!c.existed && SubkeyAt(*place, names) == nullptr) return;  // no key, so no value to remove
    const RegValueData value{c.valueName, c.type, c.data};
    SetKeyValue(MadeSubkey(*place, names), c.valueName, c.existed ? &value : nullptr);
    return;
  }
  if (!c.existed) {
    RemoveSubkey(*place, names);
    return;
  }
  RegKeyContent& below = MadeSubkey(*place, names);
  below = c.content;
  below.name = names.back();
}

std::string DescribeValueData(std::uint32_t type, const std::string& data) {
  if (type == 4 && data.size() == 4) {
    std::uint32_t number = 0;
    std::memcpy(&number, data.data(), 4);
    return std::to_string(number) + " (REG_DWORD)";
  }
  if (type == 1 || type == 2) return "\"" + StoredText(data) + "\" (" + TypeName(type) + ")";
  std::string hex = BinToHexText(data);
  if (hex.size() > 64) hex = hex.substr(0, 64) + "…";
  return hex + " (" + TypeName(type) + ")";
}

std::string RegistryPlaceFingerprint(const JournalChange& c, const std::optional<RegKeyContent>& place) {
  if (c.kind == JournalChange::Kind::Key) return place ? KeyFingerprint(*place) : AbsentFingerprint();
  const RegValueData* value = place ? ValueNamed(&*place, c.valueName) : nullptr;
  return value != nullptr ? ValueFingerprint(value->type, value->data) : AbsentFingerprint();
}

namespace {

std::string DescribeExactPutBack(const JournalChange& c) {
  switch (c.kind) {
    case JournalChange::Kind::Value:
      if (!c.existed) return "删除 " + c.key + " 的值 " + ShownName(c.valueName);
      if (c.KeepsValueCopy())
        return c.key + " 的值 " + ShownName(c.valueName) + " 恢复为保留的副本 " + c.backup + " (" +
               TypeName(c.type) + ")";
      return c.key + " 的值 " + ShownName(c.valueName) + " 恢复为 " +
             DescribeValueData(c.type, c.data);
    case JournalChange::Kind::Key:
      if (!c.existed) return "删除注册表项 " + c.key;
      if (c.KeepsTreeCopy()) return "恢复注册表项 " + c.key + " (保留的副本 " + c.backup + ")";
      return "恢复注册表项 " + c.key + " (" + std::to_string(CountValues(c.content)) + " 个值)";
    case JournalChange::Kind::File:
      return (c.existed ? "恢复文件 " : "删除文件 ") + c.path;
    case JournalChange::Kind::Folder:
      return "删除文件夹 " + c.path + " (若为空)";
  }
  return "";
}

}  // namespace

// Names are kept exactly in the record; shown, a lone surrogate is U+FFFD.
std::string DescribePutBack(const JournalChange& c) { return DisplayText(DescribeExactPutBack(c)); }

std::string ChangeNumbers(const std::vector<std::size_t>& changes) {
  std::string text;
  for (std::size_t i : changes) text += (text.empty() ? "" : ", ") + std::to_string(i + 1);
  return text;
}

std::string DescribePlace(const JournalChange& c, const std::string& accountSid) {
  switch (c.kind) {
    case JournalChange::Kind::Value:
      return DisplayText(RegPathAsOwnAccountSees(c.key, accountSid) + " 的值 " + ShownName(c.valueName));
    case JournalChange::Kind::Key: return DisplayText(RegPathAsOwnAccountSees(c.key, accountSid));
    case JournalChange::Kind::File:
    case JournalChange::Kind::Folder: return DisplayText(c.path);
  }
  return "";
}

namespace {

const char kAbsentWords[] = "(无)";

std::string KeyWords(const RegKeyContent& content) {
  return "项 (" + std::to_string(CountValues(content)) + " 个值)";
}

// The fingerprint's fields after its kind: "value:4:4:…" gives {"4", "4", "…"}.
std::vector<std::string> FingerprintFields(const std::string& fingerprint) {
  std::vector<std::string> fields;
  std::size_t start = fingerprint.find(':');
  while (start != std::string::npos) {
    const std::size_t end = fingerprint.find(':', start + 1);
    fields.push_back(fingerprint.substr(start + 1, end == std::string::npos ? end : end - start - 1));
    start = end;
  }
  return fields;
}

}  // namespace

std::string DescribeBefore(const JournalChange& c) {
  if (!c.existed) return kAbsentWords;
  switch (c.kind) {
    case JournalChange::Kind::Value:
      if (c.KeepsValueCopy()) return std::string(TypeName(c.type)) + " (副本 backup\\" + c.backup + ")";
      return DisplayText(DescribeValueData(c.type, c.data));
    case JournalChange::Kind::Key:
      return c.KeepsTreeCopy() ? "项 (副本 backup\\" + c.backup + ")" : KeyWords(c.content);
    case JournalChange::Kind::File: return "文件 (副本 backup\\" + c.backup + ")";
    case JournalChange::Kind::Folder: return kAbsentWords;
  }
  return "";
}

std::string DescribeAfter(const JournalChange& c) {
  if (c.after == AbsentFingerprint()) return kAbsentWords;
  if (c.after == FolderFingerprint()) return "文件夹";
  if (c.after == ElsewhereFingerprint()) return "注册表链接";
  const std::vector<std::string> fields = FingerprintFields(c.after);
  if (c.kind == JournalChange::Kind::Value && c.leftKnown && ValueFingerprint(c.leftType, c.leftData) == c.after)
    return DisplayText(DescribeValueData(c.leftType, c.leftData));
  if (c.kind == JournalChange::Kind::Value && fields.size() == 3) {
    const std::string type = TypeName(static_cast<std::uint32_t>(std::strtoul(fields[0].c_str(), nullptr, 10)));
    return fields[1] + " 字节 (" + type + ")";
  }
  if (c.kind == JournalChange::Kind::Key && c.hasIntendedTree && KeyFingerprint(c.intendedTree) == c.after)
    return KeyWords(c.intendedTree);
  if (c.kind == JournalChange::Kind::Key && !c.after.empty()) return "项 (已更改)";
  if (c.kind == JournalChange::Kind::File && fields.size() == 2) return "文件 (" + fields[0] + " 字节)";
  return "(未知)";
}
