/*
 * Turns off WOW64 file-system redirection for the calling thread while a NativeFileSystemScope
 * lives, and restores it when the scope is destroyed. The two kernel32 entry points are looked up
 * once, on first use, and shared by every scope. When the system is not 64-bit, or either function
 * is missing, each scope does nothing and reports inactive.
 */
#include "sysaccess/fs_redirection.h"

#include <windows.h>

#include "sysaccess/edition.h"

namespace {

using DisableFn = BOOL(WINAPI*)(PVOID*);
using RevertFn = BOOL(WINAPI*)(PVOID);

struct RedirectionSwitch {
  DisableFn disable = nullptr;
  RevertFn revert = nullptr;

  static const RedirectionSwitch& Get() {
    // Function-local static: Load runs once, on first use, and every scope shares the same pair of
    // pointers.
    static const RedirectionSwitch functions = Load();
    return functions;
  }

 private:
  static RedirectionSwitch Load() {
    RedirectionSwitch s;
    if (!Is64BitWindows()) return s;
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (!kernel32) return s;
    s.disable = reinterpret_cast<DisableFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "Wow64DisableWow64FsRedirection")));
    s.revert = reinterpret_cast<RevertFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "Wow64RevertWow64FsRedirection")));
    // Never switch off what cannot be switched back on.
    if (!s.disable || !s.revert) s.disable = nullptr;
    return s;
  }
};

}  // namespace

NativeFileSystemScope::NativeFileSystemScope() {
  const RedirectionSwitch& functions = RedirectionSwitch::Get();
  if (functions.disable) active_ = functions.disable(&previous_) != FALSE;
}

NativeFileSystemScope::~NativeFileSystemScope() {
  // Only a scope whose disable call succeeded restores anything. previous_ holds the state that
  // call saved, so nested scopes unwind in reverse order of creation.
  if (active_) RedirectionSwitch::Get().revert(previous_);
}
