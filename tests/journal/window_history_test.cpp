// The history window: "撤销所选" shows what it will put back and what it
// cannot (and why), asks, and does it; the window itself is driven with the
// keys a user presses.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/history_commands.h"
#include "app/history_window.h"
#include "journal/recorded_command.h"
#include "journal/window_command_fixture.h"
#include "sysaccess/change_watch.h"
#include "sysaccess/system.h"
#include "sysaccess/registry.h"
#include "sysaccess/win_text.h"

namespace {

const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikJournalHistoryWindowTests)";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class WindowHistoryTest : public WindowCommandTest<> {
 protected:
  void SetUp() override {
    WindowCommandTest::SetUp();
    RegRemoveKey(kScratch);
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(RegWriteDword(kScratch, name, 1));
    CountRegistryScans();
  }
  void TearDown() override {
    if (owner != nullptr) DestroyWindow(owner);
    RegRemoveKey(kScratch);
    WindowCommandTest::TearDown();
  }
  // The history window over an owner of its own, made and filled, not yet shown.
  HWND MakeHistoryWindow(int dpi = 96) {
    owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    return owner != nullptr ? CreateHistoryWindow(owner, nullptr, dpi, Context()) : nullptr;
  }
  CommandContext Context() { return WindowCommandTest::Context(Edition("Windows7"), &store); }
  // One command writing each named value to n, each its own item.
  void Command(const std::vector<std::string>& names, std::uint32_t n) {
    RecordedCommand command(store, "Tavik", "command " + std::to_string(n));
    for (const std::string& name : names) {
      NoteChangeItem(name);
      ASSERT_TRUE(RegWriteDword(kScratch, name, n));
    }
  }
  std::vector<HistoryEntry> Entries(JournalContents& contents) {
    std::vector<HistoryEntry> entries;
    EXPECT_TRUE(ReadWindowHistory(Context(), contents, entries));
    return entries;
  }
  std::uint32_t Value(const char* name) { return RegReadDword(kScratch, name); }
  HWND owner = nullptr;
};

}  // namespace

// Each choice is judged before anything is asked: what will be put back is
// listed (and what cannot, with why); Yes does it, and the pages are scanned
// again; No leaves everything. Entries are newest first: #2 is entry 0.
TEST_F(WindowHistoryTest, UndoOfTheChosenRowsAsksWithWhatItPutsBack) {
  using Whole = HistoryChoice;
  struct Case {
    const char* what;
    std::vector<HistoryChoice> chosen;
    int answer;
    std::vector<std::string> said;  // in the first message
    bool asked;
    std::uint32_t a, b, c;  // afterwards
    bool olderPartly;       // #1 left partly undone
  };
  const Case cases[] = {
      {"one change of the older command", {{1, 1}}, kIdYes, {"将恢复:", "的值 B 恢复为 1"}, true, 3, 1, 3, true},
      {"the older command, whose place a newer changed", {{1, Whole::kWholeEntry}}, kIdYes,
       {"无法撤销所选的更改,未做任何修改", "a newer change, #2"}, false, 3, 2, 3, false},
      {"both, newest first", {{0, Whole::kWholeEntry}, {1, Whole::kWholeEntry}}, kIdYes,
       {"#2 ", "#1 ", "的值 A 恢复为 1"}, true, 1, 1, 1, false},
      {"the older whole and the newer's change of another place", {{1, Whole::kWholeEntry}, {0, 1}}, kIdYes,
       {"以下更改无法撤销,将保持不变", "a newer change, #2", "的值 C 恢复为 2"}, true, 3, 2, 2, false},
      {"answered no", {{0, Whole::kWholeEntry}}, kIdNo, {"是否撤销?"}, true, 3, 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileAt(store.JournalFile());
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(RegWriteDword(kScratch, name, 1));
    Command({"A", "B", "C"}, 2);  // #1
    Command({"A", "C"}, 3);       // #2
    JournalContents contents;
    const std::vector<HistoryEntry> entries = Entries(contents);
    ASSERT_EQ(entries.size(), 2u);
    host.messages.clear();
    host.answer = c.answer;
    scans = 0;
    UndoChosen(Context(), entries, c.chosen);
    ASSERT_FALSE(host.messages.empty());
    for (const std::string& part : c.said) EXPECT_TRUE(Contains(host.messages[0].text, part)) << host.messages[0].text;
    EXPECT_EQ(host.messages[0].style == (kMbYesNo | kMbIconQuestion), c.asked);
    const bool done = c.asked && c.answer == kIdYes;
    EXPECT_EQ(scans, done ? 1 : 0);
    if (done) {
      ASSERT_EQ(host.messages.size(), 2u);
      EXPECT_EQ(host.messages[1].text, "提示:已撤销所选的更改,部分项目需重启生效！");
    }
    EXPECT_EQ(Value("A"), c.a);
    EXPECT_EQ(Value("B"), c.b);
    EXPECT_EQ(Value("C"), c.c);
    JournalContents after;
    const std::vector<HistoryEntry> now = Entries(after);
    const HistoryEntry& older = now.back();
    EXPECT_EQ(older.state == RecordStateNow::PartlyUndone, c.olderPartly);
  }
}

// The window lists every record and undo, newest first; Down then Enter
// takes back the selected record (none ticked), the tree is read again, and
// Escape closes the window, giving its owner back.
TEST_F(WindowHistoryTest, TheWindowIsUsedWithTheKeyboard) {
  Command({"A"}, 2);  // #1
  Command({"B"}, 3);  // #2
  HWND window = MakeHistoryWindow();
  ASSERT_NE(window, nullptr);
  HWND tree = FindWindowExW(window, nullptr, L"SysTreeView32", nullptr);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 4);  // two records, a change each
  host.answer = kIdYes;
  for (WPARAM key : {WPARAM(VK_DOWN), WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
    PostMessageW(tree, WM_KEYDOWN, key, 0);
    PostMessageW(tree, WM_KEYUP, key, 0);
  }
  RunHistoryWindow(window);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(Value("A"), 1u);  // the older record, second in the list
  EXPECT_EQ(Value("B"), 3u);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_TRUE(Contains(host.messages[0].text, "command 2")) << host.messages[0].text;
}

namespace {

// The name a screen reader hears for a control.
std::string AccessibleName(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr)
    return "(no object)";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  std::string seen;
  BSTR name = nullptr;
  if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr) {
    seen = Narrow(std::wstring(name, SysStringLen(name)));
    SysFreeString(name);
  }
  object->Release();
  return seen;
}

}  // namespace

// Tab and Shift+Tab go round the tree and the two buttons, as in a dialog
// box; each is named for a screen reader: the tree by the window's caption.
TEST_F(WindowHistoryTest, TabGoesRoundTheWindowAndEveryControlIsNamed) {
  Command({"A"}, 2);
  const bool comJoined = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  HWND window = MakeHistoryWindow();
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  HWND tree = FindWindowExW(window, nullptr, L"SysTreeView32", nullptr);
  HWND undo = GetDlgItem(window, IDOK), close = GetDlgItem(window, IDCANCEL);
  ASSERT_NE(tree, nullptr);
  SetFocus(tree);
  struct Step {
    bool shift;
    HWND focused;
  };
  const Step steps[] = {{false, undo}, {false, close}, {false, tree}, {true, close}, {true, undo}, {true, tree}};
  for (const Step& step : steps) {
    BYTE saved[256] = {}, held[256] = {};
    GetKeyboardState(saved);
    std::copy(saved, saved + 256, held);
    held[VK_SHIFT] = step.shift ? 0x80 : 0;
    SetKeyboardState(held);
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(window, &tab));
    SetKeyboardState(saved);
    EXPECT_EQ(GetFocus(), step.focused) << (step.shift ? "Shift+Tab" : "Tab");
  }
  // The buttons' names are their captions, the mnemonic's mark taken out.
  const std::pair<HWND, std::string> named[] = {{tree, "更改记录"}, {undo, "撤销所选"}, {close, "关闭"}};
  for (const auto& n : named) {
    const std::string seen = AccessibleName(n.first);
    EXPECT_EQ(seen.rfind(n.second, 0), 0u) << seen;
    EXPECT_EQ(seen.find('&'), std::string::npos) << seen;
  }
  DestroyWindow(window);
  if (comJoined) CoUninitialize();
}

// The window is laid out at 96 DPI and scaled to the main window's DPI, as
// the form is, and stays within the work area where it would be larger.
TEST_F(WindowHistoryTest, TheWindowScalesWithTheDpiAndStaysOnTheScreen) {
  const struct {
    int dpi;
    int width, height, buttonWidth, buttonHeight, margin;
  } cases[] = {
      {96, 760, 460, 100, 26, 8},
      {120, 950, 575, 125, 33, 10},
      {144, 1140, 690, 150, 39, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    HWND window = MakeHistoryWindow(c.dpi);
    ASSERT_NE(window, nullptr);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT frame{}, client{}, close{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    GetWindowRect(GetDlgItem(window, IDCANCEL), &close);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&close), 2);
    const bool fits = c.width + 50 <= work.right - work.left && c.height + 80 <= work.bottom - work.top;
    if (fits) {
      EXPECT_EQ(client.right, c.width);
      EXPECT_EQ(client.bottom, c.height);
    }
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    EXPECT_EQ(close.right - close.left, c.buttonWidth);
    EXPECT_EQ(close.bottom - close.top, c.buttonHeight);
    EXPECT_EQ(client.right - close.right, c.margin);
    EXPECT_EQ(client.bottom - close.bottom, c.margin);
    DestroyWindow(window);
    DestroyWindow(owner);
    owner = nullptr;
  }
}
