#pragma once
// The window's commands and the journal: each command that changes the
// system runs inside one record; the system menu's undo (commands.h) asks
// its question in the words of UndoQuestion.
#include <functional>
#include <string>
#include <vector>

#include "app/command_context.h"
#include "journal/journal_store.h"
#include "journal/undo.h"

extern const char* const kUndoMenuText;  // the system menu's entry

// A list for a message box, one indented line each; a box stays on the
// screen, so after 20 lines the rest is counted: "…(共 N <unit>)".
std::string ShownLines(const std::vector<std::string>& lines, const char* unit);

// A message box captioned "信息" with the warning icon.
void ShowWarning(const CommandContext& ctx, const std::string& text);

// Runs run inside a journal record named label (the command as the user knows
// it). When the journal cannot be kept nothing runs, the user is told, and the
// result is false. Without a journal (ctx.journal null) run simply runs.
bool RunRecorded(const CommandContext& ctx, const std::string& label,
                 const std::function<void()>& run);

// RunRecorded for a whole-system command: when ctx.restorePoints is set, a
// system restore point is made just before the command's first change (the
// status line statusLabel shows "正在创建系统还原点…" meanwhile) and ended
// with the command. restorePointNote gets the paragraph for the command's
// message when none could be made, "" otherwise.
bool RunRecordedWithRestorePoint(const CommandContext& ctx, const std::string& label,
                                 const std::string& statusLabel, const std::function<void()>& run,
                                 std::string& restorePointNote);

// Takes the journal's lock for an undo (lock holds it) and reads the
// journal into contents, back as far as want asks; false, the user told
// why, when it cannot. A notice of a journal folder moved aside is shown on
// the way.
bool OpenJournalForUndo(const CommandContext& ctx, HeldFile& lock, JournalContents& contents,
                        const JournalWant& want = JournalWant::Everything());

// The question asked before undo: the command, what will be put back, and
// what was changed again since by other means.
std::string UndoQuestion(const UndoCheck& check, std::size_t unreadableLines);
