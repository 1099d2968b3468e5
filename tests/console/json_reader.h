/*
 * Parses text into a tree of JsonValue nodes by recursive descent. Value looks at the next
 * non-space character to choose the kind, and calls itself for each array item and each object
 * member; String decodes one quoted run. All of them share the position at_ and the flag ok_. Any
 * failure clears ok_ and moves at_ to the end, so every pending Take fails and the enclosing loops
 * unwind.
 */
#pragma once
// A small JSON reader for the console's machine-readable output: objects,
// arrays, strings (with \uXXXX below U+0800 and the usual escapes), integers,
// true, false, null. A malformed document gives ok == false.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  long long number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  // A missing key gives one shared Null value with empty text and lists, so lookups on absent
  // members can be chained without a check.
  const JsonValue& operator[](const std::string& key) const {
    static const JsonValue none;
    const auto it = members.find(key);
    return it == members.end() ? none : it->second;
  }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : s_(text) {}

  // Succeeds only when one value parsed and nothing but whitespace follows it: "1 2" reads 1, then
  // fails on the leftover "2".
  bool Read(JsonValue& value) {
    ok_ = true;
    value = Value();
    Space();
    return ok_ && at_ == s_.size();
  }

 private:
  void Space() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
      ++at_;
  }
  bool Take(char c) {
    Space();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Word(const char* w) {
    const std::string word = w;
    if (s_.compare(at_, word.size(), word) != 0) return false;
    at_ += word.size();
    return true;
  }
  JsonValue Fail() {
    ok_ = false;
    at_ = s_.size();
    return JsonValue();
  }
  // Expects at_ just past the opening quote and leaves it just past the closing one; an escape
  // other than n, r, t or u copies the next character itself, as for \" and \\.
  std::string String() {
    std::string out;
    while (at_ < s_.size() && s_[at_] != '"') {
      char c = s_[at_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= s_.size()) break;
      c = s_[at_++];
      switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          const unsigned code = std::strtoul(s_.substr(at_, 4).c_str(), nullptr, 16);
          at_ += 4;
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default: out += c;
      }
    }
    if (at_ >= s_.size()) ok_ = false;
    ++at_;
    return out;
  }
  JsonValue Value() {
    Space();
    JsonValue v;
    if (at_ >= s_.size()) return Fail();
    const char c = s_[at_];
    if (c == '{') {
      ++at_;
      v.type = JsonValue::Type::Object;
      if (Take('}')) return v;
      do {
        if (!Take('"')) return Fail();
        const std::string key = String();
        if (!Take(':')) return Fail();
        v.members[key] = Value();
      } while (Take(','));
      if (!Take('}')) return Fail();
    } else if (c == '[') {
      ++at_;
      v.type = JsonValue::Type::Array;
      if (Take(']')) return v;
      do v.items.push_back(Value());
      while (Take(','));
      if (!Take(']')) return Fail();
    } else if (c == '"') {
      ++at_;
      v.type = JsonValue::Type::String;
      v.text = String();
    } else if (Word("true") || Word("false")) {
      v.type = JsonValue::Type::Bool;
      // Both words end in 'e', so the letter before it decides: 'u' for true, 's' for false.
      v.boolean = s_[at_ - 1] == 'e' && s_[at_ - 2] == 'u';
    } else if (Word("null")) {
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      char* end = nullptr;
      v.type = JsonValue::Type::Number;
      v.number = std::strtoll(s_.c_str() + at_, &end, 10);
      at_ = static_cast<std::size_t>(end - s_.c_str());
    } else {
      return Fail();
    }
    return v;
  }

  // Held by reference, so the text given to the constructor must outlive the reader.
  const std::string& s_;
  std::size_t at_ = 0;
  bool ok_ = true;
};
