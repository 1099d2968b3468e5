// What the main window tells screen readers about its controls, and the row
// preview shown from the keyboard.
#include <oleacc.h>

#include "app/main_window.h"
#include "app/rows/row_names.h"
#include "app/ui_text.h"

// Static entry for the accessibility layer: the MainWindow is found through the top-level window's
// GWLP_USERDATA, so any control under it can be annotated; false when none is stored.
bool MainWindow::AnnotationOf(HWND control, AccessibleAnnotation& annotation) {
  HWND root = GetAncestor(control, GA_ROOT);
  auto* self = root != nullptr ? reinterpret_cast<MainWindow*>(GetWindowLongPtrW(root, GWLP_USERDATA))
                               : nullptr;
  return self != nullptr && self->Annotate(control, annotation);
}

// Says without building any text whether a control's kind is one of those Annotate fills in.
bool MainWindow::Annotated(HWND control) const {
  const std::string* name = NameOf(control);
  if (name == nullptr) return false;
  switch (KindOf(*name)) {
    case ControlKind::RowButton:
    case ControlKind::RowCheckBox:
    case ControlKind::RowImage:
    case ControlKind::RowEdit:
    case ControlKind::Link: return true;
    default: return false;
  }
}

// Fills the annotation by the control's kind; hasName is set only where the name is replaced, so a
// tick box keeps its caption as its name.
bool MainWindow::Annotate(HWND hwnd, AccessibleAnnotation& annotation) const {
  const std::string* name = NameOf(hwnd);
  const Control* control = name != nullptr ? Find(*name) : nullptr;
  if (control == nullptr) return false;
  switch (control->kind) {
    case ControlKind::RowButton:
      // Dozens of "立即优化": each says which item it acts on.
      annotation.hasName = true;
      annotation.name = rows::RowButtonName(WindowTextOf(hwnd), RowItemTitle(*control));
      annotation.description = RowPreview(*name);
      return true;
    case ControlKind::RowCheckBox:
      // Its caption names the item already; the preview says what it changes.
      annotation.description = RowPreview(*name);
      return true;
    case ControlKind::RowImage:
      annotation.hasName = true;
      annotation.name = rows::RowIconName(control->iconIndex);
      annotation.role = ROLE_SYSTEM_GRAPHIC;
      return true;
    case ControlKind::RowEdit: {
      // The fields have no label before them: named by what they hold.
      int field = 0;
      for (const std::string& member :
           listRows_[static_cast<size_t>(control->list)][static_cast<size_t>(control->row)].controls) {
        if (member == *name) break;
        if (KindOf(member) == ControlKind::RowEdit) ++field;
      }
      annotation.hasName = true;
      annotation.name = rows::EntryFieldName(field);
      return true;
    }
    case ControlKind::Link:
      annotation.hasName = true;
      annotation.name = GetCaption(*name);
      annotation.role = ROLE_SYSTEM_LINK;
      return true;
    default: return false;
  }
}

// A tick box's caption wins at once; the first edit field's text is kept only in case no tick box
// follows. Controls outside a row have no title.
std::string MainWindow::RowItemTitle(const Control& control) const {
  if (control.list < 0 || control.row < 0) return std::string();
  // The row's tick box, else its name field, carries the item's title.
  std::string title;
  for (const std::string& member :
       listRows_[static_cast<size_t>(control.list)][static_cast<size_t>(control.row)].controls) {
    const Control* other = Find(member);
    if (other == nullptr || other->hwnd == nullptr) continue;
    if (other->kind == ControlKind::RowCheckBox) return WindowTextOf(other->hwnd);
    if (other->kind == ControlKind::RowEdit && title.empty()) title = WindowTextOf(other->hwnd);
  }
  return title;
}

// Empty when no preview worker is set; otherwise the worker gets the current facts and the
// control's name.
std::string MainWindow::RowPreview(const std::string& name) const {
  return workers_.rowPreview ? workers_.rowPreview(facts_(), name) : std::string();
}

void MainWindow::ShowFocusTip(HWND control) {
  // One focus tip at a time: the previous tool is removed first.
  HideFocusTip();
  if (!workers_.rowPreview) return;
  if (rowTips_ == nullptr) CreateRowTips();
  if (rowTips_ == nullptr) return;
  // A tool of its own, placed under the control: the mouse's tools follow
  // the pointer.
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // TTF_TRACK with TTF_ABSOLUTE shows the tip at a given screen point; its text is asked for
  // through a callback when shown.
  tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  if (!SendMessageW(rowTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return;
  focusTipFor_ = control;
  RECT rect{};
  GetWindowRect(control, &rect);
  // Two pixels under the control's bottom left corner, in the screen coordinates GetWindowRect
  // gives.
  SendMessageW(rowTips_, TTM_TRACKPOSITION, 0, MAKELPARAM(rect.left, rect.bottom + 2));
  SendMessageW(rowTips_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::HideFocusTip() {
  if (focusTipFor_ == nullptr || rowTips_ == nullptr) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(focusTipFor_);
  // Deactivated, then deleted, finding the tool by the same window and control handle it was added
  // with.
  SendMessageW(rowTips_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(rowTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  focusTipFor_ = nullptr;
}
