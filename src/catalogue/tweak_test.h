#pragma once
// The condition vocabulary of the catalogues. A scan test ("is this item
// optimised?", "does it take part?") and an action's `when` ("only on 64-bit
// Windows", "only where this key exists") are the same kind of node, so a
// one-click restore can say when it acts in the words the scan uses.
#include <cstdint>
#include <string>
#include <vector>

#include "core/edition_classify.h"

// One node of a condition. Leaves read the system; All/Any/Not combine.
struct TweakTest {
  enum class Op {
    Always,          // holds
    DwordIs,         // RegReadDword(path, value) == number (missing reads as 0)
    DwordPresentIs,  // value exists and RegReadDword(path, value) == number
    TextIs,          // RegReadString(path, value) == text, letter case included
    TextIsNoCase,    // the same with both sides in upper case
    TextPresentIs,   // value exists and the text equals, letter case included
    BinaryHexIs,     // RegReadBinaryHex(path, value) == text (upper-case hex)
    ValueExists,
    ValueAbsent,
    KeyExists,
    KeyAbsent,
    WindirFileExists,   // the file (the Windows folder the system reports) + text exists
    RegFolderFileExists,  // the file RegReadString(path, value) + text exists
    ProcessRunning,     // a process named text runs (IsProcessRunning)
    EnvIsNoCase,        // environment variable `value` equals text, case ignored
    EditionIn,          // facts.editionName is one of `names`
    FamilyIs,           // facts.editionName belongs to `family`
    Is64Bit,            // facts.is64BitWindows
    OnBitness,          // children[0] on 64-bit Windows, children[1] otherwise
    All,
    Any,
    Not,
  };
  Op op = Op::Always;
  std::string path;   // registry key path, spelled-out root name
  std::string value;  // value name ("" = the default value) or variable name
  std::string text;
  std::uint32_t number = 0;
  std::vector<std::string> names;
  EditionFamily family = EditionFamily::Unsupported;
  std::vector<TweakTest> children;
};

// The same node where it says when an action runs.
using Condition = TweakTest;

// Evaluates one condition against the running system as the scan reads it;
// the edition and the bitness come from the facts handed in.
bool EvaluateTweakTest(const TweakTest& test, const SystemFacts& facts);

// Builders, named after the way the catalogue reads.
namespace cat {

TweakTest DwordIs(std::string path, std::string value, std::uint32_t number);
TweakTest DwordPresentIs(std::string path, std::string value, std::uint32_t number);
TweakTest TextIs(std::string path, std::string value, std::string text);
TweakTest TextIsNoCase(std::string path, std::string value, std::string text);
TweakTest TextPresentIs(std::string path, std::string value, std::string text);
TweakTest BinaryHexIs(std::string path, std::string value, std::string hexText);
TweakTest ValueExists(std::string path, std::string value);
TweakTest ValueAbsent(std::string path, std::string value);
TweakTest KeyExists(std::string path);
TweakTest KeyAbsent(std::string path);
TweakTest WindirFileExists(std::string suffix);
TweakTest RegFolderFileExists(std::string path, std::string value, std::string suffix);
TweakTest ProcessRunning(std::string programName);
TweakTest EnvIsNoCase(std::string variable, std::string text);
TweakTest EditionIn(std::vector<std::string> editionNames);
TweakTest FamilyIs(EditionFamily family);
TweakTest Is64Bit();
TweakTest OnBitness(TweakTest on64Bit, TweakTest otherwise);
TweakTest AllOf(std::vector<TweakTest> tests);
TweakTest AnyOf(std::vector<TweakTest> tests);
TweakTest Not(TweakTest test);

}  // namespace cat
