#include <gtest/gtest.h>

#include "app/rows/row_cursor.h"
#include "support/recording_host.h"

TEST(RowCursor, PositionsAdvanceBy33AndSeparatorsAreNumbered) {
  RecordingHost host;
  RowCursor p;
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(p.iconTop, 3 + 33 * k);
    EXPECT_EQ(p.tickBoxTop, 5 + 33 * k);
    EXPECT_EQ(p.textTop, 10 + 33 * k);
    EXPECT_EQ(p.buttonTop, 5 + 33 * k);
    ASSERT_TRUE(AdvanceRow(host, ResultList::Services, p));
  }
  const RecordedControl* first = host.Control("hs1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->top, 33);
  EXPECT_EQ(first->width, 695);
  EXPECT_EQ(first->height, 2);
  EXPECT_EQ(first->left, 0);
  EXPECT_EQ(host.Control("hs10")->top, 330);
  // A second series over the same list without emptying it reuses nothing: the name is taken.
  RowCursor again;
  EXPECT_FALSE(AdvanceRow(host, ResultList::Services, again));
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST(RowCursor, TickAllAndInvertTouchOnlyEnabledBoxes) {
  RecordingHost host;
  host.AddRowCheckBox(ResultList::Registry, "c1", 5, "a", 25, 300, 22, false, true);
  host.AddRowCheckBox(ResultList::Registry, "c2", 38, "b", 25, 300, 22, true, true);
  host.AddRowCheckBox(ResultList::Registry, "c3", 71, "c", 25, 300, 22, false, false);
  host.AddRowCheckBox(ResultList::Registry, "c4", 104, "d", 25, 300, 22, true, false);
  host.AddRowCheckBox(ResultList::Services, "cs1", 5, "e", 25, 300, 22, false, true);
  host.AddRowButton(ResultList::Registry, "opencpsuo", 5, "立即优化", 625, 70, 22);

  InvertEnabledTicks(host, ResultList::Registry);
  EXPECT_TRUE(host.IsTicked("c1"));
  EXPECT_FALSE(host.IsTicked("c2"));
  EXPECT_FALSE(host.IsTicked("c3"));
  EXPECT_TRUE(host.IsTicked("c4"));
  InvertEnabledTicks(host, ResultList::Registry);
  EXPECT_FALSE(host.IsTicked("c1"));
  EXPECT_TRUE(host.IsTicked("c2"));

  TickAllEnabled(host, ResultList::Registry);
  EXPECT_TRUE(host.IsTicked("c1"));
  EXPECT_TRUE(host.IsTicked("c2"));
  EXPECT_FALSE(host.IsTicked("c3"));  // disabled boxes keep their state
  EXPECT_TRUE(host.IsTicked("c4"));
  EXPECT_FALSE(host.IsTicked("cs1"));  // other lists untouched
}
