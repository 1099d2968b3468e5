#pragma once
// The history window: the journal's records and undos, newest first, in a
// tree; each record opens to its changes with their states. Records and
// changes are chosen with their tick boxes (none ticked: the selected row),
// and "撤销所选" takes them back through UndoChosen, after which the tree
// is read again. Modal over its owner; Tab, the arrow keys, Space (tick),
// Enter (撤销所选) and Escape (close) work as in a dialog box; Tab goes
// tree, 撤销所选, 关闭. Screen readers hear the tree as "更改记录" and the
// buttons by their captions.
#include <windows.h>

#include "app/command_context.h"

// The window, made and filled but not yet shown; null when it cannot be made.
// Its sizes are scaled to dpi (the main window's), and it stays within the
// work area of its owner's monitor.
HWND CreateHistoryWindow(HWND owner, HFONT font, int dpi, const CommandContext& ctx);
// Shows the window over its owner until the user closes it.
void RunHistoryWindow(HWND window);
