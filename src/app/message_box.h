#pragma once
// Every message box of the window goes through ShowAppMessage, so tests can
// take the place of the user: record what is asked and answer Yes or No.
#include <functional>
#include <string>

#include <windows.h>

// Receives text, caption and style (MB_* flags); returns the button pressed (IDOK, IDYES, IDNO).
using MessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, unsigned style)>;

// An empty hook restores the real message box.
void SetMessageBoxHook(MessageBoxHook hook);

int ShowAppMessage(HWND owner, const std::string& text, const std::string& caption,
                   unsigned style);
