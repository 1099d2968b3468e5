#pragma once
// The "文件哈希" property page: one read-only field per enabled digest,
// computed on a worker thread with a progress bar; closing the page cancels it.
#include <windows.h>
#include <prsht.h>

#include <string>

// A page for filePath, or nullptr. The page keeps the DLL loaded until the
// sheet releases it.
HPROPSHEETPAGE CreateHashPage(const std::wstring& filePath);
