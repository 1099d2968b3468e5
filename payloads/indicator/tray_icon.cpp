/*
 * Keeps a single notification-area icon, id 1 on the owner window, in step with the layout being
 * shown. Show draws the letters into a new icon only when the letters or the tooltip change.
 * Restore adds the current icon again after the taskbar returns. The destructor removes the icon
 * and frees its handle. shown_ records whether the shell holds the icon, which decides between
 * NIM_MODIFY and NIM_ADD.
 */
#include "indicator/tray_icon.h"

#include <shellapi.h>

namespace {

HICON DrawLettersIcon(const std::wstring& letters) {
  // Falls back to 16 pixels when the metric returns 0.
  const int size = GetSystemMetrics(SM_CXSMICON) > 0 ? GetSystemMetrics(SM_CXSMICON) : 16;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP color = CreateCompatibleBitmap(screen, size, size);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, color);

  RECT box = {0, 0, size, size};
  HBRUSH background = CreateSolidBrush(RGB(0, 0, 128));
  FillRect(dc, &box, background);
  DeleteObject(background);
  // A negative height selects the font by character height: three quarters of the icon, for
  // example 12 for a 16-pixel icon.
  HFONT font = CreateFontW(-(size * 3 / 4), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                           NONANTIALIASED_QUALITY, 0, L"Tahoma");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, letters.c_str(), static_cast<int>(letters.size()), &box,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  // The colour bitmap is deselected before the mask is selected, so that neither bitmap remains in
  // the DC when the icon is built.
  SelectObject(dc, oldBitmap);

  // An all-black AND mask: every pixel of the colour image is opaque.
  HGDIOBJ oldMask = SelectObject(dc, mask);
  PatBlt(dc, 0, 0, size, size, BLACKNESS);
  SelectObject(dc, oldMask);

  ICONINFO info = {TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies of the bitmaps, so these are deleted here.
  DeleteObject(color);
  DeleteObject(mask);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return icon;
}

}  // namespace

TrayIcon::TrayIcon(HWND owner, UINT callbackMessage) : owner_(owner), callbackMessage_(callbackMessage) {}

TrayIcon::~TrayIcon() {
  Remove();
  if (icon_) DestroyIcon(icon_);
}

bool TrayIcon::Notify(DWORD action) {
  // The XP-sized structure: the fields used here exist on every system.
  NOTIFYICONDATAW data = {};
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = owner_;
  data.uID = 1;
  data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  // lstrcpynW cuts a long language name to fit szTip, keeping room for the null.
  lstrcpynW(data.szTip, tooltip_.c_str(), sizeof data.szTip / sizeof data.szTip[0]);
  return Shell_NotifyIconW(action, &data) != FALSE;
}

bool TrayIcon::Show(const std::wstring& letters, const std::wstring& tooltip) {
  // Unchanged content skips the redraw and the call to the shell.
  if (shown_ && letters == letters_ && tooltip == tooltip_) return true;
  HICON icon = DrawLettersIcon(letters);
  if (!icon) return false;
  if (icon_) DestroyIcon(icon_);
  icon_ = icon;
  letters_ = letters;
  tooltip_ = tooltip;
  // When NIM_MODIFY fails, for example because the taskbar has gone, the code falls through and
  // tries NIM_ADD.
  if (shown_ && Notify(NIM_MODIFY)) return true;
  shown_ = Notify(NIM_ADD);
  return shown_;
}

bool TrayIcon::Restore() {
  if (!icon_) return false;
  shown_ = Notify(NIM_ADD);
  return shown_;
}

void TrayIcon::Remove() {
  if (!shown_) return;
  NOTIFYICONDATAW data = {};
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = owner_;
  data.uID = 1;
  Shell_NotifyIconW(NIM_DELETE, &data);
  shown_ = false;
}
