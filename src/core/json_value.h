#pragma once
// A small JSON reader: objects, arrays, strings (every escape, surrogate pairs
// joined), numbers, true, false, null. Used for the journal's records, the
// console's machine-readable output and profiles. Never throws; a malformed
// document is refused as a whole, naming the line and the field.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  // A number: integer when its value is a whole number that fits in 64 bits
  // (4, 4.0 and 4e0 alike), which number then holds; otherwise number is 0.
  bool integer = false;
  long long number = 0;
  std::string text;  // a string's text (UTF-8); a number's literal as written
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;
  int line = 0;  // the line of the document the value starts on, from 1


  // The member named key; a Null value when there is none.
  const JsonValue& operator[](const std::string& key) const;
  bool IsString() const { return type == Type::String; }
  bool IsNumber() const { return type == Type::Number; }
  bool IsInteger() const { return type == Type::Number && integer; }
  bool IsArray() const { return type == Type::Array; }
  bool IsObject() const { return type == Type::Object; }
  bool IsNull() const { return type == Type::Null; }
};

// What strings may hold. Utf8: well-formed UTF-8 without U+0000, as a
// document a person or a script writes must be. Recorded: any bytes but raw
// control characters, as the program's own records keep names exactly (a
// lone surrogate's own sequence, see core/utf.h).
enum class JsonStrings { Utf8, Recorded };

// Why a document was refused: the line the reading stopped on (from 1), the
// field it was in ("registry.c13", "removeStartup[0].name"; "(document)"
// for a fault of the text itself), and what is wrong ("not valid JSON",
// "given twice", "not valid UTF-8", ...).
struct JsonProblem {
  int line = 0;
  std::string field;
  std::string what;
};

// True when text is exactly one JSON value (blanks around it allowed). Each
// object's names are distinct; strings may not hold raw control characters
// or unpaired surrogates; nesting stops at 64 levels.
bool ParseJson(const std::string& text, JsonValue& value, JsonProblem& problem,
               JsonStrings strings = JsonStrings::Utf8);
bool ParseJson(const std::string& text, JsonValue& value);
// The same; when the text is refused, failedLine is the line the reading
// stopped on (from 1), so a person can find the mistake.
bool ParseJson(const std::string& text, JsonValue& value, int& failedLine);
// A line the program itself recorded (the journal): strings as Recorded.
bool ParseRecordedJson(const std::string& text, JsonValue& value);
