// What a screen reader learns of the window's controls, asked the way one
// asks: AccessibleObjectFromWindow, then name, role and description.
#include <oleacc.h>

#include <string>
#include <vector>

#include "app/rows/result_rows.h"
#include "app/ui_text.h"
#include "sysaccess/system.h"
#include "window_fixture.h"

namespace {

struct Seen {
  std::string name, description;
  long role = 0;
};

std::string Take(BSTR text) {
  if (text == nullptr) return std::string();
  const std::string narrow = Narrow(std::wstring(text, SysStringLen(text)));
  SysFreeString(text);
  return narrow;
}

// The control as a screen reader sees it.
Seen Read(HWND control) {
  Seen seen;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    seen.name = "(no object)";
    return seen;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text))) seen.name = Take(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(self, &text))) seen.description = Take(text);
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) seen.role = role.lVal;
  object->Release();
  return seen;
}

// A registry row as the scan makes it: picture "t"+id, tick box "c"+id,
// advice "y"+id, button "b"+id.
rows::ItemRowArgs ItemRow(const std::string& id, int icon, const std::string& title,
                          const char* buttonCaption) {
  rows::ItemRowArgs row;
  row.imageName = "t" + id;
  row.icon = icon;
  row.tickBoxName = "c" + id;
  row.caption = title;
  row.ticked = row.enabled = icon == 0;
  row.adviceName = "y" + id;
  row.advice = "建议";
  row.buttonName = "b" + id;
  row.buttonCaption = buttonCaption;
  return row;
}

class AccessTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    workers.rowPreview = [](const SystemFacts&, const std::string& name) {
      return "将写入: " + name;
    };
  }
};

TEST_F(AccessTest, RowControlsAreNamedForTheirItemAndState) {
  Open("Windows7");
  {
    rows::ListWriter out(W(), ResultList::Registry);
    out.Begin("");
    ASSERT_TRUE(out.AddItemRow(ItemRow("1", 0, "开启自动刷新", rows::kOptimiseCaption)));
    ASSERT_TRUE(out.AddItemRow(ItemRow("2", 1, "禁止自动播放", rows::kRevertCaption)));
    out.Abandon();
  }
  {
    rows::ListWriter out(W(), ResultList::Startup);
    out.Begin("");
    const rows::EntryRowArgs entry{"tssr201", 1, "cssr201", "Updater", "yssr201",
                                   "路径:C:\\updater.exe /quiet", "clsr201", rows::kOptimiseCaption};
    ASSERT_TRUE(out.AddEntryRow(entry));
    out.Abandon();
  }
  const struct {
    const char* control;
    const char* name;
    long role;
    const char* description;  // nullptr: not checked
  } cases[] = {
      {"b1", "立即优化: 开启自动刷新", ROLE_SYSTEM_PUSHBUTTON, "将写入: b1"},
      {"b2", "还原默认: 禁止自动播放", ROLE_SYSTEM_PUSHBUTTON, "将写入: b2"},
      {"c1", "开启自动刷新", ROLE_SYSTEM_CHECKBUTTON, "将写入: c1"},
      {"t1", "待优化", ROLE_SYSTEM_GRAPHIC, nullptr},
      {"t2", "已优化", ROLE_SYSTEM_GRAPHIC, nullptr},
      {"cssr201", "名称", ROLE_SYSTEM_TEXT, nullptr},
      {"yssr201", "命令", ROLE_SYSTEM_TEXT, nullptr},
      {"clsr201", "立即优化: Updater", ROLE_SYSTEM_PUSHBUTTON, "将写入: clsr201"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const Seen seen = Read(W().ControlHandle(c.control));
    EXPECT_EQ(seen.name, c.name);
    // Wine's standard objects call every control a client area; Windows
    // gives each its kind, which the window leaves as it is.
    if (c.role == ROLE_SYSTEM_GRAPHIC || seen.role != ROLE_SYSTEM_CLIENT) {
      EXPECT_EQ(seen.role, c.role);
    }
    if (c.description != nullptr) {
      EXPECT_EQ(seen.description, c.description);
    }
  }
  // The name follows the caption while the button works.
  W().SetCaption("b1", rows::kRunningCaption);
  EXPECT_EQ(Read(W().ControlHandle("b1")).name, "正在执行: 开启自动刷新");
}

// The home page is a link control: a tab stop, announced as a link, opened
// with Enter.
TEST_F(AccessTest, TheHomePageLinkIsAFocusableLink) {
  Open("Windows7");
  std::vector<std::string> opened;
  W().SetLinkOpener([&opened](const std::string& address) { opened.push_back(address); });
  W().SelectPage(3);
  HWND link = W().ControlHandle("Label7");
  EXPECT_NE(GetWindowLongW(link, GWL_STYLE) & WS_TABSTOP, 0);
  wchar_t cls[64] = {};
  GetClassNameW(link, cls, 64);
  EXPECT_EQ(std::wstring(cls), WC_LINK);
  const Seen seen = Read(link);
  EXPECT_EQ(seen.role, ROLE_SYSTEM_LINK);
  EXPECT_EQ(seen.name, kHomePageAddress);
  EXPECT_EQ(W().GetCaption("Label7"), kHomePageAddress);
  SetFocus(link);
  MSG enter{link, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_TRUE(W().TranslateDialogMessage(enter));
  // A click on the link comes as the link control's notice.
  NMLINK click{};
  click.hdr.hwndFrom = link;
  click.hdr.code = NM_CLICK;
  SendMessageW(GetParent(link), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(opened, (std::vector<std::string>{kHomePageAddress, kHomePageAddress}));
}

// The row's preview, a tooltip under the mouse, shows under a row control
// the keyboard focuses, and goes with the focus.
TEST_F(AccessTest, TheKeyboardFocusShowsTheRowsPreview) {
  OpenAndShow("Windows7");
  SetForegroundWindow(W().Handle());
  ProcessPendingMessages();
  ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 3));
  // The text of the shown tip that belongs to control: the tip is shown,
  // holds a tool for the control, and the window gives it the text.
  const auto shownTip = [this](HWND control) {
    std::string text = "(none)";
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip != nullptr;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
      if (GetWindow(tip, GW_OWNER) != W().Handle() || !IsWindowVisible(tip)) continue;
      TOOLINFOW tool{};
      tool.cbSize = sizeof(tool);
      tool.hwnd = W().Handle();
      tool.uId = reinterpret_cast<UINT_PTR>(control);
      if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) continue;
      NMTTDISPINFOW info{};
      info.hdr.hwndFrom = tip;
      info.hdr.idFrom = tool.uId;
      info.hdr.code = TTN_GETDISPINFOW;
      SendMessageW(W().Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
      text = info.lpszText != nullptr ? Narrow(info.lpszText) : "";
    }
    return text;
  };
  SetFocus(W().ControlHandle("br1"));
  MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_TRUE(W().TranslateDialogMessage(tab));
  ProcessPendingMessages();
  ASSERT_EQ(GetFocus(), W().ControlHandle("br2"));
  EXPECT_EQ(shownTip(W().ControlHandle("br2")), "将写入: br2");
  MSG click{GetFocus(), WM_LBUTTONDOWN, 0, 0, 0, {}};
  W().TranslateDialogMessage(click);
  EXPECT_EQ(shownTip(W().ControlHandle("br2")), "(none)");
}

}  // namespace
