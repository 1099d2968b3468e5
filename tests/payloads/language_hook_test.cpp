// indicdll.dll on its own: the shell hook reports window activation to the
// window it was installed for, one installation at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "indicator/indicator_names.h"
#include "indicator/language_hook.h"
#include "page_driver.h"
#include "payload_files.h"
#include "sysaccess/resources.h"

namespace {

UINT g_languageMessage = 0;
std::vector<HWND> g_reportedWindows;

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_languageMessage) {
    g_reportedWindows.push_back(reinterpret_cast<HWND>(wParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Pump(DWORD milliseconds) {
  DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(20);
  } while (GetTickCount() - start < milliseconds);
}

// The receiver has the indicator's class: the hook reports to no other window.
// The other windows of the test have a class of their own.
void RegisterTestClasses() {
  static bool registered = false;
  if (registered) return;
  g_languageMessage = RegisterWindowMessageW(INDICATOR_LANGUAGE_MESSAGE_NAME);
  for (const wchar_t* name : {INDICATOR_WINDOW_CLASS, L"TavikHookTestWindow"}) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ReceiverProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
  }
  registered = true;
}

HWND MakeWindow(const wchar_t* title, DWORD style, const wchar_t* className = L"TavikHookTestWindow") {
  return CreateWindowExW(0, className, title, style, 20, 20, 200, 100, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

HWND MakeReceiver() { return MakeWindow(L"receiver", WS_POPUP, INDICATOR_WINDOW_CLASS); }

// indicdll.dll written from the program's resources and loaded; freed at the end.
struct HookLibrary {
  explicit HookLibrary(const char* label) : folder(label) {
    const std::string dll = folder.File("indicdll.dll");
    if (ExtractResourceToFile("dll", "jsrd", dll)) library = LoadLibraryW(Utf16(dll).c_str());
    if (!library) return;
    install = reinterpret_cast<InstallLanguageHookFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, INSTALL_LANGUAGE_HOOK_EXPORT)));
    remove = reinterpret_cast<RemoveLanguageHookFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, REMOVE_LANGUAGE_HOOK_EXPORT)));
  }
  ~HookLibrary() {
    if (library) FreeLibrary(library);
  }
  HookLibrary(const HookLibrary&) = delete;
  HookLibrary& operator=(const HookLibrary&) = delete;
  bool Loaded() const { return library && install && remove; }

  ScratchFolder folder;
  HMODULE library = nullptr;
  InstallLanguageHookFunction install = nullptr;
  RemoveLanguageHookFunction remove = nullptr;
};

// The library's shared section, as every process that maps it sees it.
IMAGE_SECTION_HEADER* SharedSection(HMODULE library) {
  auto* base = reinterpret_cast<BYTE*>(library);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
    if (memcmp(section->Name, ".shared", 7) == 0) return section;
  return nullptr;
}

}  // namespace

TEST(LanguageHook, ReportsActivationToItsWindow) {
  HookLibrary hook("hook");
  ASSERT_TRUE(hook.Loaded());
  const InstallLanguageHookFunction install = hook.install;
  const RemoveLanguageHookFunction remove = hook.remove;

  RegisterTestClasses();
  HWND receiver = MakeReceiver();
  ASSERT_NE(nullptr, receiver);

  ASSERT_TRUE(install(receiver));
  EXPECT_FALSE(install(receiver)) << "a second installation must be refused";

  HWND activated = MakeWindow(L"activated", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetForegroundWindow(activated);
  Pump(1500);
  EXPECT_NE(g_reportedWindows.end(), std::find(g_reportedWindows.begin(), g_reportedWindows.end(), activated));

  // Removed: no more reports, and the hook can be installed again.
  remove();
  g_reportedWindows.clear();
  HWND later = MakeWindow(L"later", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetForegroundWindow(later);
  Pump(1000);
  EXPECT_TRUE(g_reportedWindows.empty());
  EXPECT_TRUE(install(receiver));
  remove();

  DestroyWindow(later);
  DestroyWindow(activated);
  DestroyWindow(receiver);
}

// Every hooked process can write the shared section. Only the window handle
// lives there, and a handle written by someone else (another program's
// window, a value that is no window) receives nothing and breaks nothing.
TEST(LanguageHook, SharesOnlyTheWindowAndIgnoresForeignHandles) {
  HookLibrary hook("hookshared");
  ASSERT_TRUE(hook.Loaded());
  const InstallLanguageHookFunction install = hook.install;
  const RemoveLanguageHookFunction remove = hook.remove;
  HMODULE library = hook.library;
  IMAGE_SECTION_HEADER* section = SharedSection(library);
  ASSERT_NE(nullptr, section);
  EXPECT_LE(section->Misc.VirtualSize, sizeof(HWND));
  HWND* shared = reinterpret_cast<HWND*>(reinterpret_cast<BYTE*>(library) + section->VirtualAddress);

  RegisterTestClasses();
  HWND receiver = MakeReceiver();
  HWND foreign = MakeWindow(L"foreign", WS_POPUP);
  ASSERT_TRUE(install(receiver));
  ASSERT_EQ(receiver, *shared);

  for (HWND planted : {foreign, reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7FFFFFF0))}) {
    *shared = planted;
    g_reportedWindows.clear();
    HWND activated = MakeWindow(L"activated", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetForegroundWindow(activated);
    Pump(800);
    EXPECT_TRUE(g_reportedWindows.empty()) << "a planted handle received reports";
    DestroyWindow(activated);
  }
  // The indicator's own window again: reports arrive.
  *shared = receiver;
  g_reportedWindows.clear();
  HWND activated = MakeWindow(L"again", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetForegroundWindow(activated);
  Pump(1500);
  EXPECT_FALSE(g_reportedWindows.empty());

  remove();
  DestroyWindow(activated);
  DestroyWindow(foreign);
  DestroyWindow(receiver);
}
