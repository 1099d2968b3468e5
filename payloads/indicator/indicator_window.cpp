/*
 * Runs the indicator's hidden window, which follows the foreground window of other programs and
 * shows that window's keyboard layout as a tray icon. Reports arrive two ways: the registered
 * language message posted by the hook library, and a one-second poll timer. Both go through
 * FollowActiveWindow, which keeps the last followed window in g_state.target. Clicking the icon
 * opens the layout menu or the exit menu; choosing a layout asks the target window to switch.
 * CreateIndicatorWindow sets up all of g_state, and WM_DESTROY tears it down in reverse order.
 */
#include "indicator/indicator_window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "indicator/indicator_names.h"
#include "indicator/language_hook.h"
#include "indicator/layout_names.h"
#include "indicator/tray_icon.h"

namespace {

// The callback message the tray icon sends, carrying the mouse message in lParam.
const UINT kTrayMessage = WM_APP + 1;
const UINT_PTR kPollTimer = 1;
// Windows whose language the hook cannot report (console windows, for
// example) are still followed through this poll.
const UINT kPollMilliseconds = 1000;
const UINT kExitCommand = 1;
// Menu item i gets command 100 + i, so the third installed layout is 102. kExitCommand (1) stays
// below this range.
const UINT kFirstLayoutCommand = 100;

struct IndicatorState {
  std::unique_ptr<TrayIcon> tray;
  HWND target = nullptr;  // the last active window of another program
  HMODULE hookLibrary = nullptr;
  // Set together with hookLibrary only after the install succeeded, so RemoveHook calls it only
  // for a live installation.
  RemoveLanguageHookFunction removeHook = nullptr;
  UINT taskbarCreated = 0;
  // Both ids stay zero when registration fails. IndicatorProc checks for non-zero ids before
  // comparing.
  UINT languageMessage = 0;
};

IndicatorState g_state;

// Loads indicdll.dll by full path from the indicator's own folder, never by bare name.
void InstallHook(HWND window) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  std::wstring folder(path, length);
  folder.erase(folder.find_last_of(L'\\') + 1);
  HMODULE library = LoadLibraryW((folder + INDICATOR_HOOK_LIBRARY).c_str());
  if (!library) return;
  auto install = reinterpret_cast<InstallLanguageHookFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, INSTALL_LANGUAGE_HOOK_EXPORT)));
  auto remove = reinterpret_cast<RemoveLanguageHookFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, REMOVE_LANGUAGE_HOOK_EXPORT)));
  // The library is freed unless both exports exist and install succeeds, so g_state never holds a
  // half-installed hook.
  if (!install || !remove || !install(window)) {
    FreeLibrary(library);
    return;
  }
  g_state.hookLibrary = library;
  g_state.removeHook = remove;
}

void RemoveHook() {
  if (g_state.removeHook) g_state.removeHook();
  if (g_state.hookLibrary) FreeLibrary(g_state.hookLibrary);
  g_state.removeHook = nullptr;
  g_state.hookLibrary = nullptr;
}

// The taskbar and the indicator itself take the focus when the icon is
// clicked; the menu must still act on the program the user worked in.
bool IsFollowedWindow(HWND window) {
  if (!window || !IsWindow(window)) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) return false;
  wchar_t className[64];
  if (GetClassNameW(window, className, 64) && lstrcmpW(className, L"Shell_TrayWnd") == 0) return false;
  return true;
}

void ShowLayout(HKL layout) {
  g_state.tray->Show(LayoutAbbreviation(layout), LayoutLanguageName(layout));
}

// A reported layout counts only when it is one the system has installed:
// reports come from every hooked process and prove nothing on their own.
HKL InstalledLayoutOrNull(HKL layout) {
  if (!layout) return nullptr;
  const std::vector<HKL> layouts = InstalledLayouts();
  return std::find(layouts.begin(), layouts.end(), layout) != layouts.end() ? layout : nullptr;
}

void FollowActiveWindow(HWND window, HKL reportedLayout) {
  reportedLayout = InstalledLayoutOrNull(reportedLayout);
  // Reports may name a child window; GA_ROOT turns it into the top-level window that is compared
  // with target.
  window = window ? GetAncestor(window, GA_ROOT) : nullptr;
  // A report for the taskbar or for this process leaves target unchanged. A reported layout is
  // trusted only when the report is for the target. Otherwise the layout is read from the target's
  // thread, or from the indicator's own thread when no target is valid.
  if (IsFollowedWindow(window)) g_state.target = window;
  if (reportedLayout && window == g_state.target)
    ShowLayout(reportedLayout);
  else
    ShowLayout(LayoutOfWindow(IsFollowedWindow(g_state.target) ? g_state.target : nullptr));
}

void ShowMenuAtCursor(HWND window, HMENU menu) {
  POINT cursor;
  GetCursorPos(&cursor);
  // Without the foreground the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(window);
  UINT command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0,
                                window, nullptr);
  // Posting an empty message after the menu returns makes the window process a message, so the
  // next popup dismisses correctly.
  PostMessageW(window, WM_NULL, 0, 0);
  if (command == kExitCommand) {
    DestroyWindow(window);
  } else if (command >= kFirstLayoutCommand) {
    std::vector<HKL> layouts = InstalledLayouts();
    // Reverses the numbering used in ShowLayoutMenu. The list is read again, so index is checked
    // in case the installed layouts changed while the menu was open.
    size_t index = command - kFirstLayoutCommand;
    if (index < layouts.size() && IsFollowedWindow(g_state.target)) {
      // Posted to the target so that its own thread switches layout. The icon is updated at once
      // instead of waiting for the hook's report.
      PostMessageW(g_state.target, WM_INPUTLANGCHANGEREQUEST, 0, reinterpret_cast<LPARAM>(layouts[index]));
      SetForegroundWindow(g_state.target);
      ShowLayout(layouts[index]);
    }
  }
}

void ShowLayoutMenu(HWND window) {
  HMENU menu = CreatePopupMenu();
  // The layout currently in use gets a check mark in the menu.
  HKL current = LayoutOfWindow(IsFollowedWindow(g_state.target) ? g_state.target : nullptr);
  std::vector<HKL> layouts = InstalledLayouts();
  for (size_t i = 0; i < layouts.size(); ++i) {
    UINT flags = MF_STRING | (layouts[i] == current ? MF_CHECKED : 0);
    AppendMenuW(menu, flags, kFirstLayoutCommand + i, LayoutLanguageName(layouts[i]).c_str());
  }
  ShowMenuAtCursor(window, menu);
  DestroyMenu(menu);
}

void ShowExitMenu(HWND window) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kExitCommand, L"退出(&X)");
  ShowMenuAtCursor(window, menu);
  DestroyMenu(menu);
}

LRESULT CALLBACK IndicatorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A zero id means RegisterWindowMessageW failed, and it must not match any real message.
  if (message == g_state.languageMessage && message != 0) {
    FollowActiveWindow(reinterpret_cast<HWND>(wParam), reinterpret_cast<HKL>(lParam));
    return 0;
  }
  if (message == g_state.taskbarCreated && message != 0) {
    g_state.tray->Restore();
    return 0;
  }
  switch (message) {
    case WM_TIMER:
      FollowActiveWindow(GetForegroundWindow(), nullptr);
      return 0;
    case kTrayMessage:
      if (lParam == WM_LBUTTONUP) ShowLayoutMenu(window);
      else if (lParam == WM_RBUTTONUP) ShowExitMenu(window);
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    // Stops the timer before the hook and the icon go, so no further report reaches a destroyed
    // TrayIcon.
    case WM_DESTROY:
      KillTimer(window, kPollTimer);
      RemoveHook();
      g_state.tray.reset();
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool CreateIndicatorWindow(HINSTANCE instance) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = IndicatorProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = INDICATOR_WINDOW_CLASS;
  if (!RegisterClassW(&windowClass)) return false;
  // Explorer broadcasts this message when it starts again; the handler re-adds the icon through
  // Restore.
  g_state.taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  g_state.languageMessage = RegisterWindowMessageW(INDICATOR_LANGUAGE_MESSAGE_NAME);
  // A hidden top-level window (not message-only): only those receive the
  // TaskbarCreated broadcast after Explorer restarts.
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, INDICATOR_WINDOW_CLASS, L"输入法指示器", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, instance, nullptr);
  if (!window) return false;
  g_state.tray.reset(new TrayIcon(window, kTrayMessage));
  InstallHook(window);
  // Shows a layout at once, before the first hook report or timer tick arrives.
  FollowActiveWindow(GetForegroundWindow(), nullptr);
  SetTimer(window, kPollTimer, kPollMilliseconds, nullptr);
  return true;
}
