#pragma once
// The indicator's notification-area icon: the layout's two letters drawn on
// a small square, with the language name as tooltip.
#include <windows.h>

#include <string>

class TrayIcon {
 public:
  TrayIcon(HWND owner, UINT callbackMessage);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds the icon, or updates it when it is already shown.
  bool Show(const std::wstring& letters, const std::wstring& tooltip);
  // Adds the icon again, after the taskbar has been recreated.
  bool Restore();
  void Remove();

 private:
  bool Notify(DWORD action);

  HWND owner_;
  UINT callbackMessage_;
  HICON icon_ = nullptr;
  std::wstring letters_, tooltip_;
  bool shown_ = false;
};
