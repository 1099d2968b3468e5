// The row factories and the by-name access of the main window.
#include <algorithm>

#include "app/main_window.h"
#include "app/rows/window_scale.h"
#include "app/scroll_list.h"
#include "app/ui_text.h"

namespace {

// Row colours arrive in the Windows blue-green-red order, the order COLORREF uses.
COLORREF AsColorRef(std::uint32_t colour) { return static_cast<COLORREF>(colour & 0xFFFFFF); }

// Row tips: wide enough for a registry path per line, shown long enough to read.
constexpr int kRowTipWidth = 640;
constexpr int kRowTipShownMs = 30000;

DWORD AlignmentStyle(int alignment) {
  if (alignment == kAlignRight) return SS_RIGHT;
  if (alignment == kAlignCentre) return SS_CENTER;
  return SS_LEFT;
}

}  // namespace

bool MainWindow::AddRow(ResultList list, ControlKind kind, const std::string& name,
                        const wchar_t* cls, const std::string& text, DWORD style, int left, int top,
                        int width, int height, bool ticked) {
  if (HasControl(name)) {
    // Two controls of one name would make every later look-up ambiguous.
    ShowMessage("控件名称重复：" + name + "\r\n扫描已停止。", kProgramCaption, kMbOk | MB_ICONERROR);
    return false;
  }
  const int index = static_cast<int>(list);
  HWND parent = lists_[index];
  const PendingRow row{cls, text, style, left, top, width, height, ticked};
  const bool pageShown = ListShown(index);
  if (pageShown ? Px(top) >= ScrollListViewBottom(parent) : deferHiddenRows_) {
    Register(name, nullptr, kind, index);
    controls_[name].pending = row;
    if (pageShown) StartRowTimer();
  } else {
    // Later rows of a list go after its noted ones.
    MakeAllNotedRows(index);
    std::wstring wholeText;
    HWND hwnd = CreateRowControl(index, row, wholeText);
    if (hwnd == nullptr) return false;
    Register(name, hwnd, kind, index);
    controls_[name].wholeText = std::move(wholeText);
    ++madeRows_[index];
  }
  rowOrder_[index].push_back(name);
  // Noted and extended at the window's DPI, where the list scrolls.
  NoteRowMember(index, name, kind, Px(top), Px(height));
  ScrollListExtend(parent, Px(top) + Px(height));
  return true;
}

int MainWindow::RowRoom(int list) const {
  // The client width as it is without the bar, whether the bar shows now or not.
  RECT client{};
  GetClientRect(lists_[list], &client);
  const bool barShown = (GetWindowLongW(lists_[list], GWL_STYLE) & WS_VSCROLL) != 0;
  return client.right - (barShown ? 0 : GetSystemMetrics(SM_CXVSCROLL));
}

HWND MainWindow::CreateRowControl(int list, const PendingRow& row, std::wstring& wholeText) {
  HWND parent = lists_[list];
  // Rows are noted at 96 DPI; they are placed at the window's.
  const int shownTop = Px(row.top) - ScrollListOffset(parent);
  const scale::Span span = scale::RowSpan(row.left, row.width, Dpi(), RowRoom(list));
  // No creation and destruction notices: each would climb through the list,
  // the page, the page control and the window, for hundreds of rows a scan.
  HWND hwnd = CreateControl(row.windowClass, row.text, WS_VISIBLE | row.style, parent, span.left,
                            shownTop, span.width, Px(row.height), WS_EX_NOPARENTNOTIFY);
  if (hwnd != nullptr && row.ticked) SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
  if (hwnd != nullptr && (row.style & ES_READONLY) != 0 && !CutToFit(hwnd, wholeText))
    wholeText.clear();
  return hwnd;
}

bool MainWindow::CutToFit(HWND field, std::wstring& wholeText) {
  wholeText.assign(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  wholeText.resize(static_cast<size_t>(
      GetWindowTextW(field, &wholeText[0], static_cast<int>(wholeText.size()))));
  if (wholeText.empty()) return false;
  RECT room{};
  SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  HDC dc = GetDC(field);
  HGDIOBJ old = SelectObject(dc, font_);
  const std::wstring shown = scale::CutInTheMiddle(wholeText, [&](const std::wstring& line) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
    return extent.cx <= room.right - room.left;
  });
  SelectObject(dc, old);
  ReleaseDC(field, dc);
  if (shown == wholeText) return false;
  SetWindowTextW(field, shown.c_str());
  return true;
}

void MainWindow::MakeNotedRows(int list, size_t end) {
  const std::vector<std::string>& order = rowOrder_[list];
  end = std::min(end, order.size());
  const int viewBottom = ScrollListViewBottom(lists_[list]);
  bool updating = false;  // rows and the bottom of the view compare at the window's DPI
  for (size_t& next = madeRows_[list]; next < end; ++next) {
    Control& control = controls_[order[next]];
    if (!control.pending) continue;
    // A row below the view draws nothing when made; one the list shows is
    // made with the list's drawing off, and the list repaints once.
    if (!updating && Px(control.pending->top) < viewBottom)
      updating = ScrollListBeginUpdate(lists_[list]);
    control.hwnd = CreateRowControl(list, *control.pending, control.wholeText);
    control.pending.reset();
    if (control.hwnd != nullptr) names_[control.hwnd] = order[next];
  }
  if (updating) ScrollListEndUpdate(lists_[list]);
}

void MainWindow::MakeAllNotedRows(int list) { MakeNotedRows(list, rowOrder_[list].size()); }

bool MainWindow::HasNotedRows(int list) const { return madeRows_[list] < rowOrder_[list].size(); }

void MainWindow::MakeNotedRowsInView(int list) {
  const std::vector<std::string>& order = rowOrder_[list];
  const int viewBottom = ScrollListViewBottom(lists_[list]);
  size_t end = madeRows_[list];
  for (size_t i = madeRows_[list]; i < order.size(); ++i) {
    const Control& control = controls_[order[i]];
    if (control.pending && Px(control.pending->top) < viewBottom) end = i + 1;
  }
  MakeNotedRows(list, end);
}

void MainWindow::MakeNotedRowsOfShownPage() {
  for (int list = 0; list < static_cast<int>(lists_.size()); ++list)
    if (ListShown(list)) MakeAllNotedRows(list);
}

void MainWindow::MakeNotedRowsWhileIdle() {
  // A running command's rows wait for its end: it may still be adding them.
  if (commandRunning_) return;
  bool left = false;
  for (int list = 0; list < static_cast<int>(lists_.size()); ++list) {
    if (!ListShown(list)) continue;
    MakeNotedRows(list, madeRows_[list] + kRowsPerIdleTurn);
    left = left || HasNotedRows(list);
  }
  // A page not shown keeps its noted rows until it is.
  if (!left && rowTimerSet_) {
    KillTimer(window_, kRowTimer);
    rowTimerSet_ = false;
  }
}

void MainWindow::StartRowTimer() {
  if (!rowTimerSet_ && window_ != nullptr)
    rowTimerSet_ = SetTimer(window_, kRowTimer, USER_TIMER_MINIMUM, nullptr) != 0;
}

bool MainWindow::ListShown(int list) const {
  return (GetWindowLongW(GetParent(lists_[list]), GWL_STYLE) & WS_VISIBLE) != 0;
}

const MainWindow::Control* MainWindow::FindCreated(const std::string& name) const {
  const Control* control = Find(name);
  if (control == nullptr) return nullptr;
  // Creating the controls changes what the window shows, not what it is: the
  // same controls the form or a scan would have made.
  if (control->pendingFixed) {
    const_cast<MainWindow*>(this)->CreatePendingFixed(control->pendingFixed->page);
  } else if (control->pending) {
    const_cast<MainWindow*>(this)->MakeAllNotedRows(control->list);
  }
  return Find(name);
}

bool MainWindow::IsNamed(HWND hwnd, const char* name) const {
  const std::string* found = NameOf(hwnd);
  return found != nullptr && *found == name;
}

bool MainWindow::AddRowButton(ResultList list, const std::string& name, int top,
                              const std::string& caption, int left, int width, int height) {
  return AddRow(list, ControlKind::RowButton, name, L"BUTTON", caption,
                BS_PUSHBUTTON | WS_TABSTOP, left, top, width, height);
}

bool MainWindow::AddRowCheckBox(ResultList list, const std::string& name, int top,
                                const std::string& caption, int left, int width, int height,
                                bool ticked, bool enabled) {
  return AddRow(list, ControlKind::RowCheckBox, name, L"BUTTON", caption,
                BS_AUTOCHECKBOX | WS_TABSTOP | (enabled ? 0 : WS_DISABLED), left, top, width,
                height, ticked);
}

bool MainWindow::AddRowLabel(ResultList list, const std::string& name, int top,
                             const std::string& caption, int left, int width, int height,
                             std::uint32_t colour, int alignment) {
  if (!AddRow(list, ControlKind::RowLabel, name, L"STATIC", caption,
              AlignmentStyle(alignment) | SS_NOPREFIX, left, top, width, height)) {
    return false;
  }
  controls_[name].colour = AsColorRef(colour);
  return true;
}

bool MainWindow::AddRowEdit(ResultList list, const std::string& name, int top,
                            const std::string& text, int left, int width, int height,
                            std::uint32_t colour) {
  if (!AddRow(list, ControlKind::RowEdit, name, L"EDIT", text,
              ES_READONLY | ES_AUTOHSCROLL | ES_LEFT, left, top, width, height)) {
    return false;
  }
  controls_[name].colour = AsColorRef(colour);
  return true;
}

bool MainWindow::AddRowImage(ResultList list, const std::string& name, int top, int left,
                             int width, int height, int iconIndex) {
  if (!AddRow(list, ControlKind::RowImage, name, L"STATIC", "", SS_OWNERDRAW, left, top, width,
              height)) {
    return false;
  }
  // Set before the first paint: nothing paints until messages are processed.
  controls_[name].iconIndex = iconIndex;
  return true;
}

bool MainWindow::AddRowSeparator(ResultList list, const std::string& name, int top, int width,
                                 int height) {
  return AddRow(list, ControlKind::RowSeparator, name, L"STATIC", "", SS_OWNERDRAW, 0, top, width,
                height);
}

// A row's tip is registered when the mouse first comes over it, not when the
// scan creates the row: a scan stays as fast as creating its controls. The
// tip window itself is made then too, not while the window opens.
void MainWindow::RelayRowTip(const MSG& message) {
  if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) return;
  const std::string* name = NameOf(message.hwnd);
  if (name == nullptr) return;
  const Control* control = Find(*name);
  // Buttons and tick boxes preview their change; a cut field shows its whole text.
  const bool previews = (control->kind == ControlKind::RowButton ||
                         control->kind == ControlKind::RowCheckBox) &&
                        workers_.rowPreview;
  if (!previews && control->wholeText.empty()) return;
  if (rowTips_ == nullptr) CreateRowTips();
  if (rowTips_ == nullptr) return;
  if (tippedRows_.insert(message.hwnd).second) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(message.hwnd);
    tool.uId = reinterpret_cast<UINT_PTR>(message.hwnd);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(rowTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  MSG relayed = message;
  SendMessageW(rowTips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void MainWindow::CreateRowTips() {
  // One tip window for every row; it is a popup of its own, so the rows keep
  // their sizes and places.
  rowTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  if (rowTips_ == nullptr) return;
  SendMessageW(rowTips_, TTM_SETMAXTIPWIDTH, 0, kRowTipWidth);
  SendMessageW(rowTips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kRowTipShownMs);
}

void MainWindow::RemoveRowTip(HWND control) {
  if (rowTips_ == nullptr || tippedRows_.erase(control) == 0) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  SendMessageW(rowTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::OnRowTipText(NMTTDISPINFOW& info) {
  rowTipText_.clear();
  const std::string* name = NameOf(reinterpret_cast<HWND>(info.hdr.idFrom));
  const Control* control = name != nullptr ? Find(*name) : nullptr;
  if (control != nullptr && !control->wholeText.empty()) {
    rowTipText_ = control->wholeText;
  } else if (name != nullptr && workers_.rowPreview) {
    // The tip shows line breaks only as CR LF.
    for (const wchar_t c : Wide(workers_.rowPreview(facts_(), *name))) {
      if (c == L'\n') rowTipText_ += L'\r';
      rowTipText_ += c;
    }
  }
  info.lpszText = &rowTipText_[0];
  info.szText[0] = L'\0';
  info.hinst = nullptr;
}

void MainWindow::ClearList(ResultList list) {
  const int index = static_cast<int>(list);
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(lists_[index], focus)) {
    // The focus leaves with the rows, for the page's first button; it comes
    // back to the button it was parked for.
    const auto page = std::find(pages_.begin(), pages_.end(), GetParent(lists_[index]));
    const HWND target = FallbackFocusOfPage(static_cast<int>(page - pages_.begin()), nullptr);
    SetFocus(target);
    parkedFocus_ = target;
  }
  listRows_[index].clear();
  rowOpen_[index] = false;
  std::vector<std::string>& order = rowOrder_[index];
  for (auto name = order.rbegin(); name != order.rend(); ++name) {
    const auto found = controls_.find(*name);
    if (found == controls_.end()) continue;
    if (found->second.hwnd != nullptr) {
      names_.erase(found->second.hwnd);
      paced_.erase(found->second.hwnd);
      RemoveRowTip(found->second.hwnd);
      DestroyWindow(found->second.hwnd);
    }
    controls_.erase(found);
  }
  order.clear();
  madeRows_[index] = 0;
  ScrollListReset(lists_[index]);
}

void MainWindow::BeginListUpdate(ResultList list) {
  ScrollListBeginUpdate(lists_[static_cast<int>(list)]);
}

void MainWindow::EndListUpdate(ResultList list) {
  ScrollListEndUpdate(lists_[static_cast<int>(list)]);
}

std::vector<std::string> MainWindow::ListControlNames(ResultList list) const {
  return rowOrder_[static_cast<int>(list)];
}

bool MainWindow::HasControl(const std::string& name) const { return Find(name) != nullptr; }

std::string MainWindow::GetCaption(const std::string& name) const {
  const Control* control = FindCreated(name);
  if (control == nullptr) return std::string();
  const_cast<MainWindow*>(this)->ShowKeptChange(control->hwnd);
  std::string text = WindowTextOf(control->hwnd);
  if (control->kind == ControlKind::Link) {
    // The link control's text is marked up; the caption is what it shows.
    for (const char* tag : {"<a>", "</a>"})
      for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag))
        text.erase(at, std::char_traits<char>::length(tag));
  }
  return text;
}

void MainWindow::SetCaption(const std::string& name, const std::string& caption) {
  if (const Control* noted = Find(name); noted != nullptr && noted->pendingFixed) {
    const_cast<Control*>(noted)->pendingFixed->caption = caption;  // shown when made
    return;
  }
  const Control* control = FindCreated(name);
  if (control == nullptr) return;
  if (control->kind == ControlKind::Label) {
    // Status lines change once per scanned item.
    PacedControl& paced = paced_[control->hwnd];
    paced.text = Wide(caption);
    Pace(control->hwnd, paced);
  } else {
    SetWindowTextW(control->hwnd, Wide(caption).c_str());
    // A button draws itself anew with its caption, as it now is.
    const auto found = paced_.find(control->hwnd);
    if (found != paced_.end() && found->second.drawnEnabled)
      found->second.drawnEnabled = IsWindowEnabled(control->hwnd) != FALSE;
  }
}

bool MainWindow::DrawsNow(DWORD lastDrawn) const {
  const DWORD now = GetTickCount();
  if (commandRunning_ && now - commandStarted_ < kStatusDrawIntervalMs) return false;
  return now - lastDrawn >= kStatusDrawIntervalMs;
}

void MainWindow::Pace(HWND hwnd, PacedControl& paced) {
  if (DrawsNow(paced.lastDrawn)) {
    ShowKeptChange(hwnd, paced);
  } else if (!paceTimerSet_ && window_ != nullptr) {
    // Too soon after the last drawing: kept, and shown by the timer unless a
    // later change comes first.
    paceTimerSet_ = SetTimer(window_, kPaceTimer, kStatusDrawIntervalMs, nullptr) != 0;
  }
}

void MainWindow::ShowKeptChange(HWND hwnd, PacedControl& paced) {
  paced.lastDrawn = GetTickCount();
  // Each draws itself at once, as the control does by itself.
  if (paced.text && WindowTextOf(hwnd) != Narrow(*paced.text)) SetWindowTextW(hwnd, paced.text->c_str());
  if (paced.position && SendMessageW(hwnd, PBM_GETPOS, 0, 0) != *paced.position)
    SendMessageW(hwnd, PBM_SETPOS, *paced.position, 0);
  if (paced.drawnEnabled && *paced.drawnEnabled != (IsWindowEnabled(hwnd) != FALSE))
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  paced.text.reset();
  paced.position.reset();
  paced.drawnEnabled.reset();
}

void MainWindow::ShowKeptChange(HWND hwnd) {
  const auto found = paced_.find(hwnd);
  if (found != paced_.end()) ShowKeptChange(hwnd, found->second);
}

void MainWindow::ShowKeptChanges() {
  if (paceTimerSet_ && window_ != nullptr) KillTimer(window_, kPaceTimer);
  paceTimerSet_ = false;
  for (auto& [hwnd, paced] : paced_)
    if (paced.text || paced.position || paced.drawnEnabled) ShowKeptChange(hwnd, paced);
}

bool MainWindow::IsEnabled(const std::string& name) const {
  const Control* control = FindCreated(name);
  return control != nullptr && IsWindowEnabled(control->hwnd) != FALSE;
}

void MainWindow::SetEnabled(const std::string& name, bool enabled) {
  const Control* control = FindCreated(name);
  if (control == nullptr) return;
  HWND hwnd = control->hwnd;
  if (!enabled) MoveFocusOff(name, *control);
  SetEnabledLook(*control, enabled);
  if (enabled) ResumeFocus(name, hwnd);
}

void MainWindow::SetEnabledLook(const Control& controlRef, bool enabled) {
  const Control* control = &controlRef;
  HWND hwnd = control->hwnd;
  const auto found = paced_.find(hwnd);
  const bool lookKept = found != paced_.end() && found->second.drawnEnabled;
  const DWORD lastDrawn = found != paced_.end() ? found->second.lastDrawn : 0;
  // Only the page's own buttons, and only shown ones: a tick box draws itself
  // when ticked, too, and switching drawing back on shows a hidden window.
  if (control->kind != ControlKind::Button ||
      (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) == 0 ||
      (!lookKept && (!commandRunning_ || DrawsNow(lastDrawn)))) {
    EnableWindow(hwnd, enabled ? TRUE : FALSE);
    return;
  }
  // The state changes at once; its look is drawn with the kept changes.
  PacedControl& paced = paced_[hwnd];
  if (!paced.drawnEnabled) paced.drawnEnabled = IsWindowEnabled(hwnd) != FALSE;
  SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
  EnableWindow(hwnd, enabled ? TRUE : FALSE);
  SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
  Pace(hwnd, paced);
}

bool MainWindow::IsCheckBox(const std::string& name) const {
  const Control* control = Find(name);
  return control != nullptr && control->kind == ControlKind::RowCheckBox;
}

bool MainWindow::IsTicked(const std::string& name) const {
  const Control* control = FindCreated(name);
  return control != nullptr && control->kind == ControlKind::RowCheckBox &&
         SendMessageW(control->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::SetTicked(const std::string& name, bool ticked) {
  const Control* control = FindCreated(name);
  if (control != nullptr && control->kind == ControlKind::RowCheckBox) {
    SendMessageW(control->hwnd, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void MainWindow::SetProgress(const std::string& progressBarName, int minimum, int maximum,
                             int position) {
  const Control* control = Find(progressBarName);
  if (control == nullptr || control->kind != ControlKind::ProgressBar) return;
  // The bar repaints on every message: the range is sent only when it changes.
  PBRANGE range{};
  SendMessageW(control->hwnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  if (range.iLow != minimum || range.iHigh != maximum) {
    SendMessageW(control->hwnd, PBM_SETRANGE32, minimum, maximum);
  }
  PacedControl& paced = paced_[control->hwnd];
  paced.position = position;
  Pace(control->hwnd, paced);
}
