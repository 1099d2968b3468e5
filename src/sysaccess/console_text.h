#pragma once
// Text out of a console program: UTF-16 through the console itself when the
// stream is a console, so Chinese shows whatever the console's code page;
// UTF-8 bytes when the stream is redirected to a file or pipe.
#include <string>
#include <vector>

enum class ConsoleStream { Output, Error };

// Writes the UTF-8 text whole; false when the stream refused it.
bool WriteConsoleText(ConsoleStream stream, const std::string& utf8);

// The program's arguments (without the program name) as UTF-8.
std::vector<std::string> ArgumentsAsUtf8(int count, wchar_t** arguments);
