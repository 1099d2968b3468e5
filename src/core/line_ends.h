#pragma once
// Lines as Windows programs write them: Notepad before Windows 10, cmd and
// the tools it runs end each line in CR LF.
#include <string>

// text with each bare LF as CR LF (a CR LF already there stays one).
std::string WithCrlf(const std::string& text);
