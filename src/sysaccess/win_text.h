#pragma once
// UTF-8 <-> the wide strings of the W functions (sysaccess only).
#include <string>

std::wstring Wide(const std::string& utf8);
std::string Narrow(const std::wstring& wide);
std::string Narrow(const wchar_t* wide);
