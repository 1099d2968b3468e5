#pragma once
// The system menu's profiles (docs/profile.md): the window's ticks and the
// machine's states saved as a profile, and a profile applied after a Yes/No
// question listing what it would change, as one journal record that the
// system menu's undo takes back. The window asks for the file with the
// standard dialogs and passes its path; these do no Windows calls of their own.
#include <string>

#include "app/command_context.h"

extern const char* const kSaveProfileMenuText;   // "保存为配置文件(&E)…"
extern const char* const kApplyProfileMenuText;  // "应用配置文件(&I)…"

namespace commands {
void SaveProfileTo(const CommandContext& ctx, const std::string& path);
void ApplyProfileFrom(const CommandContext& ctx, const std::string& path);
}  // namespace commands
