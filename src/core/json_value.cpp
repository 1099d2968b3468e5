#include "core/json_value.h"

#include <algorithm>

#include "core/utf.h"

namespace {

constexpr int kMaxDepth = 64;

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A number's literal as JSON writes it; its value as a whole 64-bit number
// when it is one. The digits are worked on as text, so 4.0, 40e-1 and 4e0
// are exactly 4 and 4.5 or 1e400 never pass for a whole number.
bool WholeNumber(bool negative, const std::string& digits, long long exponent, long long& value) {
  std::string significant = digits;
  significant.erase(0, std::min(significant.find_first_not_of('0'), significant.size()));
  if (significant.empty()) {
    value = 0;
    return true;
  }
  while (exponent < 0 && significant.back() == '0') {
    significant.pop_back();
    ++exponent;
  }
  if (exponent < 0 || static_cast<long long>(significant.size()) + exponent > 19) return false;
  significant.append(static_cast<std::size_t>(exponent), '0');
  // At most 19 digits: the magnitude fits in an unsigned 64-bit number.
  unsigned long long magnitude = 0;
  for (const char c : significant) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
  if (magnitude > limit) return false;
  value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  return true;
}

constexpr char kDocument[] = "(document)";
constexpr char kNotJson[] = "not valid JSON";

class Reader {
 public:
  Reader(const std::string& text, JsonStrings strings) : s_(text), strings_(strings) {}

  bool Document(JsonValue& value) {
    if (!Value(value, 0)) return false;
    Space();
    return at_ == s_.size() || Fail(kNotJson);
  }
  JsonProblem Problem() const {
    JsonProblem problem = problem_;
    if (problem.what.empty()) problem = {line_, kDocument, kNotJson};
    return problem;
  }

 private:
  // The first fault found names the field being read; later ones keep it.
  bool Fail(const std::string& what, bool inField = false) {
    if (problem_.what.empty()) {
      problem_.line = line_;
      problem_.field = inField && !path_.empty() ? path_ : kDocument;
      problem_.what = what;
    }
    return false;
  }
  void Space() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) {
      // Strings may not hold a raw line break, so blanks are the only place one is.
      if (s_[at_] == '\n') ++line_;
      ++at_;
    }
  }
  bool Take(char c) {
    Space();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Word(const char* word) {
    const std::string w = word;
    if (s_.compare(at_, w.size(), w) != 0) return false;
    at_ += w.size();
    return true;
  }
  bool Hex4(std::uint32_t& code) {
    if (at_ + 4 > s_.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[at_++];
      code <<= 4;
      if (c >= '0' && c <= '9') code |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') code |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') code |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  bool Escape(std::string& out, bool name) {
    if (at_ >= s_.size()) return false;
    const char c = s_[at_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    // A NUL ends a name at the Windows API: a name holding one is not the name it shows.
    if (code == 0 && strings_ == JsonStrings::Utf8)
      return Fail(name ? "a member's name holds the character U+0000 (NUL)"
                       : "holds the character U+0000 (NUL)",
                  true);
    AppendUtf8(out, code);
    return true;
  }
  // After the opening quote. name: the string is a member's name.
  bool String(std::string& out, bool name = false) {
    out.clear();
    while (at_ < s_.size()) {
      const char c = s_[at_];
      if (c == '"') {
        ++at_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c == '\\') {
        ++at_;
        if (!Escape(out, name)) return false;
        continue;
      }
      std::size_t length = 1;
      if (strings_ == JsonStrings::Utf8 && (length = Utf8SequenceLength(s_, at_)) == 0)
        return Fail(name ? "a member's name is not valid UTF-8" : "not valid UTF-8", true);
      out.append(s_, at_, length);
      at_ += length;
    }
    return false;
  }
  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Digits(std::string& into) {
    const std::size_t start = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    into.append(s_, start, at_ - start);
    return at_ > start;
  }
  bool Number(JsonValue& v) {
    const std::size_t start = at_;
    const bool negative = s_[at_] == '-';
    if (negative) ++at_;
    std::string digits;
    if (!Digits(digits) || (digits.size() > 1 && digits[0] == '0')) return false;
    const std::size_t whole = digits.size();
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      if (!Digits(digits)) return false;
    }
    long long exponent = 0;
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      bool below = false;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) below = s_[at_++] == '-';
      std::string power;
      if (!Digits(power)) return false;
      // Beyond a few thousand no digit count matters: keep it bounded.
      for (const char c : power) exponent = std::min(exponent * 10 + (c - '0'), 100000LL);
      if (below) exponent = -exponent;
    }
    v.type = JsonValue::Type::Number;
    v.text = s_.substr(start, at_ - start);
    exponent -= static_cast<long long>(digits.size() - whole);
    v.integer = WholeNumber(negative, digits, exponent, v.number);
    if (!v.integer) v.number = 0;
    return true;
  }
  // The field path while a member or an item is read.
  class Field {
   public:
    Field(std::string& path, const std::string& part) : path_(path), kept_(path.size()) {
      path_ += part;
    }
    ~Field() { path_.resize(kept_); }

   private:
    std::string& path_;
    std::size_t kept_;
  };
  bool Members(JsonValue& v, int depth) {
    v.type = JsonValue::Type::Object;
    if (Take('}')) return true;
    do {
      std::string key;
      // A name that is not well-formed is named by its object.
      if (!Take('"') || !String(key, true)) return false;
      Field field(path_, (path_.empty() ? "" : ".") + key);
      if (v.members.count(key) != 0) return Fail("given twice", true);
      if (!Take(':')) return false;
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      v.members[key] = std::move(member);
    } while (Take(','));
    return Take('}');
  }
  bool Items(JsonValue& v, int depth) {
    v.type = JsonValue::Type::Array;
    if (Take(']')) return true;
    do {
      Field field(path_, "[" + std::to_string(v.items.size()) + "]");
      JsonValue item;
      if (!Value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
    } while (Take(','));
    return Take(']');
  }
  bool Value(JsonValue& v, int depth) {
    if (depth > kMaxDepth) return Fail("nested more than 64 levels deep");
    Space();
    v.line = line_;
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '{') {
      ++at_;
      return Members(v, depth);
    }
    if (c == '[') {
      ++at_;
      return Items(v, depth);
    }
    if (c == '"') {
      ++at_;
      v.type = JsonValue::Type::String;
      return String(v.text);
    }
    if (Word("true") || Word("false")) {
      v.type = JsonValue::Type::Bool;
      v.boolean = c == 't';
      return true;
    }
    if (Word("null")) return true;
    if (c == '-' || (c >= '0' && c <= '9')) return Number(v);
    return false;
  }

  const std::string& s_;
  JsonStrings strings_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::string path_;
  JsonProblem problem_;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  static const JsonValue none;
  const auto it = members.find(key);
  return it == members.end() ? none : it->second;
}

bool ParseJson(const std::string& text, JsonValue& value, JsonProblem& problem,
               JsonStrings strings) {
  value = JsonValue();
  problem = JsonProblem();
  JsonValue parsed;
  Reader reader(text, strings);
  if (!reader.Document(parsed)) {
    problem = reader.Problem();
    return false;
  }
  value = std::move(parsed);
  return true;
}

bool ParseJson(const std::string& text, JsonValue& value) {
  JsonProblem problem;
  return ParseJson(text, value, problem);
}

bool ParseJson(const std::string& text, JsonValue& value, int& failedLine) {
  JsonProblem problem;
  const bool read = ParseJson(text, value, problem);
  failedLine = problem.line;
  return read;
}

bool ParseRecordedJson(const std::string& text, JsonValue& value) {
  JsonProblem problem;
  return ParseJson(text, value, problem, JsonStrings::Recorded);
}
