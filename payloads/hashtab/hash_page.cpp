/*
 * Builds the hash property page and hashes the file off the UI thread. CreateHashPage allocates a
 * PageState, which takes a module lock, and passes it to the sheet through lParam; WM_INITDIALOG
 * stores it in the dialog and starts a worker that hashes the file and posts progress and
 * completion messages back. The dialog fills its rows and results on those messages. WM_DESTROY
 * and the page release both stop the worker by setting the cancel flag and waiting, and the
 * release callback deletes the state.
 */
#include "hashtab/hash_page.h"

#include <commctrl.h>

#include <vector>

#include "hashtab/algorithm_settings.h"
#include "hashtab/hash_engine.h"
#include "hashtab/hash_page_ids.h"
#include "hashtab/module_state.h"

namespace {

// The progress bar's range is set to 0..1000 so this value goes to PBM_SETPOS unchanged.
const UINT kProgressMessage = WM_APP + 1;  // wParam: permille done
const UINT kDoneMessage = WM_APP + 2;

// Copies byte by byte into wchar_t, enough for the ASCII names and hex passed here.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Lives from AddPages until the sheet releases the page.
struct PageState {
  std::wstring path;
  std::vector<HashAlgorithm> algorithms;
  HWND page = nullptr;
  HANDLE worker = nullptr;
  volatile LONG cancel = 0;
  HashFileOutcome outcome = HashFileOutcome::Failed;
  std::vector<HashResult> results;

  PageState() { LockModule(); }
  ~PageState() { UnlockModule(); }
};

DWORD WINAPI HashWorker(void* parameter) {
  PageState* state = static_cast<PageState*>(parameter);
  int lastPermille = -1;
  state->outcome = HashFile(
      state->path, state->algorithms, &state->cancel,
      [&](unsigned long long done, unsigned long long total) {
        // Example: 300 of 1200 bytes gives 250; a zero total reports 1000 instead of dividing by
        // zero.
        int permille = total ? static_cast<int>(done * 1000 / total) : 1000;
        // Posting only on change caps a file at about a thousand progress messages, however large
        // it is.
        if (permille != lastPermille) {
          lastPermille = permille;
          PostMessageW(state->page, kProgressMessage, permille, 0);
        }
      },
      state->results);
  // Posted after outcome and results are written, so the UI thread reads them only after the
  // worker's last write.
  PostMessageW(state->page, kDoneMessage, 0, 0);
  return 0;
}

void StopWorker(PageState* state) {
  if (!state->worker) return;
  InterlockedExchange(&state->cancel, 1);
  // The worker polls the flag after every block, so this returns quickly.
  WaitForSingleObject(state->worker, INFINITE);
  CloseHandle(state->worker);
  // Cleared so a later StopWorker or a late kDoneMessage does nothing.
  state->worker = nullptr;
}

std::wstring FileNameOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void ShowRows(HWND page, const std::vector<HashAlgorithm>& algorithms) {
  for (int row = 0; row < HASH_PAGE_ROWS; ++row) {
    // Rows past the enabled algorithms are hidden.
    bool used = row < static_cast<int>(algorithms.size());
    HWND name = GetDlgItem(page, IDC_HASH_NAME_FIRST + row);
    HWND value = GetDlgItem(page, IDC_HASH_VALUE_FIRST + row);
    if (used) SetWindowTextW(name, (Widen(HashAlgorithmName(algorithms[row])) + L":").c_str());
    ShowWindow(name, used ? SW_SHOW : SW_HIDE);
    ShowWindow(value, used ? SW_SHOW : SW_HIDE);
  }
}

void ShowResults(HWND page, PageState* state) {
  ShowWindow(GetDlgItem(page, IDC_HASH_PROGRESS), SW_HIDE);
  if (state->outcome != HashFileOutcome::Done) {
    SetDlgItemTextW(page, IDC_HASH_STATUS, L"无法读取此文件，未能计算哈希值。");
    return;
  }
  std::wstring missing;
  // Both bounds apply: results has one entry per algorithm, but the dialog has only HASH_PAGE_ROWS
  // rows.
  for (size_t row = 0; row < state->results.size() && row < HASH_PAGE_ROWS; ++row) {
    const HashResult& result = state->results[row];
    int id = IDC_HASH_VALUE_FIRST + static_cast<int>(row);
    if (result.available) {
      SetDlgItemTextW(page, id, Widen(result.hex).c_str());
    } else {
      SetDlgItemTextW(page, id, L"");
      // Names of unavailable algorithms are collected, separated, for the status line.
      missing += (missing.empty() ? L"" : L"、") + Widen(HashAlgorithmName(result.algorithm));
    }
  }
  if (missing.empty())
    SetDlgItemTextW(page, IDC_HASH_STATUS, L"计算完成。");
  else
    SetDlgItemTextW(page, IDC_HASH_STATUS,
                    (L"本系统的加密服务提供程序不支持 " + missing + L"，未能计算。").c_str());
}

void StartHashing(HWND page, PageState* state) {
  state->page = page;
  SetDlgItemTextW(page, IDC_HASH_FILE_NAME, FileNameOf(state->path).c_str());
  ShowRows(page, state->algorithms);
  SendDlgItemMessageW(page, IDC_HASH_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
  SetDlgItemTextW(page, IDC_HASH_STATUS, L"正在计算哈希值…");
  // The worker shares state without locking; the UI thread reads outcome and results only after
  // kDoneMessage.
  state->worker = CreateThread(nullptr, 0, HashWorker, state, 0, nullptr);
  // Without a thread the page shows the failure status at once.
  if (!state->worker) {
    state->outcome = HashFileOutcome::Failed;
    ShowResults(page, state);
  }
}

INT_PTR CALLBACK HashPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores the state, so earlier messages see no state.
  PageState* state = reinterpret_cast<PageState*>(GetWindowLongPtrW(page, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<PageState*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
      SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
      StartHashing(page, state);
      return TRUE;
    }
    case kProgressMessage:
      SendDlgItemMessageW(page, IDC_HASH_PROGRESS, PBM_SETPOS, wParam, 0);
      return TRUE;
    case kDoneMessage:
      // Waits for the thread to exit before showing results; the worker check drops a message
      // arriving after StopWorker already closed the thread.
      if (state && state->worker) {
        WaitForSingleObject(state->worker, INFINITE);
        CloseHandle(state->worker);
        state->worker = nullptr;
        ShowResults(page, state);
      }
      return TRUE;
    case WM_DESTROY:
      if (state) StopWorker(state);
      return FALSE;
  }
  return FALSE;
}

UINT CALLBACK HashPageCallback(HWND, UINT message, PROPSHEETPAGEW* page) {
  if (message == PSPCB_RELEASE) {
    PageState* state = reinterpret_cast<PageState*>(page->lParam);
    if (state) StopWorker(state);
    // Deleting the state drops its module lock, so DllCanUnloadNow can then agree to unload.
    delete state;
  }
  return 1;
}

}  // namespace

HPROPSHEETPAGE CreateHashPage(const std::wstring& filePath) {
  // The progress bar class must be registered before the dialog template creates its control.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  PageState* state = new PageState;
  state->path = filePath;
  // Read once per page, so a changed setting shows on the next page opened.
  state->algorithms = EnabledHashAlgorithms();

  PROPSHEETPAGEW page = {};
  page.dwSize = sizeof page;
  page.dwFlags = PSP_USETITLE | PSP_USECALLBACK;
  page.hInstance = ModuleInstance();
  page.pszTemplate = MAKEINTRESOURCEW(IDD_HASH_PAGE);
  page.pszTitle = L"文件哈希";
  page.pfnDlgProc = HashPageProc;
  page.pfnCallback = HashPageCallback;
  page.lParam = reinterpret_cast<LPARAM>(state);
  HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
  // A page the sheet never received will never get its release callback, so the state is freed
  // here.
  if (!handle) delete state;
  return handle;
}
