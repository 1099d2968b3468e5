#pragma once
// The registry tweak catalogue as data: one TweakItem per row of the registry
// page, and the small test vocabulary in which an item says when it counts as
// optimised. ScanRegistryTweaks (registry_scan.h) and the one-click commands
// interpret these items; the action lists live beside them, keyed by the
// button names declared here.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/action_vocabulary.h"
#include "core/edition_classify.h"

// What the "QuickComplete" value of c70 holds once optimised: the address
// pattern the browser completes a typed word into on Ctrl+Enter. The optimise
// action writes it and the scan compares with it (letter case ignored).
constexpr char kQuickCompleteTemplate[] = "http://www.%s.com";

// One node of an item's test. Leaves read the system; All/Any/Not combine.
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
    WindirFileExists,   // the file (system's Windows folder) + text exists
    RegFolderFileExists,  // the file RegReadString(path, value) + text exists
    ProcessRunning,     // a process named text runs (IsProcessRunning)
    EnvIsNoCase,        // environment variable `value` equals text, case ignored
    EditionIn,          // facts.editionName is one of `names`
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
  std::vector<TweakTest> children;
};

// Test builders, named after the way the catalogue reads.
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
TweakTest OnBitness(TweakTest on64Bit, TweakTest otherwise);
TweakTest AllOf(std::vector<TweakTest> tests);
TweakTest AnyOf(std::vector<TweakTest> tests);
TweakTest Not(TweakTest test);

// Icon indexes of the page's image list il1.
constexpr int kIconRed = 0;    // red circle with an exclamation mark
constexpr int kIconGreen = 1;  // green circle with a tick

struct TweakItem {
  // Control names of the row: image, tick box (the item's key), advice label.
  std::string imageName, tickBoxName, adviceName;
  std::string optimiseButton, revertButton;
  // Shown after "正在检查优化项目：" while the first pass tests the item;
  // empty = the status label is left as it is.
  std::string statusTitle;
  bool statusTitleIsWholeText = false;  // shown without the prefix
  // A whole status text set just before the second pass tests the item.
  std::string secondPassStatus;
  // First list: caption, advice, tick default, icon.
  std::string firstCaption, firstAdvice;
  bool tickedByDefault = true;
  std::vector<std::string> untickedOnEditions;  // the tick default is false there
  int firstIcon = kIconRed;
  // Second list: caption and advice.
  std::string secondCaption, secondAdvice;
  // The item takes part in neither list unless this holds.
  TweakTest precondition;
  TweakTest optimised;
  // When set (op != Always), the item goes into the first list exactly when
  // this holds, instead of whenever it is not optimised.
  TweakTest firstListWhen;
  // What "立即优化" and "还原默认" run.
  ActionList optimise;
  ActionList revert;
};

constexpr char kDefaultSecondAdvice[] = "已优化,建议保持现状";

// A scan variant: its items in first-pass order, the second-pass order, and
// the progress positions set just before named items.
struct ProgressStep {
  bool secondPass = false;
  std::string tickBoxName;  // the step is applied just before this item
  int position = 0;
};

struct TweakCatalogue {
  std::vector<TweakItem> items;                 // first-pass order
  std::vector<std::string> secondPassOrder;     // tick-box names
  std::vector<ProgressStep> progressSteps;
};

// The Vista-and-later catalogue (88 items).
const TweakCatalogue& VistaCatalogue();
const std::vector<TweakItem>& VistaTweakCatalogue();
// The XP-family catalogue; empty until its items are declared.
const TweakCatalogue& XpCatalogue();

// An item as the Vista-family catalogue declares it, with its optimise and
// revert lists, for the XP-family variant to take over with its own
// differences. An item with an empty tick-box name when none has that name.
TweakItem SharedItem(const std::string& tickBoxName);

// Finds an item of a catalogue by its tick-box name; nullptr when unknown.
const TweakItem* FindTweakItem(const TweakCatalogue& catalogue, const std::string& tickBoxName);

// Evaluates one test against the running system as the scan reads it.
bool EvaluateTweakTest(const TweakTest& test, const SystemFacts& facts);

// The state the scan would show for one item.
enum class TweakState { NotOptimised, Optimised, NotApplicable };
TweakState EvaluateTweakItem(const TweakItem& item, const SystemFacts& facts);
// By tick-box name in the Vista-and-later catalogue; unknown names: NotApplicable.
TweakState EvaluateTweak(const std::string& tickBoxName, const SystemFacts& facts);
