/*
 * Steps one scan's row positions down a row, naming each row's separator after its list, and ticks
 * or inverts a list's enabled tick boxes through the RowHost.
 */
#include "app/rows/row_cursor.h"

const char* SeparatorPrefix(ResultList list) {
  switch (list) {
    case ResultList::Registry: return "h";
    case ResultList::Services: return "hs";
    case ResultList::Startup: return "hsr";
  }
  // Reached only for a value outside the three list kinds, which then shares the registry's
  // prefix.
  return "h";
}

bool AdvanceRow(RowHost& host, ResultList list, RowCursor& pos) {
  pos.rowCount += 1;
  pos.iconTop += kRowHeight;
  pos.tickBoxTop += kRowHeight;
  pos.textTop += kRowHeight;
  pos.buttonTop += kRowHeight;
  pos.separatorTop += kRowHeight;
  // Example: the third advance from a reset cursor names the services separator "hs3" and places
  // it at top 99.
  return host.AddRowSeparator(list, SeparatorPrefix(list) + std::to_string(pos.rowCount),
                              pos.separatorTop, kSeparatorWidth, kSeparatorHeight);
}

void TickAllEnabled(RowHost& host, ResultList list) {
  for (const std::string& name : host.ListControlNames(list)) {
    if (host.IsCheckBox(name) && host.IsEnabled(name) && !host.IsTicked(name)) {
      host.SetTicked(name, true);
    }
  }
}

void InvertEnabledTicks(RowHost& host, ResultList list) {
  for (const std::string& name : host.ListControlNames(list)) {
    if (host.IsCheckBox(name) && host.IsEnabled(name)) host.SetTicked(name, !host.IsTicked(name));
  }
}
