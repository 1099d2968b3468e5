#include "sysaccess/file_dialogs.h"

// windows.h first: commdlg.h builds on it.
#include <windows.h>

#include <commdlg.h>

#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

// Profiles are JSON; any file may still be chosen.
const wchar_t kFilter[] = L"配置文件 (*.json)\0*.json\0所有文件 (*.*)\0*.*\0";

bool Ask(HWND owner, const std::string& title, const std::string& suggestedName, bool save,
         std::string& path) {
  wchar_t buffer[MAX_PATH * 4] = {};
  const std::wstring suggested = Wide(suggestedName);
  suggested.copy(buffer, sizeof buffer / sizeof buffer[0] - 1);
  const std::wstring caption = Wide(title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer;
  dialog.nMaxFile = sizeof buffer / sizeof buffer[0];
  dialog.lpstrTitle = caption.c_str();
  dialog.lpstrDefExt = L"json";
  // The program's working folder stays where it is.
  dialog.Flags = OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  using AskFn = decltype(&GetOpenFileNameW);
  static const auto askSave = SystemFunction<AskFn>("comdlg32.dll", "GetSaveFileNameW");
  static const auto askOpen = SystemFunction<AskFn>("comdlg32.dll", "GetOpenFileNameW");
  const AskFn ask = save ? askSave : askOpen;
  if (ask == nullptr || !ask(&dialog)) return false;
  path = Narrow(buffer);
  return true;
}

}  // namespace

bool AskFileToSave(HWND__* owner, const std::string& title, const std::string& suggestedName,
                   std::string& path) {
  return Ask(owner, title, suggestedName, true, path);
}

bool AskFileToOpen(HWND__* owner, const std::string& title, std::string& path) {
  return Ask(owner, title, std::string(), false, path);
}
