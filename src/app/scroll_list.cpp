/*
 * Implements a window class that scrolls its row controls by moving the child windows themselves.
 * Each list keeps a ScrollState, created at WM_NCCREATE, freed at WM_NCDESTROY and reached through
 * GWLP_USERDATA. Callers grow the content height with ScrollListExtend and clear it with
 * ScrollListReset; between ScrollListBeginUpdate and ScrollListEndUpdate drawing and bar updates
 * wait until the end. Every scroll goes through ScrollTo; bar requests and ScrollListScrollTo
 * first tell the top-level window.
 */
#include "app/scroll_list.h"

#include <algorithm>

const wchar_t* const kScrollListClass = L"TavikScrollList";

namespace {

// offset and contentHeight are in row coordinates: how far the content is scrolled down, and the
// lowest row bottom noted since the last reset.
struct ScrollState {
  int offset = 0;
  int contentHeight = 0;
  int lineStep = kScrollLineStep;
  HBRUSH background = nullptr;  // nullptr: the class's white
  bool updating = false;  // rows are being rebuilt: no drawing, no range changes
};

ScrollState* StateOf(HWND list) {
  return reinterpret_cast<ScrollState*>(GetWindowLongPtrW(list, GWLP_USERDATA));
}

int ViewHeight(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  return client.bottom - client.top;
}

void UpdateScrollBar(HWND list, const ScrollState& state) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // Rows that fit need no bar: an empty range hides it.
  if (state.contentHeight > ViewHeight(list)) {
    // nMax is inclusive, so with the view height as the page the thumb can reach offset
    // contentHeight minus the view height.
    info.nMax = state.contentHeight - 1;
    info.nPage = static_cast<UINT>(ViewHeight(list));
    info.nPos = state.offset;
  }
  SetScrollInfo(list, SB_VERT, &info, TRUE);
}

// Children are counted first so the deferred move reserves one slot each; a failed DeferWindowPos
// gives null, which ends the loop and applies nothing.
void MoveRowsBy(HWND list, int delta) {
  int count = 0;
  for (HWND child = GetWindow(list, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    ++count;
  HDWP moves = BeginDeferWindowPos(count);
  for (HWND child = GetWindow(list, GW_CHILD); child != nullptr && moves != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&rect), 2);
    moves = DeferWindowPos(moves, child, nullptr, rect.left, rect.top + delta, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  if (moves != nullptr) EndDeferWindowPos(moves);
}

void ScrollTo(HWND list, ScrollState& state, int wanted) {
  // Example: contentHeight 500 and a 300-pixel view give limit 200; a request for 260 scrolls to
  // 200, one for -10 to 0.
  const int limit = std::max(0, state.contentHeight - ViewHeight(list));
  const int target = std::clamp(wanted, 0, limit);
  if (target == state.offset) return;
  // Positive when scrolling up: going from offset 40 to 16 moves every row down by 24.
  const int delta = state.offset - target;
  state.offset = target;
  // One operation: the visible part is moved on the screen with its rows,
  // every row window (those outside the view too: no rectangle given) moves
  // by delta, and only the strip uncovered is painted afresh.
  if (!IsWindowVisible(list) ||
      ScrollWindowEx(list, 0, delta, nullptr, nullptr, nullptr, nullptr,
                     SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE) == ERROR) {
    // A list not on the screen (its page hidden) has nothing to move there,
    // and the system scrolls nothing of it: its rows move in one deferred move.
    MoveRowsBy(list, delta);
  }
  UpdateScrollBar(list, state);
}

// The drag position is read from the bar rather than from the message word, so it is not held to
// 16 bits.
int TrackPosition(HWND list) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(list, SB_VERT, &info);
  return info.nTrackPos;
}

void OnVScroll(HWND list, ScrollState& state, int request) {
  const int page = ViewHeight(list);
  switch (request) {
    case SB_LINEDOWN: ScrollTo(list, state, state.offset + state.lineStep); break;
    case SB_LINEUP: ScrollTo(list, state, state.offset - state.lineStep); break;
    case SB_PAGEDOWN: ScrollTo(list, state, state.offset + page); break;
    case SB_PAGEUP: ScrollTo(list, state, state.offset - page); break;
    case SB_TOP: ScrollTo(list, state, 0); break;
    // Asks for the whole height; ScrollTo clamps it to the last full view.
    case SB_BOTTOM: ScrollTo(list, state, state.contentHeight); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(list, state, TrackPosition(list)); break;
    default: break;
  }
}

LRESULT CALLBACK ScrollListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before the switch, so at WM_NCCREATE it is still null and the new state serves from the
  // next message on.
  ScrollState* state = StateOf(list);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ScrollState));
      break;
    case WM_CREATE:
      if (state != nullptr) UpdateScrollBar(list, *state);
      break;
    case WM_NCDESTROY:
      delete state;
      SetWindowLongPtrW(list, GWLP_USERDATA, 0);
      break;
    case WM_ERASEBKGND:
      if (state != nullptr && state->background != nullptr) {
        RECT client{};
        GetClientRect(list, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, state->background);
        // Returning 1 marks the background as erased; with no brush set, default handling paints
        // the class's white brush.
        return 1;
      }
      break;
    case WM_VSCROLL:
      // Sent rather than posted, so the top-level window finishes before the rows move.
      SendMessageW(GetAncestor(list, GA_ROOT), kScrollListWillScroll, 0,
                   reinterpret_cast<LPARAM>(list));
      if (state != nullptr) OnVScroll(list, *state, LOWORD(wParam));
      return 0;
    default: break;
  }
  LRESULT result = 0;
  // Every message not returned above, including those the switch only breaks from, offers row
  // notifications to the top-level window before default handling.
  if (ForwardControlNotification(list, message, wParam, lParam, result)) return result;
  return DefWindowProcW(list, message, wParam, lParam);
}

}  // namespace

bool ForwardControlNotification(HWND container, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
      // The top-level window's answer, such as a brush for a WM_CTLCOLOR message, becomes the
      // container's own.
      result = SendMessageW(GetAncestor(container, GA_ROOT), message, wParam, lParam);
      return true;
    default: return false;
  }
}

bool RegisterScrollListClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ScrollListProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kScrollListClass;
  // A second registration in the same process counts as success.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void ScrollListSetLineStep(HWND list, int pixels) {
  if (ScrollState* state = StateOf(list); state != nullptr && pixels > 0) state->lineStep = pixels;
}

void ScrollListSetBackground(HWND list, HBRUSH background) {
  if (ScrollState* state = StateOf(list)) state->background = background;
}

int ScrollListOffset(HWND list) {
  const ScrollState* state = StateOf(list);
  return state != nullptr ? state->offset : 0;
}

int ScrollListViewBottom(HWND list) { return ScrollListOffset(list) + ViewHeight(list); }

void ScrollListExtend(HWND list, int bottom) {
  ScrollState* state = StateOf(list);
  if (state == nullptr || bottom <= state->contentHeight) return;
  state->contentHeight = bottom;
  // Each range change redraws the bar: a rebuild sizes it once at its end.
  if (!state->updating) UpdateScrollBar(list, *state);
}

void ScrollListReset(HWND list) {
  ScrollState* state = StateOf(list);
  if (state == nullptr) return;
  state->offset = 0;
  state->contentHeight = 0;
  if (!state->updating) UpdateScrollBar(list, *state);
}

bool ScrollListBeginUpdate(HWND list) {
  ScrollState* state = StateOf(list);
  // A second begin changes nothing and returns false, leaving the end to the rebuild already under
  // way.
  if (state == nullptr || state->updating) return false;
  state->updating = true;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  return true;
}

void ScrollListEndUpdate(HWND list) {
  ScrollState* state = StateOf(list);
  if (state == nullptr || !state->updating) return;
  state->updating = false;
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // The bar is sized once from the range noted during the rebuild, then the list, its frame and
  // all rows repaint.
  UpdateScrollBar(list, *state);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void ScrollListScrollTo(HWND list, int offset) {
  ScrollState* state = StateOf(list);
  if (state == nullptr) return;
  SendMessageW(GetAncestor(list, GA_ROOT), kScrollListWillScroll, 0, reinterpret_cast<LPARAM>(list));
  ScrollTo(list, *state, offset);
}

void ScrollListShowBand(HWND list, int top, int bottom) {
  const ScrollState* state = StateOf(list);
  if (state == nullptr) return;
  const int view = ViewHeight(list);
  // Example, view 300 at offset 100: band 50..80 scrolls to 50, band 350..420 to 120, and band
  // 150..380 is already shown.
  if (top < state->offset || bottom - top > view) {
    ScrollListScrollTo(list, top);
  } else if (bottom > state->offset + view) {
    ScrollListScrollTo(list, bottom - view);
  }
}
