#include <windows.h>
#include <exdisp.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "sysaccess/desktop_rights.h"
#include "sysaccess/registry.h"
#include "sysaccess/system.h"
#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T** Out() { return &p_; }
  void** OutVoid() { return reinterpret_cast<void**>(&p_); }
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

enum class ShellOpen { Opened, NotReachable, Refused };

// The desktop's entry in the shell's window list; false while the shell has
// not published it (or runs no window list at all).
bool FindShellDesktop(ComPtr<IShellWindows>& windows, ComPtr<IDispatch>& desktop) {
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                              windows.OutVoid())))
    return false;
  VARIANT location;
  VariantInit(&location);
  location.vt = VT_I4;
  location.lVal = CSIDL_DESKTOP;
  VARIANT empty;
  VariantInit(&empty);
  long hwnd = 0;
  return windows->FindWindowSW(&location, &empty, SWC_DESKTOP, &hwnd, SWFO_NEEDDISPATCH, desktop.Out()) ==
             S_OK &&
         desktop;
}

// One request to the desktop's shell. Everything before its ShellExecute only
// looks the shell up, so a NotReachable attempt may be repeated safely.
ShellOpen AskDesktopShell(const std::string& url) {
  ShellOpen outcome = ShellOpen::NotReachable;
  {
    ComPtr<IShellWindows> windows;
    ComPtr<IDispatch> desktop;
    if (FindShellDesktop(windows, desktop)) {
      ComPtr<IServiceProvider> provider;
      ComPtr<IShellBrowser> browser;
      ComPtr<IShellView> view;
      ComPtr<IDispatch> background;
      ComPtr<IShellFolderViewDual> folderView;
      ComPtr<IDispatch> application;
      ComPtr<IShellDispatch2> shell;
      if (SUCCEEDED(desktop->QueryInterface(IID_IServiceProvider, provider.OutVoid())) &&
          SUCCEEDED(provider->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                           browser.OutVoid())) &&
          SUCCEEDED(browser->QueryActiveShellView(view.Out())) &&
          SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.OutVoid())) &&
          SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual, folderView.OutVoid())) &&
          SUCCEEDED(folderView->get_Application(application.Out())) &&
          SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, shell.OutVoid()))) {
        BSTR file = SysAllocString(Wide(url).c_str());
        VARIANT none;
        VariantInit(&none);
        VARIANT show;
        VariantInit(&show);
        show.vt = VT_I4;
        show.lVal = SW_SHOWNORMAL;
        if (file)
          outcome = SUCCEEDED(shell->ShellExecute(file, none, none, none, show)) ? ShellOpen::Opened
                                                                                 : ShellOpen::Refused;
        SysFreeString(file);
      }
    }
  }
  return outcome;
}

// This program runs elevated. Asking the desktop's own shell (running with the
// user's normal rights) to open the address starts the browser unelevated and
// uses the user's own browser choice. The shell publishes its desktop a moment
// after it starts (after logon, after the shell restarts): it is asked again
// for a short while before the caller falls back to starting a browser itself.
bool OpenThroughDesktopShell(const std::string& url) {
  const DWORD kWaitForShellMs = 3000;
  const DWORD kRetryPauseMs = 100;
  const HRESULT init = CoInitialize(nullptr);
  const DWORD start = GetTickCount();
  ShellOpen outcome = AskDesktopShell(url);
  while (outcome == ShellOpen::NotReachable && GetTickCount() - start < kWaitForShellMs) {
    Sleep(kRetryPauseMs);
    outcome = AskDesktopShell(url);
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return outcome == ShellOpen::Opened;
}

}  // namespace

bool DesktopShellAnswers() {
  const HRESULT init = CoInitialize(nullptr);
  bool found = false;
  {
    ComPtr<IShellWindows> windows;
    ComPtr<IDispatch> desktop;
    found = FindShellDesktop(windows, desktop);
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return found;
}

std::string MachineBrowserProgram() {
  // HKEY_CLASSES_ROOT merges in HKEY_CURRENT_USER\Software\Classes, which any
  // user can write: a command from there would run with this program's rights.
  std::string command;
  RegReadString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\htmlfile\\shell\\open\\command", "",
                command);
  const auto first = command.find('"');
  const auto second = first == std::string::npos ? first : command.find('"', first + 1);
  if (second == std::string::npos) return std::string();
  return command.substr(first + 1, second - first - 1);
}

bool OpenUrlWithoutDesktopShell(const std::string& url) {
  // A browser started here would have this program's rights: elevated under
  // UAC, the administrator's under Run-as. Only where those are the shell's
  // own rights is the browser registered for all users started; otherwise
  // the caller tells the user the address.
  if (!SameRightsAsDesktopShell()) return false;
  const std::string program = MachineBrowserProgram();
  if (program.empty()) return false;
  static const auto shellExecute =
      SystemFunction<decltype(&ShellExecuteW)>("shell32.dll", "ShellExecuteW");
  if (shellExecute == nullptr) return false;
  const HINSTANCE started = shellExecute(nullptr, L"open", Wide(program).c_str(),
                                         Wide(url).c_str(), nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(started) > 32;
}

bool OpenUrlInBrowser(const std::string& url) {
  return OpenThroughDesktopShell(url) || OpenUrlWithoutDesktopShell(url);
}
