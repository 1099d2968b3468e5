#pragma once
// The running row positions of one scan, and the step from one row to the next.
#include <string>

#include "core/row_host.h"

struct RowCursor {
  int iconTop = 3;
  int tickBoxTop = 5;
  int textTop = 10;
  int buttonTop = 5;
  int rowCount = 0;
  int separatorTop = 0;

  void Reset() { *this = RowCursor(); }
};

constexpr int kRowHeight = 33;
constexpr int kSeparatorWidth = 695;
constexpr int kSeparatorHeight = 2;

// Separator-name prefix of each list: "h", "hs", "hsr".
const char* SeparatorPrefix(ResultList list);

// Advances the positions by one row and adds the separator line under it,
// named with the list's prefix and the new row count. False when the
// separator could not be created (name in use).
bool AdvanceRow(RowHost& host, ResultList list, RowCursor& positions);

// Tick all / invert the enabled tick boxes of a list; disabled boxes keep their state.
void TickAllEnabled(RowHost& host, ResultList list);
void InvertEnabledTicks(RowHost& host, ResultList list);
