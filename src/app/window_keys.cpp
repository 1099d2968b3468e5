// The main window's keyboard and focus: Tab through the tab strip and the
// shown page, page switching, moving among a list's rows, and a focus that
// is never left on a hidden, disabled or destroyed control.
#include <algorithm>

#include "app/main_window.h"
#include "app/scroll_list.h"

namespace {

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool Usable(HWND hwnd) {
  return hwnd != nullptr && IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

// The tab stops inside container in the dialog manager's order: its shown,
// enabled children, and inside the ones that hold controls of their own.
void CollectTabStops(HWND container, std::vector<HWND>& stops) {
  for (HWND child = GetWindow(container, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if ((style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) continue;
    if ((GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0) {
      CollectTabStops(child, stops);
    } else if ((style & WS_TABSTOP) != 0) {
      stops.push_back(child);
    }
  }
}

bool Focusable(ControlKind kind) {
  return kind == ControlKind::RowButton || kind == ControlKind::RowCheckBox;
}

}  // namespace

bool MainWindow::HandleNavigationKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || KeyDown(VK_MENU)) return false;
  const bool control = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  switch (message.wParam) {
    case VK_TAB:
      if (control) {
        SwitchPage(shift ? -1 : 1);
      } else {
        MoveTabFocus(shift);
      }
      return true;
    case VK_NEXT:
    case VK_PRIOR:
      if (control) {
        SwitchPage(message.wParam == VK_NEXT ? 1 : -1);
        return true;
      }
      return MoveAmongRows(static_cast<UINT>(message.wParam));
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
      return !control && MoveAmongRows(static_cast<UINT>(message.wParam));
    case VK_RETURN: {
      const std::string* name = NameOf(GetFocus());
      if (name == nullptr) return false;
      const Control* focused = Find(*name);
      if (focused == nullptr) return false;
      const bool button = focused->kind == ControlKind::Button ||
                          focused->kind == ControlKind::RowButton ||
                          focused->kind == ControlKind::Link;
      if (!button) return false;
      Click(*name);
      return true;
    }
    default: return false;
  }
}

std::vector<HWND> MainWindow::TabStopsOfShownPage() const {
  std::vector<HWND> stops;
  const int page = SelectedPage();
  if (page >= 0 && page < static_cast<int>(pages_.size())) CollectTabStops(pages_[page], stops);
  return stops;
}

HWND MainWindow::FirstStopOfShownPage() const {
  const std::vector<HWND> stops = TabStopsOfShownPage();
  return stops.empty() ? pageControl_ : stops.front();
}

void MainWindow::MoveTabFocus(bool backwards) {
  // The cycle: the tab strip, then the shown page's stops, then back.
  std::vector<HWND> cycle{pageControl_};
  const std::vector<HWND> stops = TabStopsOfShownPage();
  cycle.insert(cycle.end(), stops.begin(), stops.end());
  HWND focus = GetFocus();
  const auto at = std::find(cycle.begin(), cycle.end(), focus);
  HWND next = nullptr;
  if (at != cycle.end()) {
    const int count = static_cast<int>(cycle.size());
    const int index = static_cast<int>(at - cycle.begin());
    next = cycle[static_cast<size_t>((index + (backwards ? count - 1 : 1)) % count)];
  } else if (focus != nullptr && focus != window_ && IsChild(window_, focus) &&
             IsWindowVisible(focus) && !stops.empty()) {
    // A control that is no tab stop (a field clicked with the mouse): the
    // dialog manager knows its place among the page's controls.
    const int page = SelectedPage();
    HWND step = GetNextDlgTabItem(pages_[static_cast<size_t>(page)], focus, backwards ? TRUE : FALSE);
    next = std::find(stops.begin(), stops.end(), step) != stops.end() ? step : stops.front();
  } else {
    // Nothing of ours has the focus yet: the shown page comes first.
    next = backwards ? cycle.back() : (stops.empty() ? pageControl_ : stops.front());
  }
  // The focus rectangle shows from the first key on.
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  if (next != nullptr) SetFocus(next);
}

void MainWindow::SwitchPage(int step) {
  const int count = static_cast<int>(pages_.size());
  if (count == 0) return;
  const int current = std::max(0, SelectedPage());
  SelectPage((current + step + count) % count);
}

HWND MainWindow::RowFocusTarget(int list, int row, ControlKind preferred) const {
  const std::vector<ListRow>& rows = listRows_[static_cast<size_t>(list)];
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  HWND other = nullptr;
  for (const std::string& name : rows[static_cast<size_t>(row)].controls) {
    const Control* control = Find(name);
    if (control == nullptr || !Focusable(control->kind) || !Usable(control->hwnd)) continue;
    if (control->kind == preferred) return control->hwnd;
    if (other == nullptr) other = control->hwnd;
  }
  return other;
}

int MainWindow::NextFocusableRow(int list, int from, int step, ControlKind preferred) const {
  const int count = static_cast<int>(listRows_[static_cast<size_t>(list)].size());
  for (int row = from + step; row >= 0 && row < count; row += step)
    if (RowFocusTarget(list, row, preferred) != nullptr) return row;
  return -1;
}

bool MainWindow::MoveAmongRows(UINT key) {
  const std::string* name = NameOf(GetFocus());
  if (name == nullptr) return false;
  const Control* focused = Find(*name);
  if (focused == nullptr || focused->list < 0 || !Focusable(focused->kind)) return false;
  const int list = focused->list;
  const std::vector<ListRow>& rows = listRows_[static_cast<size_t>(list)];
  const ControlKind kind = focused->kind;
  const int count = static_cast<int>(rows.size());
  int target = -1;
  switch (key) {
    case VK_DOWN: target = NextFocusableRow(list, focused->row, 1, kind); break;
    case VK_UP: target = NextFocusableRow(list, focused->row, -1, kind); break;
    case VK_HOME:
      ScrollListScrollTo(lists_[list], 0);
      target = NextFocusableRow(list, -1, 1, kind);
      break;
    case VK_END:
      ScrollListScrollTo(lists_[list], rows.empty() ? 0 : rows.back().bottom);
      target = NextFocusableRow(list, count, -1, kind);
      break;
    case VK_NEXT:
    case VK_PRIOR: {
      // A page of rows on: the row a view's height away, or the last one
      // that can take the focus in that direction.
      RECT view{};
      GetClientRect(lists_[list], &view);
      const bool down = key == VK_NEXT;
      const int from = rows[static_cast<size_t>(focused->row)].top;
      const int wanted = down ? from + view.bottom : from - view.bottom;
      for (int row = NextFocusableRow(list, focused->row, down ? 1 : -1, kind); row >= 0;
           row = NextFocusableRow(list, row, down ? 1 : -1, kind)) {
        target = row;
        const int top = rows[static_cast<size_t>(row)].top;
        if (down ? top >= wanted : top <= wanted) break;
      }
      ScrollListScrollTo(lists_[list], ScrollListOffset(lists_[list]) + (down ? view.bottom : -view.bottom));
      break;
    }
    default: return false;
  }
  HWND next = target >= 0 ? RowFocusTarget(list, target, kind) : nullptr;
  if (next != nullptr) SetFocus(next);
  // The focused row shows even where the keys found no other row.
  OnControlFocus(GetFocus());
  return true;
}

void MainWindow::OnControlFocus(HWND hwnd) {
  const std::string* name = NameOf(hwnd);
  if (name == nullptr) return;
  lastFocus_ = hwnd;
  const Control* control = Find(*name);
  if (control == nullptr || control->list < 0 || control->row < 0) return;
  const ListRow& row = listRows_[static_cast<size_t>(control->list)][static_cast<size_t>(control->row)];
  ScrollListShowBand(lists_[control->list], row.top, row.bottom);
  // The mouse shows a row's preview by hovering; the keyboard by focusing.
  if (keyboardInput_ && Focusable(control->kind)) ShowFocusTip(hwnd);
}

HWND MainWindow::FallbackFocusOfPage(int page, HWND except) const {
  // The page's first button that can take the focus, else the tab strip.
  for (const FixedControl& fixed : FixedControls()) {
    if (fixed.page != page || fixed.kind != FixedKind::Button) continue;
    const Control* control = Find(fixed.name);
    if (control != nullptr && control->hwnd != except && Usable(control->hwnd)) return control->hwnd;
  }
  return pageControl_;
}

void MainWindow::MoveFocusOff(const std::string& name, const Control& control) {
  HWND focus = GetFocus();
  if (control.hwnd == nullptr || (focus != control.hwnd && !IsChild(control.hwnd, focus))) return;
  HWND target = nullptr;
  if (control.list >= 0 && control.row >= 0) {
    // A row control: the same row's other control, else the next row, else
    // the row before it.
    const ControlKind other =
        control.kind == ControlKind::RowButton ? ControlKind::RowCheckBox : ControlKind::RowButton;
    for (const std::string& member : listRows_[static_cast<size_t>(control.list)][static_cast<size_t>(control.row)].controls) {
      const Control* candidate = Find(member);
      if (candidate != nullptr && candidate->kind == other && candidate->hwnd != control.hwnd &&
          Usable(candidate->hwnd))
        target = candidate->hwnd;
    }
    for (const int step : {1, -1}) {
      if (target != nullptr) break;
      const int row = NextFocusableRow(control.list, control.row, step, control.kind);
      if (row >= 0) target = RowFocusTarget(control.list, row, control.kind);
      if (target == control.hwnd) target = nullptr;
    }
  }
  if (target == nullptr) {
    HWND page = GetParent(control.hwnd);
    if (control.list >= 0) page = GetParent(lists_[control.list]);
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    target = FallbackFocusOfPage(found != pages_.end() ? static_cast<int>(found - pages_.begin()) : -2,
                                 control.hwnd);
  }
  SetFocus(target);
  parkedFocus_ = target;
  focusResume_ = name;
}

void MainWindow::ResumeFocus(const std::string& name, HWND hwnd) {
  if (focusResume_ != name) return;
  focusResume_.clear();
  if (parkedFocus_ != nullptr && GetFocus() == parkedFocus_ && Usable(hwnd)) SetFocus(hwnd);
}

void MainWindow::RestoreFocus() {
  if (lastFocus_ == nullptr) return;  // nothing had the focus yet
  HWND focus = GetFocus();
  if (focus != nullptr && focus != window_ && IsChild(window_, focus)) return;
  if (Usable(lastFocus_) && IsChild(window_, lastFocus_)) {
    SetFocus(lastFocus_);
  } else {
    SetFocus(FirstStopOfShownPage());
  }
}

void MainWindow::FocusShownPage() {
  HWND focus = GetFocus();
  if (focus == pageControl_ && focus != nullptr) return;  // the tab strip keeps it
  HWND target = FirstStopOfShownPage();
  // Nothing of ours focused yet (the window itself): the first Tab finds the page.
  if (focus != nullptr && focus != window_ && IsChild(window_, focus)) {
    SetFocus(target);
  } else if (lastFocus_ != nullptr && lastFocus_ != pageControl_ && !IsWindowVisible(lastFocus_)) {
    lastFocus_ = target;  // where the focus goes when the window is active again
  }
}

LRESULT CALLBACK MainWindow::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR window) {
  auto* self = reinterpret_cast<MainWindow*>(window);
  switch (message) {
    case WM_SETFOCUS:
      self->OnControlFocus(hwnd);
      break;
    case WM_KILLFOCUS:
      if (self->focusTipFor_ == hwnd) self->HideFocusTip();
      break;
    case WM_GETOBJECT: {
      const LRESULT own = DefSubclassProc(hwnd, message, wParam, lParam);
      LRESULT answer = 0;
      if (self->Annotated(hwnd) &&
          AnswerAccessibleObject(hwnd, wParam, lParam, own, &MainWindow::AnnotationOf, answer))
        return answer;
      return own;
    }
    case WM_NCDESTROY:
      if (self->focusTipFor_ == hwnd) self->HideFocusTip();
      RemoveWindowSubclass(hwnd, ControlProc, id);
      if (self->lastFocus_ == hwnd) self->lastFocus_ = nullptr;
      if (self->parkedFocus_ == hwnd) self->parkedFocus_ = nullptr;
      break;
    default: break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void MainWindow::NoteRowMember(int list, const std::string& name, ControlKind kind, int top,
                               int height) {
  std::vector<ListRow>& rows = listRows_[static_cast<size_t>(list)];
  bool& open = rowOpen_[static_cast<size_t>(list)];
  if (!open) {
    // A row reaches from the line above it (the list's top for the first).
    ListRow row;
    row.top = rows.empty() ? 0 : rows.back().bottom;
    row.bottom = top + height;
    rows.push_back(row);
    open = true;
  }
  ListRow& row = rows.back();
  row.top = std::min(row.top, top);
  row.bottom = std::max(row.bottom, top + height);
  row.controls.push_back(name);
  controls_[name].row = static_cast<int>(rows.size()) - 1;
  // The line under a row ends it.
  if (kind == ControlKind::RowSeparator) open = false;
}
