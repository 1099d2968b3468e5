#pragma once
// The six running row positions shared by all scans, and NextRow.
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

// The process-wide running positions (one scan runs at a time).
RowCursor& RunningRowPositions();

constexpr int kRowHeight = 33;

// Separator-name prefix of each list: "h", "hs", "hsr".
const char* SeparatorPrefix(ResultList list);

// Advances the running positions by one row and adds the separator line under
// it. False when the separator could not be created (name in use).
bool NextRow(RowHost& host, ResultList list);

// Tick all / invert the enabled tick boxes of a list; disabled boxes keep their state.
void TickAllEnabled(RowHost& host, ResultList list);
void InvertEnabledTicks(RowHost& host, ResultList list);
