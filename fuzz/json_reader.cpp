// The JSON reader under any text: a document it takes, written out again,
// reads back as the same value; the line it names, read or refused, lies
// inside the text; any byte string quoted reads back as itself.
#include <string>

#include "core/json_text.h"
#include "core/json_value.h"
#include "fuzz_support.h"

namespace {

// The value as a document again, one member or item per line.
std::string Written(const JsonValue& v) {
  switch (v.type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Bool: return v.boolean ? "true" : "false";
    case JsonValue::Type::Number: return std::to_string(v.number);
    case JsonValue::Type::String: return JsonQuoted(v.text);
    case JsonValue::Type::Array: {
      std::string out = "[";
      for (const JsonValue& item : v.items) out += (out.size() > 1 ? ",\n" : "\n") + Written(item);
      return out + "]";
    }
    case JsonValue::Type::Object: {
      std::string out = "{";
      for (const auto& member : v.members)
        out += (out.size() > 1 ? ",\n" : "\n") + JsonQuoted(member.first) + ": " + Written(member.second);
      return out + "}";
    }
  }
  return "";
}

bool Same(const JsonValue& a, const JsonValue& b) {
  if (a.type != b.type || a.boolean != b.boolean || a.number != b.number || a.text != b.text ||
      a.items.size() != b.items.size() || a.members.size() != b.members.size())
    return false;
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (!Same(a.items[i], b.items[i])) return false;
  auto other = b.members.begin();
  for (const auto& member : a.members) {
    if (member.first != other->first || !Same(member.second, other->second)) return false;
    ++other;
  }
  return true;
}

// Every value starts on a line of the text, never above the value holding it.
void CheckLines(const JsonValue& v, int lines, int parentLine) {
  Holds(v.line >= parentLine && v.line <= lines, "a value's line lies inside the text, below its parent's");
  for (const JsonValue& item : v.items) CheckLines(item, lines, v.line);
  for (const auto& member : v.members) CheckLines(member.second, lines, v.line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = InputText(data, size);
  const int lines = LineCount(text);
  JsonValue value;
  int failedLine = -1;
  const bool read = ParseJson(text, value, failedLine);
  JsonValue again;
  Holds(ParseJson(text, again) == read, "both readers agree");
  if (!read) {
    Holds(failedLine >= 1 && failedLine <= lines, "a refusal's line lies inside the text");
    Holds(value.type == JsonValue::Type::Null && value.items.empty() && value.members.empty(),
          "a refused document leaves no value");
  } else {
    Holds(failedLine == 0, "a document read names no failed line");
    CheckLines(value, lines, 1);
    JsonValue back;
    Holds(ParseJson(Written(value), back), "a value written out reads again");
    Holds(Same(value, back), "a value written out reads back as itself");
  }
  JsonValue quoted;
  Holds(ParseJson(JsonQuoted(text), quoted) && quoted.IsString() && quoted.text == text,
        "any text quoted reads back as itself");
  return 0;
}
