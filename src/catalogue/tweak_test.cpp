// The interpreter of the condition vocabulary: it reads the system only
// through the registry layer, the environment and file checks, and the facts
// handed in, so tests can drive any edition and bitness.
#include "catalogue/tweak_test.h"

#include <algorithm>
#include <utility>

#include "core/registry_path.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"

namespace {

// Only the scalar fields are set; names, family and children keep their defaults, and the
// evaluator reads none of them for leaf ops.
TweakTest Leaf(TweakTest::Op op, std::string path, std::string value, std::string text,
               std::uint32_t number = 0) {
  TweakTest t;
  t.op = op;
  t.path = std::move(path);
  t.value = std::move(value);
  t.text = std::move(text);
  t.number = number;
  return t;
}

// Path, value, text and number stay empty or zero; only op and children matter to All, Any, Not
// and OnBitness.
TweakTest Group(TweakTest::Op op, std::vector<TweakTest> children) {
  TweakTest t;
  t.op = op;
  t.children = std::move(children);
  return t;
}

// The read's result is not checked and the text starts empty, so a value that cannot be read
// compares as empty text. TextPresentIs therefore tests existence before comparing.
std::string ReadText(const TweakTest& t) {
  std::string text;
  RegReadString(t.path, t.value, text);
  return text;
}

}  // namespace

namespace cat {

// With number 0 this also holds where the value is missing; DwordPresentIs is the builder for a 0
// that must really have been written.
TweakTest DwordIs(std::string path, std::string value, std::uint32_t number) {
  return Leaf(TweakTest::Op::DwordIs, std::move(path), std::move(value), "", number);
}
TweakTest DwordPresentIs(std::string path, std::string value, std::uint32_t number) {
  return Leaf(TweakTest::Op::DwordPresentIs, std::move(path), std::move(value), "", number);
}
TweakTest TextIs(std::string path, std::string value, std::string text) {
  return Leaf(TweakTest::Op::TextIs, std::move(path), std::move(value), std::move(text));
}
TweakTest TextIsNoCase(std::string path, std::string value, std::string text) {
  return Leaf(TweakTest::Op::TextIsNoCase, std::move(path), std::move(value), std::move(text));
}
TweakTest TextPresentIs(std::string path, std::string value, std::string text) {
  return Leaf(TweakTest::Op::TextPresentIs, std::move(path), std::move(value), std::move(text));
}
TweakTest BinaryHexIs(std::string path, std::string value, std::string hexText) {
  return Leaf(TweakTest::Op::BinaryHexIs, std::move(path), std::move(value), std::move(hexText));
}
TweakTest ValueExists(std::string path, std::string value) {
  return Leaf(TweakTest::Op::ValueExists, std::move(path), std::move(value), "");
}
TweakTest ValueAbsent(std::string path, std::string value) {
  return Leaf(TweakTest::Op::ValueAbsent, std::move(path), std::move(value), "");
}
TweakTest KeyExists(std::string path) {
  return Leaf(TweakTest::Op::KeyExists, std::move(path), "", "");
}
TweakTest KeyAbsent(std::string path) {
  return Leaf(TweakTest::Op::KeyAbsent, std::move(path), "", "");
}
TweakTest WindirFileExists(std::string suffix) {
  return Leaf(TweakTest::Op::WindirFileExists, "", "", std::move(suffix));
}
TweakTest RegFolderFileExists(std::string path, std::string value, std::string suffix) {
  return Leaf(TweakTest::Op::RegFolderFileExists, std::move(path), std::move(value),
              std::move(suffix));
}
TweakTest ProcessRunning(std::string programName) {
  return Leaf(TweakTest::Op::ProcessRunning, "", "", std::move(programName));
}
TweakTest EnvIsNoCase(std::string variable, std::string text) {
  // The variable name travels in the value field, and the path stays empty.
  return Leaf(TweakTest::Op::EnvIsNoCase, "", std::move(variable), std::move(text));
}
// Matching is exact and case-sensitive against facts.editionName.
TweakTest EditionIn(std::vector<std::string> editionNames) {
  TweakTest t;
  t.op = TweakTest::Op::EditionIn;
  t.names = std::move(editionNames);
  return t;
}
// Child order matters: the 64-bit test becomes children[0] and the other becomes children[1].
TweakTest OnBitness(TweakTest on64Bit, TweakTest otherwise) {
  return Group(TweakTest::Op::OnBitness, {std::move(on64Bit), std::move(otherwise)});
}
TweakTest AllOf(std::vector<TweakTest> tests) {
  return Group(TweakTest::Op::All, std::move(tests));
}
TweakTest AnyOf(std::vector<TweakTest> tests) {
  return Group(TweakTest::Op::Any, std::move(tests));
}
TweakTest FamilyIs(EditionFamily family) {
  TweakTest t;
  t.op = TweakTest::Op::FamilyIs;
  t.family = family;
  return t;
}
TweakTest Is64Bit() {
  TweakTest t;
  t.op = TweakTest::Op::Is64Bit;
  return t;
}
TweakTest Not(TweakTest test) { return Group(TweakTest::Op::Not, {std::move(test)}); }

}  // namespace cat

// Leaves read the system on every call and nothing is cached, so a test evaluated twice reads the
// registry or the file system twice.
bool EvaluateTweakTest(const TweakTest& t, const SystemFacts& facts) {
  using Op = TweakTest::Op;
  switch (t.op) {
    case Op::Always:
      return true;
    case Op::DwordIs:
      return RegReadDword(t.path, t.value) == t.number;
    case Op::DwordPresentIs:
      // The existence check comes first because a missing value reads as 0, which would otherwise
      // match a number of 0.
      return RegValueExists(t.path, t.value) && RegReadDword(t.path, t.value) == t.number;
    case Op::TextIs:
      return ReadText(t) == t.text;
    case Op::TextIsNoCase:
      return AsciiUpper(ReadText(t)) == AsciiUpper(t.text);
    case Op::TextPresentIs:
      return RegValueExists(t.path, t.value) && ReadText(t) == t.text;
    case Op::BinaryHexIs: {
      std::string hex;
      RegReadBinaryHex(t.path, t.value, hex);
      // Both sides are upper-cased, so stored hex in either letter case matches the declared text.
      return AsciiUpper(hex) == AsciiUpper(t.text);
    }
    case Op::ValueExists:
      return RegValueExists(t.path, t.value);
    case Op::ValueAbsent:
      return !RegValueExists(t.path, t.value);
    case Op::KeyExists:
      return RegKeyExists(t.path);
    case Op::KeyAbsent:
      return !RegKeyExists(t.path);
    case Op::WindirFileExists:
      // An empty Windows folder gives false rather than testing the bare suffix on its own.
      return !WindowsFolder().empty() && FileExists(WindowsFolder() + t.text);
    case Op::RegFolderFileExists:
      // The folder text is used as stored, not expanded.
      return FileExists(ReadText(t) + t.text);
    case Op::ProcessRunning:
      return IsProcessRunning(t.text);
    case Op::EnvIsNoCase:
      return AsciiUpper(GetEnvVar(t.value)) == AsciiUpper(t.text);
    case Op::EditionIn:
      return std::find(t.names.begin(), t.names.end(), facts.editionName) != t.names.end();
    case Op::FamilyIs:
      return FamilyOfEdition(facts.editionName) == t.family;
    case Op::Is64Bit:
      return facts.is64BitWindows;
    case Op::OnBitness:
      // A node built with other than two children is false. On 32-bit Windows children[1] decides;
      // for example, OnBitness(A, B) evaluates only B there.
      return t.children.size() == 2 &&
             EvaluateTweakTest(t.children[facts.is64BitWindows ? 0 : 1], facts);
    case Op::All:
      // Stops at the first failing child; with no children, All holds.
      for (const auto& c : t.children)
        if (!EvaluateTweakTest(c, facts)) return false;
      return true;
    case Op::Any:
      // Stops at the first child that holds; with no children, Any is false.
      for (const auto& c : t.children)
        if (EvaluateTweakTest(c, facts)) return true;
      return false;
    case Op::Not:
      // A Not without exactly one child is false, not true.
      return t.children.size() == 1 && !EvaluateTweakTest(t.children[0], facts);
  }
  // Reached only for an op value outside the enumeration, which counts as not holding.
  return false;
}

