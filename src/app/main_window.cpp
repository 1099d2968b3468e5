#include "app/main_window.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <utility>

#include <objbase.h>

#include "app/form_layout.h"
#include "app/history_commands.h"
#include "app/history_window.h"
#include "app/journal_commands.h"
#include "app/message_box.h"
#include "app/rows/result_rows.h"
#include "app/rows/row_cursor.h"
#include "app/rows/window_scale.h"
#include "app/scroll_list.h"
#include "app/ui_text.h"
#include "app/window_profiles.h"
#include "core/desktop_start.h"
#include "resources/app_resources.h"
#include "sysaccess/file_dialogs.h"
#include "sysaccess/system.h"

const wchar_t* const kMainWindowClass = L"TavikMainWindow";

namespace {

const wchar_t* const kPageClass = L"TavikPage";
constexpr int kImageSize = 25;  // il1's pictures at 96 DPI
constexpr COLORREF kImageMask = RGB(255, 0, 255);
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
// The system menu entries of undo and the profiles: below 0xF000 and
// multiples of 16, as Windows asks.
constexpr UINT kUndoMenuCommand = 0x0010;
constexpr UINT kSaveProfileMenuCommand = 0x0020;
constexpr UINT kApplyProfileMenuCommand = 0x0030;
constexpr UINT kHistoryMenuCommand = 0x0040;

// Pages pass their controls' notifications on to the main window.
LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ForwardControlNotification(page, message, wParam, lParam, result)) return result;
  return DefWindowProcW(page, message, wParam, lParam);
}

HICON ProgramIcon(HINSTANCE instance, bool small) {
  // Shared: loaded once per size and kept for the process, as a class icon is.
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_TAVIK), IMAGE_ICON,
                                       GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                                       GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON),
                                       LR_SHARED));
}

bool RegisterClasses(HINSTANCE instance, WNDPROC mainProc) {
  WNDCLASSEXW main{};
  main.cbSize = sizeof(main);
  main.lpfnWndProc = mainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  // The program's own icon, at the sizes of the title bar, the taskbar and Alt+Tab.
  main.hIcon = ProgramIcon(instance, false);
  main.hIconSm = ProgramIcon(instance, true);
  main.lpszClassName = kMainWindowClass;
  WNDCLASSEXW page = main;
  page.lpfnWndProc = PageProc;
  page.hIcon = nullptr;
  page.hIconSm = nullptr;
  page.lpszClassName = kPageClass;
  for (const WNDCLASSEXW* wc : {&main, &page}) {
    if (RegisterClassExW(wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  return RegisterScrollListClass(instance);
}

ControlKind KindOfFixed(FixedKind kind) {
  switch (kind) {
    case FixedKind::Label: return ControlKind::Label;
    case FixedKind::Link: return ControlKind::Link;
    case FixedKind::Button: return ControlKind::Button;
    case FixedKind::ProgressBar: return ControlKind::ProgressBar;
    case FixedKind::ScrollList: return ControlKind::ScrollList;
    case FixedKind::ComboBox: return ControlKind::ComboBox;
    case FixedKind::GroupBox: return ControlKind::GroupBox;
  }
  return ControlKind::Label;
}

// Made with the form: the first page, shown at start, and what a scan draws on
// (list, status line, progress bar, scan button) on the others, which the
// start-up's scans fill. The rest of a page is made when it is first shown.
// A link control's text: the address as its one link.
std::string LinkMarkup(const std::string& address) { return "<a>" + address + "</a>"; }

bool MadeWithTheForm(const FixedControl& fixed) {
  if (fixed.page == 0 || fixed.kind == FixedKind::ScrollList) return true;
  for (const ResultList list : {ResultList::Registry, ResultList::Services, ResultList::Startup}) {
    const rows::PageControls& page = rows::PageOf(list);
    for (const char* name : {page.statusLabel, page.progressBar, page.scanButton})
      if (std::string(fixed.name) == name) return true;
  }
  return false;
}

}  // namespace

MainWindow::MainWindow(const CatalogueWorkers& workers, FactsSource facts)
    : workers_(workers),
      facts_(std::move(facts)),
      shellNotifier_(NotifyShellAssociationsChanged),
      linkOpener_([this](const std::string& address) {
        // Not opened for the user (no desktop shell to ask, and a browser
        // started here would have this program's rights): say where to go.
        if (!OpenUrlInBrowser(address))
          ShowMessage(OpenAddressAdvice(address), kInformationCaption, kMbOk | kMbIconInformation);
      }) {}

MainWindow::~MainWindow() {
  if (window_ != nullptr && IsWindow(window_)) {
    // Gone with its owner: no handler runs for the destruction.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (images_ != nullptr) ImageList_Destroy(images_);
  if (comJoined_) CoUninitialize();
  if (font_ != nullptr) DeleteObject(font_);
  if (linkFont_ != nullptr) DeleteObject(linkFont_);
  if (listBackground_ != nullptr) DeleteObject(listBackground_);
}

CommandContext MainWindow::Context() {
  return CommandContext{*this, workers_, facts_, shellNotifier_,
                        [this] { return closing_.Requested(); }, &journal_, restorePoints_};
}

int MainWindow::Px(int length) const { return scale::Px(length, display_.dpi); }

namespace {

HFONT CreateFormFont(int dpi, bool underlined) {
  // By point size: the form's 12 pixels at 96 DPI, in proportion elsewhere.
  return CreateFontW(-scale::FontPixels(scale::kFontPoints, dpi), 0, 0, 0, FW_NORMAL, FALSE,
                     underlined ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFontFace);
}

// il1 at the window's DPI: the 25-pixel pictures as they are at 96 DPI,
// otherwise each pixel drawn as a block of the scaled size (no blending with
// the transparent colour around the circles).
HIMAGELIST LoadResultImages(HINSTANCE instance, int dpi) {
  HIMAGELIST images = ImageList_LoadImageW(instance, MAKEINTRESOURCEW(IDB_RESULT_ICONS),
                                           kImageSize, 0, kImageMask, IMAGE_BITMAP,
                                           LR_CREATEDIBSECTION);
  const int size = scale::Px(kImageSize, dpi);
  if (images == nullptr || size == kImageSize) return images;
  const int count = ImageList_GetImageCount(images);
  HIMAGELIST scaled = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, count, 0);
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  HBITMAP strip = CreateCompatibleBitmap(screen, kImageSize * count, kImageSize);
  HBITMAP big = CreateCompatibleBitmap(screen, size * count, size);
  ReleaseDC(nullptr, screen);
  if (scaled != nullptr && strip != nullptr && big != nullptr) {
    HGDIOBJ oldFrom = SelectObject(from, strip);
    HGDIOBJ oldTo = SelectObject(to, big);
    HBRUSH transparent = CreateSolidBrush(kImageMask);
    for (int i = 0; i < count; ++i) {
      RECT cell{i * kImageSize, 0, (i + 1) * kImageSize, kImageSize};
      FillRect(from, &cell, transparent);
      ImageList_Draw(images, i, from, cell.left, 0, ILD_TRANSPARENT);
    }
    DeleteObject(transparent);
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, size * count, size, from, 0, 0, kImageSize * count, kImageSize, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    ImageList_AddMasked(scaled, big, kImageMask);
  }
  for (HBITMAP bitmap : {strip, big})
    if (bitmap != nullptr) DeleteObject(bitmap);
  DeleteDC(from);
  DeleteDC(to);
  if (scaled == nullptr || ImageList_GetImageCount(scaled) != count) {
    if (scaled != nullptr) ImageList_Destroy(scaled);
    return images;  // the pictures at their own size, rather than none
  }
  ImageList_Destroy(images);
  return scaled;
}

}  // namespace

bool MainWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  if (!RegisterClasses(instance, WindowProc)) return false;
  // Screen readers get the controls' objects through COM, in this thread's apartment.
  comJoined_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  display_ = displaySource_();
  if (display_.dpi <= 0) display_.dpi = scale::kDesignDpi;
  font_ = CreateFormFont(display_.dpi, false);
  linkFont_ = CreateFormFont(display_.dpi, true);
  images_ = LoadResultImages(instance, display_.dpi);

  // Fixed size: a single-line border, system menu and minimise box only. As a
  // dialog box, it does not clip its children: its one shown child, the page
  // control, covers it, and clipping made showing the window erase every row
  // of the first page in a pass of its own before painting them (under Wine,
  // about 70 ms of the start-up).
  // It opens centred on the work area of the monitor under the mouse; where
  // the scaled form is larger than that, the client area scrolls.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, Px(kClientWidth), Px(kClientHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
  const RECT work = WorkAreaUnderMouse();
  const scale::Placement placed = scale::PlaceWindow(
      frame.right - frame.left, frame.bottom - frame.top, GetSystemMetrics(SM_CXVSCROLL),
      GetSystemMetrics(SM_CYHSCROLL),
      scale::Rect{work.left, work.top, work.right - work.left, work.bottom - work.top});
  if (placed.scrollsX) style |= WS_HSCROLL;
  if (placed.scrollsY) style |= WS_VSCROLL;
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kMainWindowClass, Wide(WindowCaption()).c_str(),
                            style, placed.frame.left, placed.frame.top, placed.frame.width,
                            placed.frame.height, nullptr, nullptr, instance, this);
  if (window_ == nullptr) return false;
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(instance, false)));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon(instance, true)));
  // Undo of the last command lives in the system menu, so no page changes.
  if (HMENU menu = GetSystemMenu(window_, FALSE)) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kUndoMenuCommand, Wide(kUndoMenuText).c_str());
    AppendMenuW(menu, MF_STRING, kHistoryMenuCommand, Wide(kHistoryMenuText).c_str());
    AppendMenuW(menu, MF_STRING, kSaveProfileMenuCommand, Wide(kSaveProfileMenuText).c_str());
    AppendMenuW(menu, MF_STRING, kApplyProfileMenuCommand, Wide(kApplyProfileMenuText).c_str());
  }
  if (!BuildForm()) return false;
  ApplyContrast();
  SetUpWindowScrolling();
  FormCreate();
  return true;
}

void MainWindow::SetUpWindowScrolling() {
  const LONG style = GetWindowLongW(window_, GWL_STYLE);
  RECT client{};
  GetClientRect(window_, &client);
  const struct {
    int bar;
    bool scrolls;
    int content, view;
  } bars[] = {{SB_HORZ, (style & WS_HSCROLL) != 0, Px(kClientWidth), client.right},
              {SB_VERT, (style & WS_VSCROLL) != 0, Px(kClientHeight), client.bottom}};
  for (const auto& b : bars) {
    if (!b.scrolls) continue;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = b.content - 1;
    info.nPage = static_cast<UINT>(b.view);
    SetScrollInfo(window_, b.bar, &info, TRUE);
  }
}

void MainWindow::OnWindowScroll(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(window_, bar, &info)) return;
  int position = info.nPos;
  const int line = Px(kTabHeight);
  switch (request) {
    case SB_LINEDOWN: position += line; break;
    case SB_LINEUP: position -= line; break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: return;
  }
  const int last = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::max(info.nMin, std::min(position, last));
  if (position == info.nPos) return;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(window_, bar, &info, TRUE);
  (bar == SB_HORZ ? viewOrigin_.x : viewOrigin_.y) = position;
  SetWindowPos(pageControl_, nullptr, Px(kPageControlLeft) - viewOrigin_.x,
               Px(kPageControlTop) - viewOrigin_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, TRUE);
}


HWND MainWindow::CreateControl(const wchar_t* windowClass, const std::string& text, DWORD style,
                               HWND parent, int left, int top, int width, int height, DWORD exStyle) {
  HWND hwnd = CreateWindowExW(exStyle, windowClass, Wide(text).c_str(), WS_CHILD | style, left, top,
                              width, height, parent, nullptr, instance_, nullptr);
  if (hwnd == nullptr) return nullptr;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // Every control tells the window when it takes the focus.
  SetWindowSubclass(hwnd, ControlProc, 1, reinterpret_cast<DWORD_PTR>(this));
  return hwnd;
}

void MainWindow::Register(const std::string& name, HWND hwnd, ControlKind kind, int list) {
  Control control;
  control.hwnd = hwnd;
  control.kind = kind;
  control.list = list;
  controls_[name] = control;
  if (hwnd != nullptr) names_[hwnd] = name;
}

bool MainWindow::BuildForm() {
  // The pages are the tab control's children: as a control parent, the
  // dialog manager walks into them (mnemonics, arrows) as into the window.
  pageControl_ = CreateControl(WC_TABCONTROLW, "", WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                                                       TCS_FIXEDWIDTH | WS_TABSTOP,
                               window_, Px(kPageControlLeft), Px(kPageControlTop),
                               Px(kPageControlWidth), Px(kPageControlHeight), WS_EX_CONTROLPARENT);
  if (pageControl_ == nullptr) return false;
  Register("PageControl1", pageControl_, ControlKind::PageControl);
  SendMessageW(pageControl_, TCM_SETITEMSIZE, 0, MAKELPARAM(Px(kTabWidth), Px(kTabHeight)));
  for (size_t i = 0; i < Pages().size(); ++i) {
    std::wstring caption = Wide(Pages()[i].caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = &caption[0];
    SendMessageW(pageControl_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  RECT display{0, 0, Px(kPageControlWidth), Px(kPageControlHeight)};
  SendMessageW(pageControl_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  for (size_t i = 0; i < Pages().size(); ++i) {
    HWND page = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"",
                                WS_CHILD | WS_CLIPCHILDREN | (i == 0 ? WS_VISIBLE : 0),
                                display.left, display.top, display.right - display.left,
                                display.bottom - display.top, pageControl_, nullptr, instance_,
                                nullptr);
    if (page == nullptr) return false;
    pages_.push_back(page);
    Register(Pages()[i].name, page, ControlKind::Page);
  }

  for (const FixedControl& fixed : FixedControls()) {
    if (!MadeWithTheForm(fixed)) {
      // Noted now, created with the rest of its page when first needed.
      Register(fixed.name, nullptr, KindOfFixed(fixed.kind));
      controls_[fixed.name].pendingFixed = PendingFixed{fixed.page, fixed.caption, fixed.visible};
      continue;
    }
    HWND hwnd = CreateFixedControl(fixed, fixed.caption, fixed.visible);
    if (hwnd == nullptr) return false;
    Register(fixed.name, hwnd, KindOfFixed(fixed.kind));
    if (fixed.kind == FixedKind::ScrollList) {
      const std::string name = fixed.name;
      const int list = name == "scrlbx1" ? 0 : name == "ScrollBox1" ? 1 : 2;
      lists_[list] = hwnd;
      ScrollListSetLineStep(hwnd, Px(kScrollLineStep));
    }
  }
  return true;
}

HWND MainWindow::CreateFixedControl(const FixedControl& fixed, const std::string& caption,
                                    bool visible) {
  HWND parent = fixed.page == kOnMainWindow ? window_ : pages_[fixed.page];
  const DWORD shown = visible ? WS_VISIBLE : 0;
  const int left = Px(fixed.left), top = Px(fixed.top);
  const int width = Px(fixed.width), height = Px(fixed.height);
  switch (fixed.kind) {
    case FixedKind::Label:
      return CreateControl(L"STATIC", caption, shown | SS_LEFT | SS_NOPREFIX, parent, left, top, width, height);
    case FixedKind::Link: {
      // A link control: focusable, announced as a link, and coloured by the
      // system (in high contrast too). Where the system's controls have
      // none, a text that reports its clicks.
      HWND link = CreateControl(WC_LINK, LinkMarkup(caption), shown | WS_TABSTOP, parent, left, top,
                                width, height);
      if (link == nullptr)
        link = CreateControl(L"STATIC", caption, shown | SS_LEFT | SS_NOPREFIX | SS_NOTIFY | WS_TABSTOP,
                             parent, left, top, width, height);
      // The form's font underlined: the link control underlines its link
      // anyway; the plain text needs it.
      if (link != nullptr) SendMessageW(link, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), FALSE);
      return link;
    }
    case FixedKind::Button:
      return CreateControl(L"BUTTON", caption, shown | BS_PUSHBUTTON | WS_TABSTOP, parent,
                           left, top, width, height);
    case FixedKind::ProgressBar:
      return CreateControl(PROGRESS_CLASSW, "", shown, parent, left, top, width, height);
    case FixedKind::ScrollList:
      return CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, kScrollListClass, L"",
                             WS_CHILD | shown | WS_VSCROLL | WS_CLIPCHILDREN, left, top, width, height, parent, nullptr, instance_, nullptr);
    case FixedKind::ComboBox: {
      // The server plan box lies over the desktop one: clipped, the lower
      // box cannot paint its text over the box that is shown on top.
      HWND combo = CreateControl(WC_COMBOBOXW, "",
                                 shown | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS,
                                 parent, left, top, width, height);
      if (combo != nullptr) FillPlanBox(fixed.name, combo);
      return combo;
    }
    case FixedKind::GroupBox:
      return CreateControl(L"BUTTON", caption, shown | BS_GROUPBOX, parent, left, top, width, height);
  }
  return nullptr;
}

void MainWindow::CreatePendingFixed(int page) {
  HWND previous = HWND_TOP;
  for (const FixedControl& fixed : FixedControls()) {
    if (fixed.page != page) continue;
    Control& control = controls_[fixed.name];
    if (control.pendingFixed) {
      const PendingFixed noted = *control.pendingFixed;
      control.pendingFixed.reset();
      control.hwnd = CreateFixedControl(fixed, noted.caption, noted.visible);
      if (control.hwnd == nullptr) continue;
      names_[control.hwnd] = fixed.name;
      // In the table's place among its siblings, as if made with the form:
      // the order decides which box lies on top and where Tab goes next.
      SetWindowPos(control.hwnd, previous, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (control.hwnd != nullptr) previous = control.hwnd;
  }
}

void MainWindow::FillPlanBox(const std::string& name, HWND combo) {
  const std::vector<const char*>* items = name == "ComboBox2"   ? &DesktopPlanItems()
                                          : name == "ComboBox3" ? &ServerPlanItems()
                                                                : nullptr;
  if (items == nullptr) return;
  for (const char* item : *items)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  // The company plan and the server standard plan are preselected.
  SendMessageW(combo, CB_SETCURSEL, name == "ComboBox2" ? kDesktopPlanInitial : kServerPlanInitial,
               0);
}

void MainWindow::SetFixedShown(const std::string& name, bool shown) {
  Control* control = const_cast<Control*>(Find(name));
  if (control == nullptr) return;
  if (control->pendingFixed) {
    control->pendingFixed->visible = shown;
  } else {
    ShowWindow(control->hwnd, shown ? SW_SHOWNA : SW_HIDE);
  }
}

void MainWindow::FormCreate() {
  std::string version;
  GetOwnFileVersion(version);
  SetCaption("Label4", AboutVersionLine(version));
  const SystemFacts facts = facts_();
  // The server plan box takes the desktop one's place; left visible beneath
  // it, the desktop box would paint its own plan over the server box's field.
  if (IsServerPlanEdition(facts.editionName)) {
    SetFixedShown("ComboBox3", true);
    SetFixedShown("ComboBox2", false);
  }
}

MainWindow::CommandScope::CommandScope(MainWindow& window) : window_(window) {
  window_.commandRunning_ = true;
  window_.commandStarted_ = GetTickCount();
}

MainWindow::CommandScope::~CommandScope() {
  window_.commandRunning_ = false;
  window_.focusResume_.clear();
  window_.ShowKeptChanges();
  // The user closed the window while the command ran: it goes now.
  if (window_.closing_.Requested() && window_.window_ != nullptr) DestroyWindow(window_.window_);
}

void MainWindow::Show(int showCommand) {
  {
    CommandScope scope(*this);
    deferHiddenRows_ = true;
    FormShow(Context());
    deferHiddenRows_ = false;
  }
  if (window_ == nullptr) return;
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
}

bool MainWindow::TranslateDialogMessage(MSG& message) {
  if (window_ == nullptr) return false;
  RelayRowTip(message);
  const UINT kind = message.message;
  if (kind == WM_LBUTTONDOWN || kind == WM_RBUTTONDOWN || kind == WM_MBUTTONDOWN) {
    keyboardInput_ = false;
    HideFocusTip();
  }
  if ((kind == WM_SYSCHAR || kind == WM_KEYDOWN) &&
      (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
    keyboardInput_ = true;
    // Alt plus a page's underlined letter shows that page.
    const int page = kind == WM_SYSCHAR ? PageOfAccelerator(static_cast<wchar_t>(message.wParam)) : -1;
    if (page >= 0) {
      SelectPage(page);
      return true;
    }
    // Any other key may move the focus to a row below the view, or press one
    // by its underlined letter: the shown page's rows are all made first.
    MakeNotedRowsOfShownPage();
    if (HandleNavigationKey(message)) return true;
  }
  return IsDialogMessageW(window_, &message) != FALSE;
}

int MainWindow::PageOfAccelerator(wchar_t key) const {
  const wchar_t wanted = static_cast<wchar_t>(towupper(key));
  for (size_t i = 0; i < Pages().size(); ++i) {
    const std::string caption = Pages()[i].caption;
    const size_t amp = caption.find("(&");
    if (amp != std::string::npos && amp + 2 < caption.size() &&
        static_cast<wchar_t>(toupper(static_cast<unsigned char>(caption[amp + 2]))) == wanted) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<MainWindow*>(create->lpCreateParams);
    self->window_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCDESTROY && self != nullptr) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    self = nullptr;
  }
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0) OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == pageControl_ && header->code == TCN_SELCHANGE) OnPageChanged();
      if (header->hwndFrom == rowTips_ && header->code == TTN_GETDISPINFOW)
        OnRowTipText(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
      if ((header->code == NM_CLICK || header->code == NM_RETURN) && IsNamed(header->hwndFrom, "Label7"))
        OnCommand(header->hwndFrom, STN_CLICKED);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message,
                             wParam, lParam);
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_SETCURSOR:
      // The home-page link shows the hand pointer of a link.
      if (IsNamed(reinterpret_cast<HWND>(wParam), "Label7") && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    case WM_TIMER:
      if (wParam == kPaceTimer) {
        ShowKeptChanges();
        return 0;
      }
      if (wParam == kRowTimer) {
        MakeNotedRowsWhileIdle();
        return 0;
      }
      break;
    case kScrollListWillScroll:
      HideFocusTip();  // placed under a row that is about to move
      for (size_t list = 0; list < lists_.size(); ++list)
        if (lists_[list] == reinterpret_cast<HWND>(lParam)) MakeAllNotedRows(static_cast<int>(list));
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam),
                   POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_SETFOCUS:
      // Activated again (or a message box closed): the control that had the
      // focus gets it back.
      RestoreFocus();
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        minimised_ = true;
      } else if (minimised_) {
        minimised_ = false;
        if (GetActiveWindow() == window_) RestoreFocus();
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The window's own bars (a control's come with its handle).
      if (lParam == 0) OnWindowScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
      return 0;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      // High contrast switched on or off, or its colours changed.
      ApplyContrast();
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kUndoMenuCommand) {
        // One command at a time, as for the buttons.
        if (!commandRunning_) {
          CommandScope scope(*this);
          UndoLastCommand(Context());
        }
        return 0;
      }
      if ((wParam & 0xFFF0) == kHistoryMenuCommand) {
        if (!commandRunning_) {
          CommandScope scope(*this);
          if (HWND history = CreateHistoryWindow(window_, font_, Dpi(), Context())) RunHistoryWindow(history);
        }
        return 0;
      }
      if ((wParam & 0xFFF0) == kSaveProfileMenuCommand ||
          (wParam & 0xFFF0) == kApplyProfileMenuCommand) {
        if (!commandRunning_) OnProfileMenu((wParam & 0xFFF0) == kSaveProfileMenuCommand);
        return 0;
      }
      break;
    case WM_CLOSE:
      // FormClose: ends any wait for a started program. A running command
      // is still on the stack below this message: the window goes when it
      // has returned, and is hidden until then.
      closing_.Request();
      if (commandRunning_) {
        ShowWindow(window_, SW_HIDE);
        return 0;
      }
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      closing_.Request();
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::OnCommand(HWND child, int code) {
  const std::string* found = NameOf(child);
  if (found == nullptr) return;
  const std::string name = *found;  // the control may be destroyed by its handler
  const Control* control = Find(name);
  if (commandRunning_) {
    // One command at a time: the running one pumps messages while it
    // waits, so a click here would run inside it.
    if (control->kind == ControlKind::RowCheckBox && code == BN_CLICKED) {
      // The box ticked itself; the running command may be reading the ticks.
      const bool ticked = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
      SendMessageW(child, BM_SETCHECK, ticked ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    return;
  }
  CommandScope scope(*this);
  if (control->kind == ControlKind::Link) {
    if (code == STN_CLICKED) linkOpener_(kHomePageAddress);
    return;
  }
  if (code != BN_CLICKED) return;
  if (control->kind == ControlKind::RowButton) {
    RowButtonClick(Context(), static_cast<ResultList>(control->list), name);
    return;
  }
  if (control->kind != ControlKind::Button) return;
  const FixedControl* fixed = FindFixedControl(name);
  if (fixed == nullptr) return;
  PlanChoice choice;
  if (fixed->command == FixedCommand::ApplyServicePlan) {
    const bool server = (GetWindowLongW(ControlHandle("ComboBox3"), GWL_STYLE) & WS_VISIBLE) != 0;
    choice.serverPlanBox = server;
    const char* box = server ? "ComboBox3" : "ComboBox2";
    choice.selectedIndex = static_cast<int>(SendMessageW(ControlHandle(box), CB_GETCURSEL, 0, 0));
    choice.selectedText = GetCaption(box);
  }
  RunFixedCommand(Context(), fixed->command, choice);
}

LRESULT MainWindow::OnControlColour(HDC dc, HWND child, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
  const std::string* name = NameOf(child);
  const Control* control = name != nullptr ? Find(*name) : nullptr;
  if (control != nullptr && control->list >= 0) {
    // Row controls: their own font colour on the list's background.
    SetTextColor(dc, RowTextColour(*control));
    SetBkColor(dc, display_.highContrast ? GetSysColor(COLOR_WINDOW) : RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(listBackground_);
  }
  if (control != nullptr && control->kind == ControlKind::Link) {
    DefWindowProcW(window_, message, wParam, lParam);
    SetTextColor(dc, display_.highContrast ? GetSysColor(COLOR_HOTLIGHT) : kLinkColour);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  const std::string* name = NameOf(item.hwndItem);
  const Control* control = name != nullptr ? Find(*name) : nullptr;
  FillRect(item.hDC, &item.rcItem, listBackground_);
  if (control == nullptr) return;
  if (control->kind == ControlKind::RowSeparator) {
    // A lowered bevel reduced to its top line.
    RECT line = item.rcItem;
    DrawEdge(item.hDC, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  if (images_ == nullptr || control->iconIndex < 0) return;
  // Drawn at its natural size in the top-left corner of the 30 x 30 field.
  ImageList_Draw(images_, control->iconIndex, item.hDC, item.rcItem.left, item.rcItem.top,
                 ILD_TRANSPARENT);
}

COLORREF MainWindow::RowTextColour(const Control& control) const {
  // Disabled tick boxes draw themselves greyed in either case.
  return display_.highContrast ? GetSysColor(COLOR_WINDOWTEXT) : control.colour;
}

void MainWindow::ApplyContrast() {
  const bool before = display_.highContrast;
  const bool first = listBackground_ == nullptr;
  display_.highContrast = displaySource_().highContrast;
  if (!first && before == display_.highContrast && !display_.highContrast) return;
  if (listBackground_ != nullptr) DeleteObject(listBackground_);
  listBackground_ = CreateSolidBrush(display_.highContrast ? GetSysColor(COLOR_WINDOW)
                                                           : RGB(255, 255, 255));
  for (HWND list : lists_)
    if (list != nullptr) ScrollListSetBackground(list, listBackground_);
  if (!first && window_ != nullptr)
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::OnMouseWheel(int delta, POINT screenPoint) {
  HWND list = nullptr;
  HWND under = WindowFromPoint(screenPoint);
  for (size_t i = 0; i < lists_.size(); ++i) {
    if (!ListShown(static_cast<int>(i))) continue;
    if (list == nullptr) list = lists_[i];  // the shown page's list
    if (under == lists_[i] || IsChild(lists_[i], under)) list = lists_[i];
  }
  if (list == nullptr) return;  // a page without a list
  // Turns short of a notch (fine-grained wheels) add up toward the next one;
  // a turn the other way, or over another list, starts afresh.
  if (list != wheelList_ || (wheelRemainder_ < 0) != (delta < 0)) wheelRemainder_ = 0;
  wheelList_ = list;
  wheelRemainder_ += delta;
  const int notches = wheelRemainder_ / WHEEL_DELTA;
  wheelRemainder_ -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  RECT view{};
  GetClientRect(list, &view);
  const int step = lines == WHEEL_PAGESCROLL ? view.bottom : static_cast<int>(lines) * Px(kRowHeight);
  ScrollListScrollTo(list, ScrollListOffset(list) - notches * step);
}

void MainWindow::OnPageChanged() {
  const int selected = SelectedPage();
  if (selected >= 0) CreatePendingFixed(selected);
  for (size_t list = 0; list < lists_.size(); ++list) {
    if (selected >= 0 && selected < static_cast<int>(pages_.size()) &&
        GetParent(lists_[list]) == pages_[selected]) {
      // The rest of its rows are made while idle, after the page shows.
      MakeNotedRowsInView(static_cast<int>(list));
      if (HasNotedRows(static_cast<int>(list))) StartRowTimer();
    }
  }
  for (size_t i = 0; i < pages_.size(); ++i) {
    ShowWindow(pages_[i], static_cast<int>(i) == selected ? SW_SHOW : SW_HIDE);
  }
  FocusShownPage();
}

void MainWindow::SelectPage(int index) {
  SendMessageW(pageControl_, TCM_SETCURSEL, index, 0);
  OnPageChanged();
}

int MainWindow::SelectedPage() const {
  return static_cast<int>(SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0));
}

void MainWindow::Click(const std::string& name) {
  const Control* control = FindCreated(name);
  if (control == nullptr) return;
  if (control->kind == ControlKind::Link) {
    OnCommand(control->hwnd, STN_CLICKED);
  } else if (IsWindowEnabled(control->hwnd)) {
    // The notification a mouse click produces, without needing the pointer.
    SendMessageW(GetParent(control->hwnd), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(control->hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control->hwnd));
  }
}

HWND MainWindow::ControlHandle(const std::string& name) const {
  const Control* control = FindCreated(name);
  if (control == nullptr) return nullptr;
  // Whoever holds the control sees its latest state.
  const_cast<MainWindow*>(this)->ShowKeptChange(control->hwnd);
  return control->hwnd;
}

ControlKind MainWindow::KindOf(const std::string& name) const {
  const Control* control = Find(name);
  return control != nullptr ? control->kind : ControlKind::Label;
}

bool MainWindow::Geometry(const std::string& name, ControlGeometry& geometry) const {
  const Control* control = FindCreated(name);
  if (control == nullptr) return false;
  RECT rect{};
  GetWindowRect(control->hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(control->hwnd), reinterpret_cast<POINT*>(&rect), 2);
  const int offset = control->list >= 0 ? ScrollListOffset(lists_[control->list]) : 0;
  geometry.left = rect.left;
  geometry.top = rect.top + offset;
  geometry.width = rect.right - rect.left;
  geometry.height = rect.bottom - rect.top;
  return true;
}

int MainWindow::ScrollOffset(ResultList list) const {
  return ScrollListOffset(lists_[static_cast<int>(list)]);
}

const MainWindow::Control* MainWindow::Find(const std::string& name) const {
  const auto found = controls_.find(name);
  return found != controls_.end() ? &found->second : nullptr;
}

const std::string* MainWindow::NameOf(HWND hwnd) const {
  const auto found = names_.find(hwnd);
  return found != names_.end() ? &found->second : nullptr;
}

int MainWindow::ShowMessage(const std::string& text, const std::string& caption, unsigned style) {
  // After the user closed the window nothing more is said or asked; a
  // question is answered No, so nothing more is done.
  if (closing_.Requested()) return (style & 0xF) == MB_YESNO ? IDNO : IDOK;
  return ShowAppMessage(window_, text, caption, style);
}

void MainWindow::ProcessPendingMessages() { ::ProcessPendingMessages(); }

void MainWindow::OnProfileMenu(bool save) {
  std::string path;
  const bool chosen = save ? AskFileToSave(window_, "保存为配置文件", "tavik-profile.json", path)
                           : AskFileToOpen(window_, "应用配置文件", path);
  if (!chosen) return;
  CommandScope scope(*this);
  if (save) {
    commands::SaveProfileTo(Context(), path);
  } else {
    commands::ApplyProfileFrom(Context(), path);
  }
}
