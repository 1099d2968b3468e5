#pragma once
// The history window's commands without the window: the history as it
// lists it, and "撤销所选", which shows what will be put back (and what
// cannot, and why), asks, and does it. Tests drive these with a recording
// host; history_window.cpp only shows the rows and gathers the choice.
#include <string>
#include <vector>

#include "app/command_context.h"
#include "journal/history.h"

extern const char* const kHistoryMenuText;   // the system menu's entry: "更改记录(&H)…"
extern const char* const kHistoryCaption;    // the window's caption
extern const char* const kUndoChosenText;    // its undo button: "撤销所选(&U)"

// The journal as the history window lists it; false, the user told, when it
// cannot be read. entries point into contents.
bool ReadWindowHistory(const CommandContext& ctx, JournalContents& contents, std::vector<HistoryEntry>& entries);

// Takes back the chosen rows of entries: judged first as a dry run, each
// record on its own; what can be put back is listed in a Yes/No question
// with what was changed since by other means (put back all the same) and
// what cannot be, with why (left as it is); Yes puts it back, and every page
// is scanned again. Nothing is asked when nothing can be put back: the user
// is told why. True when something was put back.
bool UndoChosen(const CommandContext& ctx, const std::vector<HistoryEntry>& entries,
                const std::vector<HistoryChoice>& chosen);
