// The JSON reader under any text, with both kinds of strings: a document it
// takes, written out again, reads back as the same value; the line it names,
// read or refused, lies inside the text, with a field and a reason; a
// document read with UTF-8 strings also reads as a record; any byte string
// quoted reads back as itself as a record, and with UTF-8 strings exactly
// when it is well-formed UTF-8 without U+0000.
#include <string>

#include "core/json_text.h"
#include "core/json_value.h"
#include "core/utf.h"
#include "fuzz_support.h"

namespace {

// The value as a document again, one member or item per line.
std::string Written(const JsonValue& v) {
  switch (v.type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Bool: return v.boolean ? "true" : "false";
    case JsonValue::Type::Number: return v.integer ? std::to_string(v.number) : v.text;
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
  // A whole number is written in its shortest form; another keeps its literal.
  const bool sameText = a.text == b.text || (a.IsInteger() && b.IsInteger());
  if (a.type != b.type || a.boolean != b.boolean || a.integer != b.integer ||
      a.number != b.number || !sameText ||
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

void Check(const std::string& text, JsonStrings strings) {
  const int lines = LineCount(text);
  JsonValue value;
  JsonProblem problem;
  problem.line = -1;
  const bool read = ParseJson(text, value, problem, strings);
  if (!read) {
    Holds(problem.line >= 1 && problem.line <= lines, "a refusal's line lies inside the text");
    Holds(!problem.field.empty() && !problem.what.empty(), "a refusal names a field and a reason");
    Holds(value.type == JsonValue::Type::Null && value.items.empty() && value.members.empty(),
          "a refused document leaves no value");
    return;
  }
  Holds(problem.line == 0 && problem.what.empty(), "a document read names no problem");
  CheckLines(value, lines, 1);
  JsonValue back;
  Holds(ParseJson(Written(value), back, problem, strings), "a value written out reads again");
  Holds(Same(value, back), "a value written out reads back as itself");
  if (strings == JsonStrings::Utf8) {
    JsonValue recorded;
    Holds(ParseRecordedJson(text, recorded) && Same(value, recorded),
          "a document read with UTF-8 strings reads the same as a record");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = InputText(data, size);
  Check(text, JsonStrings::Utf8);
  Check(text, JsonStrings::Recorded);
  int failedLine = -1;
  JsonValue value, again;
  Holds(ParseJson(text, value, failedLine) == ParseJson(text, again), "both readers agree");
  JsonValue quoted;
  Holds(ParseRecordedJson(JsonQuoted(text), quoted) && quoted.IsString() && quoted.text == text,
        "any text quoted reads back as itself as a record");
  const bool name = IsWellFormedUtf8(text) && text.find('\0') == std::string::npos;
  Holds(ParseJson(JsonQuoted(text), quoted) == name && (!name || quoted.text == text),
        "a text quoted reads with UTF-8 strings exactly when it is UTF-8 without U+0000");
  return 0;
}
