/*
 * Writes and removes the HKEY_LOCAL_MACHINE entries that let the shell load this DLL as a property
 * sheet handler for every file type. RegisterHashPage chains its writes with &&, so the first
 * failed write skips the rest; it then calls UnregisterHashPage to clear whatever was already
 * written. UnregisterHashPage runs every removal even after one fails, and reports failure if any
 * removal failed. A key or value that is already absent counts as removed, so unregistering twice
 * succeeds.
 */
#include "hashtab/registration.h"

#include <olectl.h>
#include <shlwapi.h>

#include <string>

#include "hashtab/module_state.h"

const wchar_t kHashPageClassKey[] =
    L"SOFTWARE\\Classes\\CLSID\\{A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}";
const wchar_t kHashPageHandlerKey[] = L"SOFTWARE\\Classes\\*\\shellex\\PropertySheetHandlers\\HashTab";
const wchar_t kApprovedExtensionsKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

namespace {

const wchar_t kDescription[] = L"文件哈希属性页";

// Creates the key when it is missing, asking only for set-value access. The byte count includes
// the terminating null, so a 3-character text is written as 8 bytes.
bool WriteText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                      nullptr) != ERROR_SUCCESS)
    return false;
  LONG status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

// Absent afterwards counts as success.
bool RemoveTree(const wchar_t* key) {
  DWORD status = SHDeleteKeyW(HKEY_LOCAL_MACHINE, key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// Only this class id's value is deleted from the Approved key, because that key is shared with
// other extensions. A missing key or a missing value both count as success.
bool RemoveApproval() {
  HKEY handle = nullptr;
  LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, 0, KEY_SET_VALUE, &handle);
  if (status == ERROR_FILE_NOT_FOUND) return true;
  if (status != ERROR_SUCCESS) return false;
  status = RegDeleteValueW(handle, kHashPageClassIdText);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace

HRESULT RegisterHashPage() {
  const std::wstring path = ModulePath();
  const std::wstring server = std::wstring(kHashPageClassKey) + L"\\InprocServer32";
  bool ok = !path.empty() && WriteText(kHashPageClassKey, nullptr, kDescription) &&
            WriteText(server, nullptr, path) && WriteText(server, L"ThreadingModel", L"Apartment") &&
            WriteText(kHashPageHandlerKey, nullptr, kHashPageClassIdText) &&
            WriteText(kApprovedExtensionsKey, kHashPageClassIdText, kDescription);
  if (ok) return S_OK;
  // Leave nothing half-registered behind.
  UnregisterHashPage();
  return SELFREG_E_CLASS;
}

HRESULT UnregisterHashPage() {
  bool ok = RemoveTree(kHashPageHandlerKey);
  // The removal is placed before "&& ok" so that it still runs after an earlier failure.
  ok = RemoveTree(kHashPageClassKey) && ok;
  ok = RemoveApproval() && ok;
  return ok ? S_OK : SELFREG_E_CLASS;
}
