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

// Pixels moved by one line of the scroll bar (and by one wheel notch).
constexpr int kScrollLineStep = 8;

// Current vertical scroll offset; rows are placed at their top minus it.
int ScrollListOffset(HWND list);
// A row control now reaches down to bottom (in row coordinates).
void ScrollListExtend(HWND list, int bottom);
// The list was emptied: no range, back at the top.
void ScrollListReset(HWND list);
// A rebuild of the rows: the list stops drawing and the range is only noted;
// the end sizes the scroll bar once and repaints the list and its rows once.
void ScrollListBeginUpdate(HWND list);
void ScrollListEndUpdate(HWND list);
