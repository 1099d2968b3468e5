#pragma once
// The window's side of a scan: the page's fixed controls (status line,
// progress bar, scan button) while the scan runs, then its result rows as
// the list's controls, with their declared names and the row geometry of
// app/rows/result_rows.h. The only place that turns a scan's rows into controls.
#include <functional>
#include <string>
#include <vector>

#include "app/rows/result_rows.h"
#include "core/row_host.h"
#include "core/scan_result.h"

ResultList ListOf(ScanPage page);

class PageView : public ScanProgress {
 public:
  PageView(RowHost& host, ScanPage page);

  // Start of a scan: positions reset, list emptied, scan button disabled,
  // progress bar at its start. The list is rebuilt as one update until Show.
  void Begin();
  void Status(const std::string& text) override;
  void Progress(int position) override;
  // Creates the rows' controls in order and ends the scan with its closing
  // status. False when a name was already in use: the host has reported it,
  // the rows before it stay and the scan button is usable again.
  bool Show(const PageScan& scan);

 private:
  bool ShowRow(const ResultRow& row);

  ResultList list_;
  rows::ListWriter out_;
};

// The ids of the rows whose tick boxes are ticked in the window, in row
// order (a disabled but ticked box counts).
std::vector<std::string> TickedIds(const RowHost& host, const PageScan& shown);

// The row whose button has this name; nullptr for names of no row.
const ResultRow* RowOfButton(const PageScan& shown, const std::string& buttonName);

// A row button pressed: the row of shown that owns the button acts inside the
// caption protocol ("正在执行", then "执行成功", or "执行失败" with the button
// enabled again). Names of no row do nothing.
void PressRowButton(RowHost& host, const PageScan& shown, const std::string& buttonName,
                    const std::function<bool(const ResultRow&)>& act);
