#include "app/history_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/accessible_names.h"
#include "app/history_commands.h"
#include "app/rows/window_scale.h"
#include "sysaccess/win_text.h"

namespace {

const wchar_t kHistoryClass[] = L"TavikHistory";
// Sizes at 96 DPI; the window scales them to the screen's DPI as the main
// window scales the form.
constexpr int kClientWidth = 760, kClientHeight = 460, kMargin = 8, kButtonWidth = 100, kButtonHeight = 26;
constexpr int kTreeId = 100;

// The tree has no caption of its own: a screen reader hears the window's.
bool NameTheTree(HWND, AccessibleAnnotation& annotation) {
  annotation.hasName = true;
  annotation.name = kHistoryCaption;
  return true;
}

LRESULT CALLBACK TreeProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  if (message == WM_GETOBJECT) {
    const LRESULT own = DefSubclassProc(tree, message, wParam, lParam);
    LRESULT answer = 0;
    return AnswerAccessibleObject(tree, wParam, lParam, own, &NameTheTree, answer) ? answer : own;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(tree, TreeProc, id);
  return DefSubclassProc(tree, message, wParam, lParam);
}

class HistoryWindow {
 public:
  HistoryWindow(const CommandContext& ctx, HFONT font, int dpi) : ctx_(ctx), font_(font), dpi_(dpi) {}

  bool Create(HWND owner) {
    RECT frame{0, 0, Px(kClientWidth), Px(kClientHeight)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME);
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    // Centred over the owner, within the work area of the owner's monitor
    // (cut to it where larger), so its buttons stay on the screen.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{0, 0, 0, 0};
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int left = ownerRect.left + ((ownerRect.right - ownerRect.left) - width) / 2;
    int top = ownerRect.top + ((ownerRect.bottom - ownerRect.top) - height) / 2;
    if (work.right > work.left && work.bottom > work.top) {
      width = std::min<int>(width, work.right - work.left);
      height = std::min<int>(height, work.bottom - work.top);
      left = std::max<int>(work.left, std::min<int>(left, work.right - width));
      top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
    }
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, kHistoryClass,
                              Wide(kHistoryCaption).c_str(), style, left, top, width, height, owner, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) return false;
    tree_ = Child(WC_TREEVIEWW, "", WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                        TVS_SHOWSELALWAYS, kTreeId);
    // Tick boxes are asked for once the tree exists, as the control wants.
    SetWindowLongPtrW(tree_, GWL_STYLE, GetWindowLongPtrW(tree_, GWL_STYLE) | TVS_CHECKBOXES);
    if (tree_ != nullptr) SetWindowSubclass(tree_, TreeProc, 1, 0);
    undo_ = Child(L"BUTTON", kUndoChosenText, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    close_ = Child(L"BUTTON", "关闭", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL);
    Layout();
    Fill();
    return tree_ != nullptr && undo_ != nullptr && close_ != nullptr;
  }

  HWND window() const { return window_; }
  bool done() const { return done_; }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case DM_GETDEFID: return MAKELRESULT(IDOK, DC_HASDEFID);
      case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
          UndoChosenRows();
          return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
          done_ = true;
          return 0;
        }
        break;
      case WM_CLOSE:
        done_ = true;
        return 0;
      case WM_SIZE: Layout(); return 0;
      default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
  }

 private:
  HWND Child(const wchar_t* windowClass, const std::string& text, DWORD style, int id) {
    HWND child = CreateWindowExW(0, windowClass, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                                 window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (child != nullptr && font_ != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return child;
  }

  int Px(int length) const { return scale::Px(length, dpi_); }

  void Layout() {
    if (tree_ == nullptr) return;
    RECT client{};
    GetClientRect(window_, &client);
    const int margin = Px(kMargin), buttonWidth = Px(kButtonWidth), buttonHeight = Px(kButtonHeight);
    const int buttonsTop = client.bottom - margin - buttonHeight;
    MoveWindow(tree_, margin, margin, client.right - 2 * margin, buttonsTop - 2 * margin, TRUE);
    MoveWindow(close_, client.right - margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight, TRUE);
    MoveWindow(undo_, client.right - 2 * (margin + buttonWidth), buttonsTop, buttonWidth, buttonHeight, TRUE);
  }

  HTREEITEM Insert(HTREEITEM parent, const std::string& text, std::size_t row) {
    const std::wstring wide = Wide(text);
    TVINSERTSTRUCTW item{};
    item.hParent = parent;
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT | TVIF_PARAM;
    item.item.pszText = const_cast<wchar_t*>(wide.c_str());
    item.item.lParam = static_cast<LPARAM>(row);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }

  // The rows of the history as read now, records closed.
  void Fill() {
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    rows_.clear();
    if (!ReadWindowHistory(ctx_, contents_, entries_)) entries_.clear();
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      const HistoryEntry& entry = entries_[e];
      rows_.push_back({e, HistoryChoice::kWholeEntry});
      const HTREEITEM parent = Insert(TVI_ROOT, HistoryEntryTitle(entry), rows_.size() - 1);
      for (const HistoryChange& change : entry.changes) {
        rows_.push_back({e, change.index});
        Insert(parent, HistoryChangeTitle(change), rows_.size() - 1);
      }
      for (const std::string& putBack : entry.putBack) Insert(parent, "恢复: " + putBack, rows_.size() - 1);
    }
    if (entries_.empty()) Insert(TVI_ROOT, "没有记录的更改", 0);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    const LRESULT first = SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    if (first != 0) SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, first);
  }

  std::size_t RowOf(HTREEITEM item) const {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return static_cast<std::size_t>(data.lParam);
  }

  bool Ticked(HTREEITEM item) const {
    const LRESULT state = SendMessageW(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK);
    return (state >> 12) == 2;  // the state image of a ticked box
  }

  // The ticked rows; none ticked, the selected one.
  std::vector<HistoryChoice> Chosen() const {
    std::vector<HistoryChoice> chosen;
    if (rows_.empty()) return chosen;  // only the line that says there is nothing
    for (LRESULT root = SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0); root != 0;
         root = SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, root)) {
      const HTREEITEM entry = reinterpret_cast<HTREEITEM>(root);
      if (Ticked(entry)) chosen.push_back(rows_[RowOf(entry)]);
      for (LRESULT child = SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, root); child != 0;
           child = SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, child))
        if (Ticked(reinterpret_cast<HTREEITEM>(child))) chosen.push_back(rows_[RowOf(reinterpret_cast<HTREEITEM>(child))]);
    }
    const LRESULT selected = SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0);
    if (chosen.empty() && selected != 0) chosen.push_back(rows_[RowOf(reinterpret_cast<HTREEITEM>(selected))]);
    return chosen;
  }

  void UndoChosenRows() {
    if (UndoChosen(ctx_, entries_, Chosen())) Fill();
    SetFocus(tree_);
  }

  const CommandContext ctx_;  // a copy: the window outlives the call that made it
  HFONT font_;
  int dpi_;
  HWND window_ = nullptr, tree_ = nullptr, undo_ = nullptr, close_ = nullptr;
  JournalContents contents_;
  std::vector<HistoryEntry> entries_;  // point into contents_
  std::vector<HistoryChoice> rows_;    // what each tree row stands for, by its lParam
  bool done_ = false;
};

LRESULT CALLBACK HistoryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<HistoryWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window() != window) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete self;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

bool RegisterHistoryClass() {
  WNDCLASSW windowClass{};
  if (GetClassInfoW(GetModuleHandleW(nullptr), kHistoryClass, &windowClass)) return true;
  windowClass.lpfnWndProc = HistoryProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kHistoryClass;
  return RegisterClassW(&windowClass) != 0;
}

HistoryWindow* Of(HWND window) { return reinterpret_cast<HistoryWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

}  // namespace

HWND CreateHistoryWindow(HWND owner, HFONT font, int dpi, const CommandContext& ctx) {
  if (!RegisterHistoryClass()) return nullptr;
  auto history = std::make_unique<HistoryWindow>(ctx, font, dpi);
  if (!history->Create(owner)) {
    if (history->window() != nullptr) DestroyWindow(history->window());  // its WM_NCDESTROY deletes it
    history.release();
    return nullptr;
  }
  return history.release()->window();
}

void RunHistoryWindow(HWND window) {
  HWND owner = GetWindow(window, GW_OWNER);
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  SetFocus(GetDlgItem(window, kTreeId));
  MSG message;
  bool quit = false;
  while (Of(window) != nullptr && !Of(window)->done()) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The owner first, so the activation goes back to it and not elsewhere.
  if (owner != nullptr) EnableWindow(owner, TRUE);
  if (IsWindow(window)) DestroyWindow(window);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}
