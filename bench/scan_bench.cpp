// Scan benchmark. First records, from the program's own code in this process,
// the reads of each page's scan and of `tavikc scan --json` (read_recorder.h);
// raw_floor.exe does those reads with plain Win32 calls and creates the same
// controls the plainest way. Then, in turns, a number of rounds of:
//   start-up   Tavik.exe from process start to its window idle and painted
//              with all three pages filled, against raw_floor --startup (a
//              trivial window with the same manifest, the three pages' reads
//              and the first page's controls); private memory of both after
//              a second of idling;
//   pages      each page's "扫描(&U)" clicked and timed until the list and its
//              rows have painted, against raw_floor --pages clicked the same way;
//              the program makes the rows below a list's view while it idles,
//              so for it and its start-up the bench also times, before the
//              floor's turn, until every row control the scan noted exists;
//   tavikc     `tavikc scan --json` run to its end, against raw_floor --reads.
// Prints median, min and max of each, the floor's, the ratio of the medians
// and the median of each round's own ratio (paired), and the size of
// Tavik.exe. It asserts nothing.
//   scan_bench.exe PATH\Tavik.exe [rounds] [PATH\tavikc.exe]
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "app/scroll_list.h"
#include "sysaccess/edition.h"
#include "app/ui_text.h"
#include "console/scan_report.h"
#include "read_recorder.h"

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

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<size_t*>(count);
  return TRUE;
}

// When the list holds `expected` controls (NowMs), or -1 after 10 s. One
// system call per look, so the looking hardly slows the program it waits for.
double WhenRowsMade(HWND list, size_t expected) {
  const double start = NowMs();
  while (NowMs() - start < 10000) {
    size_t count = 0;
    EnumChildWindows(list, CountChild, reinterpret_cast<LPARAM>(&count));
    if (count >= expected) return NowMs();
    Sleep(5);
  }
  return -1;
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

// A host that keeps nothing: the scan does its reads, and its row controls
// are noted (kind, place, style and text) for the floor to create the same.
class CountingHost : public RowHost {
 public:
  bool AddRowButton(ResultList, const std::string&, int top, const std::string& caption, int left,
                    int width, int height) override {
    return Note('B', left, top, width, height, BS_PUSHBUTTON | WS_TABSTOP, caption);
  }
  bool AddRowCheckBox(ResultList, const std::string&, int top, const std::string& caption, int left,
                      int width, int height, bool ticked, bool enabled) override {
    return Note('T', left, top, width, height,
                BS_AUTOCHECKBOX | WS_TABSTOP | (enabled ? 0 : WS_DISABLED) | (ticked ? TraceRead::kTicked : 0),
                caption);
  }
  bool AddRowLabel(ResultList, const std::string&, int top, const std::string& text, int left,
                   int width, int height, std::uint32_t, int alignment) override {
    const DWORD align = alignment == kAlignRight ? SS_RIGHT : alignment == kAlignCentre ? SS_CENTER : SS_LEFT;
    return Note('L', left, top, width, height, align | SS_NOPREFIX, text);
  }
  bool AddRowEdit(ResultList, const std::string&, int top, const std::string& text, int left,
                  int width, int height, std::uint32_t) override {
    return Note('E', left, top, width, height, ES_READONLY | ES_AUTOHSCROLL | ES_LEFT, text);
  }
  bool AddRowImage(ResultList, const std::string&, int top, int left, int width, int height,
                   int) override {
    return Note('I', left, top, width, height, SS_OWNERDRAW, "");
  }
  bool AddRowSeparator(ResultList, const std::string&, int top, int width, int height) override {
    return Note('S', 0, top, width, height, SS_OWNERDRAW, "");
  }
  void ClearList(ResultList) override { controls.clear(); }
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

  std::vector<TraceRead> controls;

 private:
  bool Note(wchar_t kind, int left, int top, int width, int height, DWORD style,
            const std::string& text) {
    TraceRead c;
    c.kind = 'C';
    c.path = std::wstring(1, kind);
    c.root = static_cast<std::uint32_t>(left);
    c.flags = static_cast<std::uint32_t>(top);
    c.access = static_cast<std::uint32_t>(width);
    c.share = static_cast<std::uint32_t>(height);
    c.attributes = style;
    // The trace file is tab- and line-separated.
    c.name = Wide(text);
    for (wchar_t& ch : c.name)
      if (ch == L'\t' || ch == L'\n' || ch == L'\r') ch = L' ';
    controls.push_back(c);
    return true;
  }
};

// One page's click without a window: the edition asked afresh, then the
// scan against a host that only notes its row controls.
std::vector<TraceRead> RunPageReads(int page) {
  const SystemFacts facts = DetectSystemFacts();
  const CatalogueWorkers& workers = ProgramWorkers();
  const ListWorker* scans[] = {&workers.registryScan, &workers.serviceScan, &workers.startupScan};
  CountingHost host;
  RunForServedEdition(*scans[page], host, facts);
  return host.controls;
}

void RunConsoleReads() {
  const SystemFacts facts = DetectSystemFacts();
  std::string report;
  RunScanReport(facts, true, report);
}

// The reads of each page's click (the edition asked afresh, then the scan)
// and of `tavikc scan --json`, recorded from the program's own code and saved
// for raw_floor.exe; each page's trace also carries its row controls.
ReadTrace g_traces[4];  // the three pages, then the console
size_t g_startControls[3] = {};  // the row controls of each page's start-up scan

bool RecordTraces(const std::wstring& folder) {
  CreateDirectoryW(folder.c_str(), nullptr);
  bool saved = true;
  // The first scan of each page is the start-up's, which also asks what
  // the program keeps from then on (the printers); a click's is the second.
  for (int click = 0; click < 6; ++click) {
    const int page = click % 3;
    std::vector<TraceRead> controls;
    ReadTrace trace = RecordReads([&] { controls = RunPageReads(page); });
    for (const TraceRead& control : controls) trace.Add(control);
    const std::wstring kind = click < 3 ? L".start.trace" : L".trace";
    if (click < 3) g_startControls[page] = controls.size();
    saved = trace.Save(folder + L"\\page" + std::to_wstring(page) + kind) && saved;
    g_traces[page] = trace;
  }
  g_traces[3] = RecordReads(RunConsoleReads);
  return g_traces[3].Save(folder + L"\\console.trace") && saved;
}

// Where the time goes, in this process without windows: each page's scan
// engine (reads and rows, no controls) against its reads done raw.
void PrintReadsOnly(int rounds) {
  const char* const names[] = {"registry", "services", "start-up", "tavikc"};
  printf("reads only, in one process (engine / raw reads; distinct reads, and all reads asked):\n");
  for (int what = 0; what < 4; ++what) {
    std::vector<double> engine, raw;
    for (int round = 0; round < rounds; ++round) {
      double start = NowMs();
      if (what < 3) RunPageReads(what); else RunConsoleReads();
      engine.push_back(NowMs() - start);
      start = NowMs();
      ReplayReads(g_traces[what]);
      raw.push_back(NowMs() - start);
    }
    const Stats e = Summarise(engine), r = Summarise(raw);
    const size_t controls = g_traces[what].CountOf('C');  // noted once each, not reads
    printf("  %-10s %7.1f / %7.1f ms  (%zu keys, %zu values, %zu version, %zu signatures; %zu of "
           "%zu asked)\n",
           names[what], e.median, r.median, g_traces[what].CountOf('K'), g_traces[what].CountOf('V'),
           g_traces[what].CountOf('Z'), g_traces[what].CountOf('T'),
           g_traces[what].Reads().size() - controls, g_traces[what].Asked() - controls);
  }
}
bool Start(const std::wstring& commandLine, PROCESS_INFORMATION& process,
           HANDLE output = nullptr) {
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = output;
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  return CreateProcessW(nullptr, &line[0], nullptr, nullptr, output != nullptr, 0, nullptr, nullptr,
                        &startup, &process) != FALSE;
}

void Close(PROCESS_INFORMATION& process) {
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  process = PROCESS_INFORMATION{};
}

HWND WaitForClass(DWORD processId, const wchar_t* cls, DWORD timeoutMs) {
  const double start = NowMs();
  while (NowMs() - start < timeoutMs) {
    for (HWND w = FindWindowW(cls, nullptr); w != nullptr; w = FindWindowExW(nullptr, w, cls, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == processId && IsWindowVisible(w)) return w;
    }
    Sleep(2);
  }
  return nullptr;
}

// A click on a scan button, timed until the list and its rows have painted.
// One step of a list's scroll bar arrow, until the list and its rows have
// painted: the mean of `steps` steps down from the top, then back at the top.
double TimeScrollStep(HWND list, int steps) {
  SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const double start = NowMs();
  for (int i = 0; i < steps; ++i) {
    SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  const double step = (NowMs() - start) / steps;
  SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return step;
}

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

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

struct StartFigures {
  double ms = -1;           // process start to its window idle and painted
  double rowsMadeMs = -1;   // process start until the first list held every row
  SIZE_T privateBytes = 0;  // after a second of idling
  SIZE_T workingSet = 0;
};

// Starts a program and times it until its window (of `cls`) is shown, its
// thread has come back to its message loop and the window with every child
// has painted; then reads its private memory after it idled, and closes it.
// With `rows`, it also times until the first list holds that many controls.
StartFigures TimeStart(const std::wstring& commandLine, const wchar_t* cls, bool measureMemory,
                       size_t rows = 0) {
  StartFigures figures;
  PROCESS_INFORMATION process{};
  const double launched = NowMs();
  if (!Start(commandLine, process)) return figures;
  HWND window = WaitForClass(process.dwProcessId, cls, 120000);
  if (window != nullptr) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    figures.ms = NowMs() - launched;
    const std::vector<HWND> lists = ChildrenOfClass(window, kScrollListClass, nullptr);
    if (rows > 0 && !lists.empty()) {
      const double made = WhenRowsMade(lists[0], rows);
      if (made > 0) figures.rowsMadeMs = made - launched;
    }
    if (measureMemory) {
      PumpFor(1000);
      PROCESS_MEMORY_COUNTERS_EX memory{};
      memory.cb = sizeof(memory);
      // Wine fills only the first counters; there the commit charge is the
      // page-file usage, which Windows also reports as private bytes.
      if (!GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                sizeof(memory))) {
        memory.cb = sizeof(PROCESS_MEMORY_COUNTERS);
        GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof(PROCESS_MEMORY_COUNTERS));
      }
      figures.privateBytes = memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
      figures.workingSet = memory.WorkingSetSize;
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  Close(process);
  return figures;
}

// A console program run to its end with its output thrown away; -1 if it
// could not start.
double TimeRun(const std::wstring& commandLine) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, OPEN_EXISTING, 0, nullptr);
  PROCESS_INFORMATION process{};
  const double launched = NowMs();
  double ms = -1;
  if (Start(commandLine, process, nul)) {
    WaitForSingleObject(process.hProcess, 300000);
    ms = NowMs() - launched;
    Close(process);
  }
  CloseHandle(nul);
  return ms;
}

void PrintRow(const char* name, const std::vector<double>& times, const std::vector<double>& floors,
              const std::vector<double>& ratios, const char* goal, double goalRatio,
              const std::string& note) {
  const Stats t = Summarise(times), f = Summarise(floors), r = Summarise(ratios);
  printf("%-10s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %6.2f %6.2f %5s %-4s %s\n", name, t.median,
         t.min, t.max, f.median, f.min, f.max, f.median > 0 ? t.median / f.median : 0.0, r.median,
         goal, r.median <= goalRatio ? "met" : "not", note.c_str());
}

// The program's time until every row control exists, which the floor reaches
// before it paints (not a goal: the user sees the list before).
void PrintRowsMade(const std::vector<double>& made, const std::vector<double>& ratios) {
  if (made.empty()) return;
  const Stats m = Summarise(made), r = Summarise(ratios);
  printf("  every row made %8.1f %8.1f %8.1f                      paired %4.2f\n", m.median, m.min,
         m.max, r.median);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    fwprintf(stderr, L"usage: scan_bench PATH\\Tavik.exe [rounds] [PATH\\tavikc.exe]\n");
    return 2;
  }
  const std::wstring program = argv[1];
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 7;
  const std::wstring console = argc > 3 ? argv[3] : FolderOf(FolderOf(FolderOf(program))) + L"\\src\\console\\tavikc.exe";
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring rawFloor = FolderOf(self) + L"\\raw_floor.exe";
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring traces = std::wstring(temp) + L"tavik-bench-reads";
  if (!RecordTraces(traces)) {
    fwprintf(stderr, L"cannot record the reads into %ls\n", traces.c_str());
    return 1;
  }

  PrintReadsOnly(rounds);
  WIN32_FILE_ATTRIBUTE_DATA file{};
  GetFileAttributesExW(program.c_str(), GetFileExInfoStandard, &file);
  printf("Tavik.exe: %lu bytes (goal <= 1572864: %s)\n", static_cast<unsigned long>(file.nFileSizeLow),
         file.nFileSizeLow <= 1572864 ? "met" : "not");
  // ratio: median / floor median; paired: median of each round's own ratio
  // (a load that changes between rounds cancels out).
  printf("%-10s %8s %8s %8s %8s %8s %8s %6s %6s %5s %-4s %s\n", "what", "median", "min", "max",
         "floor", "f.min", "f.max", "ratio", "paired", "goal", "", "");

  // Start-up, against a trivial window that does the three pages' reads and
  // creates the first page's controls; the two start in turns.
  {
    std::vector<double> times, floors, ratios, made, madeRatios;
    StartFigures programMemory, floorMemory;
    for (int round = 0; round < rounds; ++round) {
      const StartFigures p =
          TimeStart(Quoted(program), kMainWindowClass, round == 0, g_startControls[0]);
      PumpFor(200);
      const StartFigures f = TimeStart(Quoted(rawFloor) + L" --startup " + Quoted(traces),
                                       L"TavikStartupFloor", round == 0);
      PumpFor(200);
      if (round == 0) programMemory = p, floorMemory = f;
      if (p.ms < 0 || f.ms < 0) continue;
      times.push_back(p.ms);
      floors.push_back(f.ms);
      ratios.push_back(p.ms / f.ms);
      if (p.rowsMadeMs > 0) made.push_back(p.rowsMadeMs), madeRatios.push_back(p.rowsMadeMs / f.ms);
    }
    PrintRow("start-up", times, floors, ratios, "1.0", 1.0, "");
    PrintRowsMade(made, madeRatios);
    const double delta =
        (static_cast<double>(programMemory.privateBytes) - static_cast<double>(floorMemory.privateBytes)) / 1024;
    printf("private memory after start-up: %lu KiB, trivial window's %lu KiB, difference %.0f KiB "
           "(goal <= 4096: %s)\n",
           static_cast<unsigned long>(programMemory.privateBytes / 1024),
           static_cast<unsigned long>(floorMemory.privateBytes / 1024), delta,
           delta <= 4096 ? "met" : "not");
    printf("working set after start-up: %lu KiB, trivial window's %lu KiB\n",
           static_cast<unsigned long>(programMemory.workingSet / 1024),
           static_cast<unsigned long>(floorMemory.workingSet / 1024));
  }

  // Each page's scan, clicked in turns with its floor's.
  PROCESS_INFORMATION process{}, floorProcess{};
  HWND window = nullptr, floorWindow = nullptr;
  if (Start(Quoted(program), process)) window = WaitForClass(process.dwProcessId, kMainWindowClass, 120000);
  if (window != nullptr && Start(Quoted(rawFloor) + L" --pages " + Quoted(traces), floorProcess)) {
    floorWindow = WaitForClass(floorProcess.dwProcessId, L"TavikScanFloor", 60000);
  }
  if (window == nullptr || floorWindow == nullptr) {
    fwprintf(stderr, L"no window\n");
  } else {
    PumpFor(1000);
    const std::vector<HWND> scanButtons = ChildrenOfClass(window, L"Button", L"扫描(&U)");
    const std::vector<HWND> lists = ChildrenOfClass(window, kScrollListClass, nullptr);
    const std::vector<HWND> floorButtons = ChildrenOfClass(floorWindow, L"Button", L"扫描(&U)");
    const std::vector<HWND> floorLists = ChildrenOfClass(floorWindow, L"TavikFloorList", nullptr);
    const wchar_t pageKeys[] = {L'R', L'S', L'Q'};
    const char* const pageNames[] = {"registry", "services", "start-up"};
    for (size_t page = 0; page < 3 && page < scanButtons.size() && page < lists.size() &&
                          page < floorButtons.size() && !floorLists.empty();
         ++page) {
      // Show the page as the user would (Alt plus its letter), then scan it.
      PostMessageW(window, WM_SYSCHAR, pageKeys[page], 1 << 29);
      PumpFor(300);
      std::vector<double> times, floors, ratios, made, madeRatios;
      const size_t rows = g_traces[page].CountOf('C');
      for (int round = 0; round < rounds; ++round) {
        const double clicked = NowMs();
        times.push_back(TimeScan(scanButtons[page], lists[page]));
        // The floor's turn waits for the program's last rows: made meanwhile,
        // they would slow the floor.
        const double rowsMade = WhenRowsMade(lists[page], rows);
        PumpFor(50);
        floors.push_back(TimeScan(floorButtons[page], floorLists[0]));
        if (floors.back() > 0) ratios.push_back(times.back() / floors.back());
        if (rowsMade > 0 && floors.back() > 0) {
          made.push_back(rowsMade - clicked);
          madeRatios.push_back(made.back() / floors.back());
        }
        PumpFor(50);
      }
      PrintRow(pageNames[page], times, floors, ratios, "1.2", 1.2,
               std::to_string(CountRows(lists[page]).Total()) + "/" +
                   std::to_string(CountRows(floorLists[0]).Total()) + " controls");
      PrintRowsMade(made, madeRatios);
      if (page == 0) {
        // Scrolling the registry list's rows, step by step, in turns with the
        // floor's list holding the same controls scrolled by the system's call.
        constexpr int kSteps = 40;
        std::vector<double> steps, floorSteps, stepRatios;
        for (int round = 0; round < rounds; ++round) {
          steps.push_back(TimeScrollStep(lists[page], kSteps));
          floorSteps.push_back(TimeScrollStep(floorLists[0], kSteps));
          if (floorSteps.back() > 0) stepRatios.push_back(steps.back() / floorSteps.back());
        }
        PrintRow("scroll step", steps, floorSteps, stepRatios, "1.2", 1.2,
                 std::to_string(CountRows(lists[page]).Total()) + " controls");
      }
    }
  }
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  if (floorWindow != nullptr) PostMessageW(floorWindow, WM_CLOSE, 0, 0);
  for (PROCESS_INFORMATION* p : {&process, &floorProcess}) {
    if (p->hProcess == nullptr) continue;
    if (WaitForSingleObject(p->hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(p->hProcess, 1);
    Close(*p);
  }

  // tavikc scan --json, run to its end, against its reads done raw.
  {
    std::vector<double> times, floors, ratios;
    for (int round = 0; round < rounds; ++round) {
      times.push_back(TimeRun(Quoted(console) + L" scan --json"));
      floors.push_back(TimeRun(Quoted(rawFloor) + L" --reads " + Quoted(traces + L"\\console.trace")));
      if (times.back() > 0 && floors.back() > 0) ratios.push_back(times.back() / floors.back());
    }
    PrintRow("tavikc", times, floors, ratios, "1.2", 1.2, "scan --json");
  }
  return 0;
}
