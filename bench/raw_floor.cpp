// The benchmark's floors, as a program of their own with the program's
// manifest and nothing of its code: the reads of a page (recorded from the
// program's scan by scan_bench, read_trace.h) done with plain Win32 calls, and
// the same row controls (kinds, places, styles and texts) created the plainest
// way, in a list with its redrawing off.
//   raw_floor --pages DIR     a window with one scan button per page, like the
//                             program's; each click replays DIR\pageN.trace
//   raw_floor --startup DIR   a trivial window that, before it shows, does all
//                             three pages' reads (DIR\pageN.start.trace, the
//                             program's first scans) and creates the first
//                             page's controls
//   raw_floor --reads FILE    the reads of FILE, then exits (the console's floor)
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "read_trace.h"

namespace {

constexpr int kPages = 3;

// The page's row controls as its scan made them, in their order.
std::vector<TraceRead> ControlsOf(const ReadTrace& trace) {
  std::vector<TraceRead> controls;
  for (const TraceRead& r : trace.Reads())
    if (r.kind == 'C') controls.push_back(r);
  return controls;
}

ReadTrace g_pages[kPages];
HFONT g_font = nullptr;

// Replaces the list's controls by the page's, the same kinds in the same
// places with the same texts, with the list's redrawing off, the range set
// once and the list marked for one repaint.
void FillList(HWND list, const std::vector<TraceRead>& controls) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (HWND h = GetWindow(list, GW_CHILD); h != nullptr;) {
    HWND next = GetWindow(h, GW_HWNDNEXT);
    DestroyWindow(h);
    h = next;
  }
  int bottom = 0;
  for (const TraceRead& c : controls) {
    const wchar_t kind = c.path.empty() ? L'L' : c.path[0];
    const wchar_t* cls = kind == L'B' || kind == L'T' ? L"BUTTON" : kind == L'E' ? L"EDIT" : L"STATIC";
    const int left = static_cast<int>(c.root), top = static_cast<int>(c.flags);
    const int width = static_cast<int>(c.access), height = static_cast<int>(c.share);
    HWND h = CreateWindowExW(WS_EX_NOPARENTNOTIFY, cls, c.name.c_str(),
                             WS_CHILD | WS_VISIBLE | (c.attributes & ~TraceRead::kTicked), left, top, width,
                             height, list, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
    if (c.attributes & TraceRead::kTicked) SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
    bottom = std::max(bottom, top + height);
  }
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = bottom;
  info.nPage = 362;
  SetScrollInfo(list, SB_VERT, &info, FALSE);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

HWND g_list = nullptr;

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0) {
    const int page = LOWORD(wParam) - 100;
    if (page >= 0 && page < kPages) {
      ReplayReads(g_pages[page]);
      FillList(g_list, ControlsOf(g_pages[page]));
    }
    return 0;
  }
  if (message == WM_VSCROLL && hwnd == g_list) {
    // The list's rows scrolled the plainest way: the system moves the
    // content and every row window, and paints what was uncovered.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(hwnd, SB_VERT, &info);
    const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    int position = info.nPos;
    if (LOWORD(wParam) == SB_LINEDOWN) position += 8;
    if (LOWORD(wParam) == SB_LINEUP) position -= 8;
    if (LOWORD(wParam) == SB_TOP) position = 0;
    position = std::clamp(position, 0, last);
    if (position != info.nPos) {
      ScrollWindowEx(hwnd, 0, info.nPos - position, nullptr, nullptr, nullptr, nullptr,
                     SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
      SetScrollPos(hwnd, SB_VERT, position, TRUE);
    }
    return 0;
  }
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT line = item->rcItem;
    DrawEdge(item->hDC, &line, EDGE_ETCHED, BF_TOP);
    return TRUE;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The window and its list; `cls` tells the driver which floor it is.
HWND CreateFloorWindow(const wchar_t* cls, bool visible, bool buttons) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = FloorProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = cls;
  RegisterClassW(&wc);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"TavikFloorList";
  RegisterClassW(&wc);
  g_font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
  // At the right edge of the screen, clear of the program's centred window.
  HWND window = CreateWindowExW(0, cls, L"floor", WS_OVERLAPPED | (visible ? WS_VISIBLE : 0),
                                GetSystemMetrics(SM_CXSCREEN) - 770, 0, 760, 560, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  g_list = CreateWindowExW(WS_EX_CLIENTEDGE, L"TavikFloorList", L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, 8, 100, 720, 366,
                           window, nullptr, GetModuleHandleW(nullptr), nullptr);
  for (int page = 0; buttons && page < kPages; ++page) {
    CreateWindowExW(0, L"BUTTON", L"扫描(&U)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8 + 90 * page,
                    8, 83, 25, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + page)),
                    GetModuleHandleW(nullptr), nullptr);
  }
  return window;
}

int Loop() {
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}

// kind: ".start.trace", the reads of the start-up's scans, or ".trace", a click's.
bool LoadPages(const std::wstring& folder, const wchar_t* kind) {
  for (int page = 0; page < kPages; ++page) {
    if (!g_pages[page].Load(folder + L"\\page" + std::to_wstring(page) + kind)) return false;
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring mode = argv[1];
  if (mode == L"--reads") {
    ReadTrace trace;
    if (!trace.Load(argv[2])) return 1;
    ReplayReads(trace);
    return 0;
  }
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!LoadPages(argv[2], mode == L"--startup" ? L".start.trace" : L".trace")) return 1;
  if (mode == L"--pages") {
    HWND window = CreateFloorWindow(L"TavikScanFloor", true, true);
    UpdateWindow(window);
    return Loop();
  }
  if (mode == L"--startup") {
    HWND window = CreateFloorWindow(L"TavikStartupFloor", false, false);
    ReadTrace all;
    for (const ReadTrace& page : g_pages) all.Merge(page);
    ReplayReads(all);
    FillList(g_list, ControlsOf(g_pages[0]));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return Loop();
  }
  return 2;
}
