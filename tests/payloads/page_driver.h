#pragma once
// Drives the hash page as the shell does: creates the registered class,
// hands it a one-file selection through IShellExtInit, lets
// IShellPropSheetExt::AddPages add its page to a property sheet, and reads
// the page's fields once the digests are shown. Shared by the 32-bit tests
// and the 64-bit probe program.
#include <windows.h>

#include <string>
#include <vector>

struct HashPageRow {
  std::string name;   // "MD5:", ...
  std::string value;  // the digest field's text
};

struct HashPageReading {
  HRESULT created = E_FAIL;      // CoCreateInstance
  HRESULT initialized = E_FAIL;  // IShellExtInit::Initialize
  HRESULT added = E_FAIL;        // IShellPropSheetExt::AddPages
  int pagesAdded = 0;
  bool finished = false;         // the status line reported the end in time
  std::string fileName;          // the name line of the page
  std::vector<HashPageRow> rows; // the visible rows
  std::string status;
  bool fieldsReadOnly = true;
};

// The calling thread must have initialised COM (apartment-threaded).
HashPageReading ReadHashPage(const std::wstring& filePath, DWORD timeoutMs);

// Only the Initialize step, for selections the page must refuse.
HRESULT InitializeHashPage(const std::vector<std::wstring>& selection);

std::string Utf8(const std::wstring& text);
std::wstring Utf16(const std::string& text);
