#pragma once
// The main window's commands as plain functions over RowHost, so tests can
// drive every route and frame without a window. The window's handlers call
// these; they do no Windows calls of their own.
#include <string>

#include "app/command_context.h"
#include "app/form_layout.h"

extern const char* const kUnsupportedSystemText;  // "提示：不支持当前系统！"
// The registry one-click completion texts; a worker that could not do
// everything returns one of them followed by what it could not do.
extern const char* const kRegistryOptimisedText;
extern const char* const kRegistryRestoredText;

// Runs a worker that reads its family's catalogue, given the family of the
// facts' edition; false, and nothing run, when the edition is in neither family.
bool RunForServedEdition(const ListWorker& worker, RowHost& host, const SystemFacts& facts);

// Label4's line: program name, 28 spaces, "程序版本:" and the version.
std::string AboutVersionLine(const std::string& fileVersion);

void FormShow(const CommandContext& ctx);  // the three scans before the window opens

// The commands of the fixed buttons, by what they do (form_layout.cpp names
// each button's command).
namespace commands {
void ScanRegistry(const CommandContext& ctx);
void RestoreRegistryDefaults(const CommandContext& ctx);
void OptimiseTickedRegistry(const CommandContext& ctx);
void TickAllRegistry(const CommandContext& ctx);
void InvertRegistryTicks(const CommandContext& ctx);
void ScanServices(const CommandContext& ctx);
void RestoreServiceDefaults(const CommandContext& ctx);
void OptimiseTickedServices(const CommandContext& ctx);
void ApplyServicePlan(const CommandContext& ctx, const PlanChoice& choice);
void TickAllServices(const CommandContext& ctx);
void InvertServiceTicks(const CommandContext& ctx);
void ScanStartup(const CommandContext& ctx);
// After a command that may have changed any page: the shell told, every page
// scanned again; nothing once the window is closing.
void RescanAfterChange(const CommandContext& ctx);
}  // namespace commands

// Runs the command a fixed button names; choice is the plan box's selection
// (read only by ApplyServicePlan).
void RunFixedCommand(const CommandContext& ctx, FixedCommand command, const PlanChoice& choice);

// The system menu's undo of the last command not yet undone: a Yes/No
// question listing what will be put back, then every page scanned again.
void UndoLastCommand(const CommandContext& ctx);

// A row button of a list was clicked; the start-up list's handler depends on
// the section the name belongs to.
void RowButtonClick(const CommandContext& ctx, ResultList list, const std::string& buttonName);
