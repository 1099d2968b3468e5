#pragma once
// The registry tweak catalogue as data: one TweakItem per row of the registry
// page, declared once with its names, texts, tests and both action lists.
// ScanTweakCatalogue (registry_scan.h), the row buttons (registry_actions.h)
// and the one-click commands interpret these items.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/action_vocabulary.h"
#include "catalogue/tweak_test.h"
#include "core/edition_classify.h"
#include "core/scan_result.h"

// What the "QuickComplete" value of c70 holds once optimised: the address
// pattern the browser completes a typed word into on Ctrl+Enter. The optimise
// action writes it and the scan compares with it (letter case ignored).
constexpr char kQuickCompleteTemplate[] = "http://www.%s.com";

// The browser version that decides c68, c200, xpc16, xpc17 and xpc46 on the
// XP family.
constexpr char kIeVersionKey[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Version Vector)";
constexpr char kIe6Version[] = "6.0000";

// Icon indexes of the page's image list il1.
constexpr int kIconRed = 0;    // red circle with an exclamation mark
constexpr int kIconGreen = 1;  // green circle with a tick

// What an item both families show is in the XP family where it differs
// there: each part that is set replaces the item's own. The item's
// declaration gives it; the XP-family catalogue applies it.
struct XpFamilyDifference {
  std::optional<std::string> statusTitle, firstAdvice;
  std::optional<TweakTest> precondition, optimised, firstListWhen;
  std::optional<ActionList> optimise, revert;
};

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
  // Shared items only: how the XP family's copy differs (unset parts are the same).
  XpFamilyDifference onXp;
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

// The two catalogue variants, each defined in its own file: the
// Vista-and-later catalogue (88 items, vista_catalogue.cpp) and the XP-family
// catalogue (xp_catalogue.cpp).
const TweakCatalogue& VistaCatalogue();
const TweakCatalogue& XpCatalogue();

// Every item the Vista-family files declare, in declaration order: the items
// the Vista variant orders, and the home of the items both families share.
const std::vector<TweakItem>& VistaFamilyItems();

// An item as the Vista-family files declare it, with its optimise and revert
// lists, for the XP-family variant to take over with its own differences.
// An item with an empty tick-box name when none has that name.
TweakItem SharedItem(const std::string& tickBoxName);

// The catalogue of a family; nullptr for an edition no page serves.
const TweakCatalogue* TweakCatalogueFor(EditionFamily family);

// Both catalogues, the running family's first: an item both families show
// may differ between them, and the running family's copy is the one that acts.
std::vector<const TweakCatalogue*> CataloguesOwnFirst(const SystemFacts& facts);

// The item with this id (its tick-box name) in the running family's
// catalogue, else in the other; nullptr when neither has it.
const TweakItem* FindItemOwnFirst(const std::string& id, const SystemFacts& facts);

// Finds an item of a catalogue by its tick-box name; nullptr when unknown.
const TweakItem* FindTweakItem(const TweakCatalogue& catalogue, const std::string& tickBoxName);

// Whose setting the item is, from what its lists change: an item that
// writes or removes anything under HKEY_CURRENT_USER (itself or through a
// tool) is the account's own, every other the machine's.
ItemScope ScopeOfItem(const TweakItem& item);

// The state the scan would show for one item.
enum class TweakState { NotOptimised, Optimised, NotApplicable };
TweakState EvaluateTweakItem(const TweakItem& item, const SystemFacts& facts);
