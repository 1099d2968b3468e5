// Scan benchmark: starts Tavik.exe and, beside it, this program again as the
// floor (--floor): a small window that does the same registry reads as a
// page's scan and creates the same number and kinds of controls the plainest
// way, in a list with its redrawing off. Both are clicked the same way, from
// here, each page's "扫描(&U)" a number of times, and each click is timed until
// the list and its rows have painted. Prints median, min and max per scan, the
// floor's, their ratio, the start-up time to a populated window, the working
// set after start-up and the size of Tavik.exe. It asserts nothing.
//   scan_bench.exe PATH\Tavik.exe [rounds]
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include "app/main_window.h"
#include "app/commands.h"
#include "app/program_start.h"
#include "app/scroll_list.h"
#include "sysaccess/edition.h"
#include "app/ui_text.h"

namespace {

double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Stats {
  double median = 0, min = 0, max = 0;
};

Stats Summarise(std::vector<double> times) {
  Stats s;
  if (times.empty()) return s;
  std::sort(times.begin(), times.end());
  s.min = times.front();
  s.max = times.back();
  const size_t n = times.size();
  s.median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  return s;
}

// ---- The real program, driven from outside ----

struct ChildSearch {
  const wchar_t* cls;
  const wchar_t* text;  // nullptr: any caption
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
  auto* s = reinterpret_cast<ChildSearch*>(data);
  wchar_t name[64] = {}, caption[64] = {};
  GetClassNameW(child, name, 64);
  GetWindowTextW(child, caption, 64);
  if (lstrcmpiW(name, s->cls) == 0 && (s->text == nullptr || lstrcmpW(caption, s->text) == 0)) {
    s->found.push_back(child);
  }
  return TRUE;
}

// The window's descendants of a class (and caption), in creation order.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* cls, const wchar_t* text) {
  ChildSearch search{cls, text, {}};
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Counts of the row controls in a list, by the kind the floor creates.
struct ControlCounts {
  int buttons = 0, tickBoxes = 0, texts = 0, drawn = 0, fields = 0;
  int Total() const { return buttons + tickBoxes + texts + drawn + fields; }
};

ControlCounts CountRows(HWND list) {
  ControlCounts c;
  for (HWND h = GetWindow(list, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    if (lstrcmpiW(cls, L"Button") == 0) {
      ((style & 0xF) == BS_AUTOCHECKBOX ? c.tickBoxes : c.buttons)++;
    } else if (lstrcmpiW(cls, L"Edit") == 0) {
      c.fields++;
    } else if ((style & SS_TYPEMASK) == SS_OWNERDRAW) {
      c.drawn++;
    } else {
      c.texts++;
    }
  }
  return c;
}

// ---- The floor, in this process ----

// A host that keeps nothing: the scan does its reads, and its rows are counted.
class CountingHost : public RowHost {
 public:
  bool AddRowButton(ResultList, const std::string&, int, const std::string&, int, int,
                    int) override { return ++counts.buttons, true; }
  bool AddRowCheckBox(ResultList, const std::string&, int, const std::string&, int, int, int, bool,
                      bool) override { return ++counts.tickBoxes, true; }
  bool AddRowLabel(ResultList, const std::string&, int, const std::string&, int, int, int,
                   std::uint32_t, int) override { return ++counts.texts, true; }
  bool AddRowEdit(ResultList, const std::string&, int, const std::string&, int, int, int,
                  std::uint32_t) override { return ++counts.fields, true; }
  bool AddRowImage(ResultList, const std::string&, int, int, int, int, int) override {
    return ++counts.drawn, true;
  }
  bool AddRowSeparator(ResultList, const std::string&, int, int, int) override {
    return ++counts.drawn, true;
  }
  void ClearList(ResultList) override { counts = ControlCounts{}; }
  void BeginListUpdate(ResultList) override {}
  void EndListUpdate(ResultList) override {}
  std::vector<std::string> ListControlNames(ResultList) const override { return {}; }
  bool HasControl(const std::string&) const override { return false; }
  std::string GetCaption(const std::string&) const override { return {}; }
  void SetCaption(const std::string&, const std::string&) override {}
  bool IsEnabled(const std::string&) const override { return true; }
  void SetEnabled(const std::string&, bool) override {}
  bool IsCheckBox(const std::string&) const override { return false; }
  bool IsTicked(const std::string&) const override { return false; }
  void SetTicked(const std::string&, bool) override {}
  void SetProgress(const std::string&, int, int, int) override {}
  int ShowMessage(const std::string&, const std::string&, unsigned) override { return IDOK; }
  void ProcessPendingMessages() override {}

  ControlCounts counts;
};

class Floor;
Floor* g_floor = nullptr;
void OnFloorClick(HWND button);

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0) {
    OnFloorClick(reinterpret_cast<HWND>(lParam));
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

class Floor {
 public:
  Floor() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TavikScanFloor";
    RegisterClassW(&wc);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"TavikScanFloorList";
    RegisterClassW(&wc);
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
    // At the right edge of the screen, clear of the program's centred window.
    window_ = CreateWindowExW(0, L"TavikScanFloor", L"floor", WS_OVERLAPPED | WS_VISIBLE,
                              GetSystemMetrics(SM_CXSCREEN) - 770, 0, 760, 560, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"TavikScanFloorList", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, 8, 100, 720, 366,
                            window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // One scan button per page, as the program has.
    for (int page = 0; page < 3; ++page) {
      CreateWindowExW(0, L"BUTTON", L"扫描(&U)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                      8 + 90 * page, 8, 83, 25, window_, nullptr, GetModuleHandleW(nullptr),
                      nullptr);
    }
    UpdateWindow(window_);
  }

  // The edition asked afresh and the same reads as the page's scan, then the
  // same controls rebuilt with the list's redrawing off, the range set once
  // and the list marked for one repaint (which the driver waits for, as it
  // does for the program).
  void Run(const ListWorker& scan) {
    const SystemFacts facts = DetectSystemFacts();
    CountingHost host;
    RunForServedEdition(scan, host, facts);
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    for (HWND h = GetWindow(list_, GW_CHILD); h != nullptr;) {
      HWND next = GetWindow(h, GW_HWNDNEXT);
      DestroyWindow(h);
      h = next;
    }
    // The k-th control of each kind goes into row k, as the scans lay them out.
    const ControlCounts& c = host.counts;
    int bottom = 0;
    const auto add = [&](const wchar_t* cls, DWORD style, int count, int left, int width,
                         int height) {
      for (int k = 0; k < count; ++k) {
        HWND h = CreateWindowExW(0, cls, L"正在检查优化项目", WS_CHILD | WS_VISIBLE | style, left,
                                 33 * k + 5, width, height, list_, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        bottom = std::max(bottom, 33 * k + 5 + height);
      }
    };
    add(L"STATIC", SS_OWNERDRAW, c.drawn / 2, 3, 30, 30);
    add(L"BUTTON", BS_AUTOCHECKBOX, c.tickBoxes, 25, 300, 22);
    add(L"STATIC", SS_RIGHT, c.texts, 310, 313, 25);
    add(L"EDIT", ES_READONLY, c.fields, 26, 300, 20);
    add(L"BUTTON", BS_PUSHBUTTON, c.buttons, 625, 70, 22);
    add(L"STATIC", SS_OWNERDRAW, c.drawn - c.drawn / 2, 0, 695, 2);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = bottom;
    info.nPage = 362;
    SetScrollInfo(list_, SB_VERT, &info, FALSE);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }

 private:
  HFONT font_ = nullptr;
  HWND window_ = nullptr, list_ = nullptr;
};

void OnFloorClick(HWND button) {
  const CatalogueWorkers& workers = ProgramWorkers();
  const ListWorker* scans[] = {&workers.registryScan, &workers.serviceScan, &workers.startupScan};
  RECT rect{};
  GetWindowRect(button, &rect);
  MapWindowPoints(nullptr, GetParent(button), reinterpret_cast<POINT*>(&rect), 1);
  const int page = (rect.left - 8) / 90;
  if (g_floor != nullptr && page >= 0 && page < 3) g_floor->Run(*scans[page]);
}

// The floor as its own small program, clicked and waited for like Tavik.exe.
int FloorMain() {
  InitWindowControls();
  Floor floor;
  g_floor = &floor;
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}

bool Start(const std::wstring& commandLine, PROCESS_INFORMATION& process) {
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  return CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process) != FALSE;
}

HWND WaitForClass(DWORD processId, const wchar_t* cls, DWORD timeoutMs) {
  const double start = NowMs();
  while (NowMs() - start < timeoutMs) {
    for (HWND w = FindWindowW(cls, nullptr); w != nullptr; w = FindWindowExW(nullptr, w, cls, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == processId && IsWindowVisible(w)) return w;
    }
    Sleep(5);
  }
  return nullptr;
}

// A click on a scan button, timed until the list and its rows have painted.
double TimeScan(HWND button, HWND list) {
  const double start = NowMs();
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return NowMs() - start;
}

void PumpFor(DWORD ms) {
  const double start = NowMs();
  MSG m;
  while (NowMs() - start < ms) {
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(5);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && lstrcmpW(argv[1], L"--floor") == 0) return FloorMain();
  if (argc < 2) {
    fwprintf(stderr, L"usage: scan_bench PATH\\Tavik.exe [rounds]\n");
    return 2;
  }
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 7;

  WIN32_FILE_ATTRIBUTE_DATA file{};
  GetFileAttributesExW(argv[1], GetFileExInfoStandard, &file);
  PROCESS_INFORMATION process{}, floorProcess{};
  const double launched = NowMs();
  if (!Start(L"\"" + std::wstring(argv[1]) + L"\"", process)) {
    fwprintf(stderr, L"cannot start %ls\n", argv[1]);
    return 1;
  }
  HWND window = WaitForClass(process.dwProcessId, kMainWindowClass, 120000);
  const double startupMs = NowMs() - launched;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  HWND floorWindow = nullptr;
  if (window != nullptr && Start(L"\"" + std::wstring(self) + L"\" --floor", floorProcess)) {
    floorWindow = WaitForClass(floorProcess.dwProcessId, L"TavikScanFloor", 60000);
  }
  if (window == nullptr || floorWindow == nullptr) {
    fwprintf(stderr, L"no window\n");
    TerminateProcess(process.hProcess, 1);
    if (floorProcess.hProcess != nullptr) TerminateProcess(floorProcess.hProcess, 1);
    return 1;
  }
  PumpFor(1000);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory));

  const std::vector<HWND> scanButtons = ChildrenOfClass(window, L"Button", L"扫描(&U)");
  const std::vector<HWND> lists = ChildrenOfClass(window, kScrollListClass, nullptr);
  const std::vector<HWND> floorButtons = ChildrenOfClass(floorWindow, L"Button", L"扫描(&U)");
  const std::vector<HWND> floorLists = ChildrenOfClass(floorWindow, L"TavikScanFloorList", nullptr);
  const wchar_t pageKeys[] = {L'R', L'S', L'Q'};

  printf("Tavik.exe: %lu bytes\n", static_cast<unsigned long>(file.nFileSizeLow));
  printf("start-up to a populated window: %.0f ms\n", startupMs);
  printf("working set after start-up: %lu KiB\n",
         static_cast<unsigned long>(memory.WorkingSetSize / 1024));
  // ratio: median scan / median floor; paired: median of each round's ratio.
  printf("%-10s %8s %8s %8s %8s %8s %8s %6s %6s %9s\n", "page", "median", "min", "max", "floor",
         "f.min", "f.max", "ratio", "paired", "controls");
  const char* const pageNames[] = {"registry", "services", "start-up"};
  for (size_t page = 0; page < 3 && page < scanButtons.size() && page < lists.size() &&
                        page < floorButtons.size() && !floorLists.empty();
       ++page) {
    // Show the page as the user would (Alt plus its letter), then scan it.
    PostMessageW(window, WM_SYSCHAR, pageKeys[page], 1 << 29);
    PumpFor(300);
    std::vector<double> times, floors, ratios;
    for (int round = 0; round < rounds; ++round) {
      times.push_back(TimeScan(scanButtons[page], lists[page]));
      PumpFor(50);
      floors.push_back(TimeScan(floorButtons[page], floorLists[0]));
      // Each round's own ratio: a load that changes between rounds cancels out.
      if (floors.back() > 0) ratios.push_back(times.back() / floors.back());
      PumpFor(50);
    }
    const Stats t = Summarise(times), f = Summarise(floors), r = Summarise(ratios);
    printf("%-10s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %6.2f %6.2f %4d/%-4d\n", pageNames[page],
           t.median, t.min, t.max, f.median, f.min, f.max, f.median > 0 ? t.median / f.median : 0.0,
           r.median, CountRows(lists[page]).Total(), CountRows(floorLists[0]).Total());
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  PostMessageW(floorWindow, WM_CLOSE, 0, 0);
  WaitForSingleObject(process.hProcess, 30000);
  WaitForSingleObject(floorProcess.hProcess, 30000);
  for (PROCESS_INFORMATION* p : {&process, &floorProcess}) {
    CloseHandle(p->hThread);
    CloseHandle(p->hProcess);
  }
  return 0;
}
