// The XP-family catalogue as data: its size and orders, the names it shares
// with the Vista-and-later catalogue, the names its scan creates, and that
// every value an optimise writes is taken back by the revert.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/page_scans.h"
#include "catalogue/registry_actions.h"
#include "catalogue/registry_scan.h"
#include "catalogue/xp_items.h"
#include "catalogue/xp_support.h"
#include "support/recording_host.h"

namespace {

// A set collapses duplicates, so comparing its size with the item count detects a repeated tick
// box.
std::set<std::string> TickBoxes(const TweakCatalogue& catalogue) {
  std::set<std::string> names;
  for (const TweakItem& item : catalogue.items) names.insert(item.tickBoxName);
  return names;
}

TEST(XpCatalogueData, HoldsFiftySevenSharedAndFortyEightOwnItemsInBothOrders) {
  const TweakCatalogue& xp = XpCatalogue();
  ASSERT_EQ(xp.items.size(), 105u);
  const std::set<std::string> names = TickBoxes(xp);
  EXPECT_EQ(names.size(), 105u) << "a tick box appears twice";
  const std::set<std::string> vista = TickBoxes(VistaCatalogue());
  int shared = 0;
  // count is 0 or 1 per name, so shared is the size of the intersection of the two catalogues'
  // tick boxes: 57 + 48 own = 105.
  for (const std::string& name : names) shared += vista.count(name);
  EXPECT_EQ(shared, 57);
  EXPECT_EQ(XpOwnItems().size(), 48u);
  // With 105 entries whose set equals the 105 distinct names, secondPassOrder holds every item
  // exactly once.
  const std::set<std::string> second(xp.secondPassOrder.begin(), xp.secondPassOrder.end());
  EXPECT_EQ(xp.secondPassOrder.size(), 105u);
  EXPECT_EQ(second, names);
  // Every item has its names and both lists.
  for (const TweakItem& item : xp.items) {
    SCOPED_TRACE(item.tickBoxName);
    EXPECT_FALSE(item.imageName.empty() || item.adviceName.empty() || item.firstCaption.empty());
    EXPECT_FALSE(item.optimise.empty());
    EXPECT_FALSE(item.revert.empty());
  }
}

TEST(XpCatalogueData, NamesAreUniqueAcrossBothCatalogues) {
  // A shared item keeps its names; no two different items share any name.
  std::map<std::string, std::string> owner;  // control name -> tick box
  for (const TweakCatalogue* catalogue : {&VistaCatalogue(), &XpCatalogue()})
    for (const TweakItem& item : catalogue->items)
      for (const std::string& name : {item.imageName, item.tickBoxName, item.adviceName,
                                      item.optimiseButton, item.revertButton}) {
        // emplace keeps the first owner. A shared item reuses its names with the same tick box and
        // passes; a different item reusing a name fails here.
        const auto inserted = owner.emplace(name, item.tickBoxName);
        EXPECT_EQ(inserted.first->second, item.tickBoxName) << name;
      }
  // The five names of every distinct item must all differ; the count expects 88 Vista items plus
  // the 48 XP-own items.
  EXPECT_EQ(owner.size(), 5u * (88 + 48));
}

// A shared item's XP copy is its declaration with the differences that
// declaration gives for the XP family; the Vista copy keeps its own parts.
TEST(XpCatalogueData, SharedItemsShowTheXpDifferencesTheirDeclarationsGive) {
  // Each row names an item, the text field read through a member pointer, and the exact text its
  // XP copy must show.
  const struct {
    const char* item;
    std::string TweakItem::*text;
    const char* onXp;
  } texts[] = {
      {"c35", &TweakItem::firstAdvice, "建议:优化可提高性能"},
      {"c40", &TweakItem::statusTitle, "开始菜单项目"},
      {"c55", &TweakItem::statusTitle, "优化网络参数设置，提高网络连接稳定"},
      {"c61", &TweakItem::statusTitle, "设置记事本"},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.item);
    const TweakItem* xp = FindTweakItem(XpCatalogue(), c.item);
    const TweakItem* vista = FindTweakItem(VistaCatalogue(), c.item);
    ASSERT_TRUE(xp && vista);
    EXPECT_EQ(xp->*c.text, c.onXp);
    // The Vista copy must differ, which shows that the text comes from the XP-family difference.
    EXPECT_NE(vista->*c.text, c.onXp);
  }
  const struct {
    const char* item;
    const char* edition;
    bool offered;
  } preconditions[] = {
      {"c81", "WindowsXP", true},         {"c81", "WinServer2003", false},
      {"c20031", "WinServer2003", true},  {"c20031", "WinServer2003R2", true},
      {"c20031", "WindowsXP", false},     {"c20031", "WinServer2008", false},
  };
  for (const auto& c : preconditions) {
    SCOPED_TRACE(std::string(c.item) + " " + c.edition);
    const TweakItem* xp = FindTweakItem(XpCatalogue(), c.item);
    ASSERT_TRUE(xp);
    // Each precondition is evaluated against the facts built for that edition.
    EXPECT_EQ(EvaluateTweakTest(xp->precondition, XpFacts(c.edition)), c.offered);
  }
  // c25 writes the system's own Winlogon key on every bitness.
  const std::string winlogon = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
  const TweakItem* restart = FindTweakItem(XpCatalogue(), "c25");
  ASSERT_TRUE(restart);
  // Both lists of c25 hold exactly one unconditional action on the Winlogon key; optimise writes 1
  // and revert writes 0.
  for (const ActionList* list : {&restart->optimise, &restart->revert}) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].path, winlogon);
    EXPECT_EQ((*list)[0].when.op, TweakTest::Op::Always);
  }
  EXPECT_EQ(restart->optimise[0].number, 1u);
  EXPECT_EQ(restart->revert[0].number, 0u);
  // The XP copies carry no difference of their own.
  for (const TweakItem& item : XpCatalogue().items) {
    const XpFamilyDifference& d = item.onXp;
    // Every difference field must convert to false on the XP copies.
    EXPECT_FALSE(d.statusTitle || d.firstAdvice || d.precondition || d.optimised ||
                 d.firstListWhen || d.optimise || d.revert)
        << item.tickBoxName;
  }
}

TEST(XpCatalogueData, OwnItemsAreNamedAfterTheirId) {
  for (const TweakItem& own : XpOwnItems()) {
    const TweakItem* item = FindTweakItem(XpCatalogue(), own.tickBoxName);
    ASSERT_NE(item, nullptr) << own.tickBoxName;
    const std::string& tick = item->tickBoxName;
    // Example: tick box xpc16 gives prefix "xp" and number "16", so the image must be xpt16 and
    // the advice xpy16.
    const std::string prefix = tick.substr(0, 2), number = tick.substr(3);
    EXPECT_EQ(tick[2], 'c');
    EXPECT_EQ(item->imageName, prefix + "t" + number);
    EXPECT_EQ(item->adviceName, prefix + "y" + number);
  }
}

// Every row the scan creates carries the names its item declares, and every
// item shows at most once.
void ExpectScanCreatesDeclaredNames(const SystemFacts& facts) {
  SCOPED_TRACE(facts.editionName);
  RecordingHost host;
  ShowRegistryScan(host, facts, EditionFamily::Xp);
  // Maps every declared control name to its item, so each recorded row control can be traced to
  // its owner.
  std::map<std::string, const TweakItem*> byName;
  for (const TweakItem& item : XpCatalogue().items)
    for (const std::string& name : {item.imageName, item.tickBoxName, item.adviceName,
                                    item.optimiseButton, item.revertButton})
      byName[name] = &item;
  std::map<const TweakItem*, int> controls;
  int rows = 0;
  for (const RecordedControl& c : host.Rows()) {
    // Separators and the list header belong to no item.
    if (c.kind == RecordedControl::Kind::Separator || c.name == kRegistryHeaderName) continue;
    ASSERT_TRUE(byName.count(c.name)) << c.name;
    ++controls[byName[c.name]];
    if (c.kind == RecordedControl::Kind::CheckBox) ++rows;
  }
  // Every item that is shown must own exactly four recorded controls.
  for (const auto& [item, count] : controls) EXPECT_EQ(count, 4) << item->tickBoxName;
  // With one check box per row, the number of items seen equals the number of rows, so no item
  // shows twice.
  EXPECT_EQ(static_cast<int>(controls.size()), rows);
  // Most of the 105 items must be offered on each edition.
  EXPECT_GT(rows, 90);
}

TEST(XpCatalogueData, EachScanCreatesExactlyItsDeclaredNames) {
  for (const char* edition : {"WindowsXP", "WinServer2003", "WinServer2003R2"})
    ExpectScanCreatesDeclaredNames(XpFacts(edition));
}

// Only these four kinds write a value; other optimise actions need no revert coverage.
bool Writes(const Action& a) {
  return a.kind == ActionKind::WriteDword || a.kind == ActionKind::WriteString ||
         a.kind == ActionKind::WriteExpandString || a.kind == ActionKind::WriteBinaryHex;
}

bool SameValue(const Action& a, const Action& b) {
  // Registry paths and value names are compared without ASCII case, as the registry treats them.
  return AsciiUpper(a.path) == AsciiUpper(b.path) && AsciiUpper(a.valueName) == AsciiUpper(b.valueName);
}

bool RemovesAmongOthers(const Action& r, const Action& written) {
  if (AsciiUpper(r.path) != AsciiUpper(written.path)) return false;
  for (const std::string& name : r.valueNames)
    if (AsciiUpper(name) == AsciiUpper(written.valueName)) return true;
  return false;
}

bool UnderKey(const std::string& path, const std::string& key) {
  const std::string p = AsciiUpper(path), k = AsciiUpper(key);
  // The next character must be a backslash: HKCU\A covers hkcu\a\b but not HKCU\AB.
  return p == k || (p.size() > k.size() && p.compare(0, k.size(), k) == 0 && p[k.size()] == '\\');
}

TEST(XpCatalogueData, EveryValueAnOwnItemWritesIsTakenBackByItsRevert) {
  for (const TweakItem& item : XpOwnItems())
    for (const Action& written : item.optimise) {
      if (!Writes(written)) continue;
      bool covered = false;
      // A key removal covers any value written at or below that key, a pruning removal covers the
      // value names it lists, and any other action covers the same path and value name.
      for (const Action& r : item.revert) {
        if (r.kind == ActionKind::RemoveKey || r.kind == ActionKind::RemoveKeyTree)
          covered = covered || UnderKey(written.path, r.path);
        else if (r.kind == ActionKind::RemoveValuesPruning)
          covered = covered || RemovesAmongOthers(r, written);
        else
          covered = covered || SameValue(r, written);
      }
      // The message names the item, the key and the value that its revert leaves in place.
      EXPECT_TRUE(covered) << item.tickBoxName << " " << written.path << " " << written.valueName;
    }
}

}  // namespace
