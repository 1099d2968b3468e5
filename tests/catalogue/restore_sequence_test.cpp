// The Vista-family restore sequence as data: the tree removals of the menu
// items c73 to c77 on 64-bit Windows, taken from those items' reverts, are
// the keys the menu entries live under, and 32-bit Windows runs the reverts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/registry_restore.h"

namespace {

TEST(RestoreSequence, MenuKeysAreRemovedAsTreesOn64BitWindowsInItemOrder) {
  const std::vector<std::string> menuKeys = {
      R"(HKEY_CLASSES_ROOT\folder\shell\cmd)",
      R"(HKEY_CLASSES_ROOT\*\shell\Notepad)",
      R"(HKEY_CLASSES_ROOT\*\shell\runas)",
      R"(HKEY_CLASSES_ROOT\exefile\shell\runas2)",
      R"(HKEY_CLASSES_ROOT\Directory\shell\runas)",
      R"(HKEY_CLASSES_ROOT\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\shell\上帝模式)",
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\RegServer)",
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Classes\dllfile\shell\UnregRegServer)"};
  const std::vector<RestoreStep>& steps = Win7RestoreSequence();
  size_t group = 0;
  while (group < steps.size() && steps[group].tickBox != "c73") ++group;
  ASSERT_LT(group + 5, steps.size());

  const ActionList& removals = steps[group].actions;
  std::vector<std::string> removed;
  for (const Action& a : removals) {
    SCOPED_TRACE(a.path);
    EXPECT_EQ(a.kind, ActionKind::RemoveKeyTree);
    EXPECT_EQ(a.when.op, TweakTest::Op::Is64Bit);
    removed.push_back(a.path);
  }
  EXPECT_EQ(removed, menuKeys);

  // Then each item's own revert, on 32-bit Windows only.
  const char* const items[] = {"c73", "c74", "c75", "c76", "c77"};
  for (size_t i = 0; i < 5; ++i) {
    const RestoreStep& step = steps[group + 1 + i];
    EXPECT_EQ(step.tickBox, items[i]);
    const TweakItem* item = FindTweakItem(VistaCatalogue(), items[i]);
    ASSERT_TRUE(item);
    ASSERT_EQ(step.actions.size(), item->revert.size()) << items[i];
    for (size_t k = 0; k < step.actions.size(); ++k) {
      EXPECT_EQ(step.actions[k].kind, item->revert[k].kind) << items[i];
      EXPECT_EQ(step.actions[k].path, item->revert[k].path) << items[i];
      EXPECT_EQ(step.actions[k].when.op, TweakTest::Op::Not) << items[i];
    }
  }
}

}  // namespace
