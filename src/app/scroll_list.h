#pragma once
// The white scrolling containers that hold the result rows. The vertical
// scroll bar follows the rows: its range is the lowest bottom edge of any row
// control. Notifications of the row controls go on to the top-level window.
#include <windows.h>

extern const wchar_t* const kScrollListClass;

bool RegisterScrollListClass(HINSTANCE instance);

// Containers (pages, lists) hand their controls' notifications to the
// top-level window, which knows every control by name. True when handed on.
bool ForwardControlNotification(HWND container, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& result);

// Pixels moved by one line of the scroll bar (and by one wheel notch), at
// 96 DPI: the window sets each list's step at its DPI.
constexpr int kScrollLineStep = 8;
void ScrollListSetLineStep(HWND list, int pixels);
// The brush the list's background is painted with (white unless set); the
// caller keeps it alive while the list uses it.
void ScrollListSetBackground(HWND list, HBRUSH background);

// Sent to the top-level window before a list scrolls (lParam: the list), so
// that rows it only noted are made before they come into view.
constexpr UINT kScrollListWillScroll = WM_APP + 1;

// Current vertical scroll offset; rows are placed at their top minus it.
int ScrollListOffset(HWND list);
// The bottom edge of the list's visible part, in row coordinates: a row whose
// top lies at or below it is not seen until the list scrolls.
int ScrollListViewBottom(HWND list);
// A row control now reaches down to bottom (in row coordinates).
void ScrollListExtend(HWND list, int bottom);
// The list was emptied: no range, back at the top.
void ScrollListReset(HWND list);
// A rebuild of the rows: the list stops drawing and the range is only noted;
// the end sizes the scroll bar once and repaints the list and its rows once.
// Begin is false when the list was already being rebuilt: that rebuild ends it.
bool ScrollListBeginUpdate(HWND list);
void ScrollListEndUpdate(HWND list);

// Scrolls the list to show its content from offset on (kept within the
// range); the top-level window hears of it first, as for the scroll bar.
void ScrollListScrollTo(HWND list, int offset);
// Scrolls as little as needed for content rows top..bottom to show whole
// (their top, when they are taller than the view).
void ScrollListShowBand(HWND list, int top, int bottom);
