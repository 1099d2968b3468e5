#pragma once
// Page-neutral result rows: the geometry of every row kind, the fixed controls
// a scan drives on its page, the running row positions of the scan in
// progress, and the caption protocol of row buttons. The registry, service and
// start-up scans all build their lists through this one layer.
#include <cstdint>
#include <string>

#include "app/rows/row_cursor.h"
#include "core/row_host.h"

namespace rows {

// The fixed controls of one page that its scan drives.
struct PageControls {
  ResultList list;
  const char* statusLabel;  // "Label1"
  const char* progressBar;  // "ProgressBar1"
  const char* scanButton;   // "Button1"
};
const PageControls& PageOf(ResultList list);

// Standard geometry (left, width, height) of the row elements.
constexpr int kIconLeft = 3, kIconSize = 30;
constexpr int kTickBoxLeft = 25, kTickBoxWidth = 300, kTickBoxHeight = 22;
constexpr int kAdviceLeft = 310, kAdviceWidth = 313, kAdviceHeight = 25;
constexpr int kNameFieldLeft = 26, kPathFieldLeft = 320, kFieldWidth = 300, kFieldHeight = 20;
constexpr int kInfoLineWidth = 690, kInfoLineHeight = 25;
constexpr int kButtonLeft = 625, kButtonWidth = 70, kButtonHeight = 22;

// Row-button captions.
constexpr char kOptimiseCaption[] = "立即优化";
constexpr char kRevertCaption[] = "还原默认";
constexpr char kRunningCaption[] = "正在执行";
constexpr char kDoneCaption[] = "执行成功";
constexpr char kFailedCaption[] = "执行失败";

// A catalogue row: icon, tick box with the state text, grey advice, button.
struct ItemRowArgs {
  std::string imageName;
  int icon = 0;
  std::string tickBoxName, caption;
  bool ticked = false, enabled = true;
  std::string adviceName, advice;
  std::string buttonName, buttonCaption;
};

// An entry row (start-up entries, other makers' services): icon, read-only
// name field, grey read-only path field, button.
struct EntryRowArgs {
  std::string imageName;
  int icon = 1;
  std::string nameFieldName, name;
  std::string pathFieldName, pathText;  // shown as given
  std::string buttonName, buttonCaption;
};

// One scan's list under construction. It owns the running row positions of
// that scan, so two lists never share or reset each other's positions.
class ListWriter {
 public:
  ListWriter(RowHost& host, ResultList list);
  // A scan that returns without Finish or Abandon still ends its list update.
  ~ListWriter();
  ListWriter(const ListWriter&) = delete;
  ListWriter& operator=(const ListWriter&) = delete;

  // Start of a scan, in this order: positions reset, list emptied, scan
  // button disabled, progress bar at its start, status line (unless empty).
  // The list is rebuilt as one update (RowHost::BeginListUpdate) until
  // Finish or Abandon; the progress bar and status line still show at once.
  void Begin(const std::string& firstStatus, int progressMax = 100);
  void Status(const std::string& text);
  void Progress(int position);

  // Each adds its controls at the current positions, then the separator, and
  // advances one row. False when a name was already in use: the host has
  // reported it and the scan must end (Abandon).
  bool AddItemRow(const ItemRowArgs& row);
  bool AddEntryRow(const EntryRowArgs& row);
  bool AddInfoLine(const std::string& name, const std::string& text, std::uint32_t colour);
  // Advances one row and adds the separator under it.
  bool NextRow();

  // End of a scan: progress at its end, scan button enabled, closing status.
  void Finish(const std::string& closingStatus);
  // A scan that ended early leaves its button usable.
  void Abandon();

  const RowCursor& Positions() const { return at_; }
  RowHost& Host() { return host_; }

 private:
  RowHost& host_;
  const PageControls& page_;
  void EndUpdate();

  RowCursor at_;
  int progressMax_ = 100;
  bool updating_ = false;
};

// The caption protocol of a row button: disabled and "正在执行" while it
// works; then "执行成功" (staying disabled until the next scan) or
// "执行失败" with the button enabled again.
void BeginRowAction(RowHost& host, const std::string& buttonName);
void EndRowAction(RowHost& host, const std::string& buttonName, bool reachedEndState);

}  // namespace rows
