#include "page_driver.h"

#include <commctrl.h>
#include <shlobj.h>

#include "hashtab/hash_page_ids.h"

namespace {

// {A4E852EB-FCBF-4C8C-B161-9FA3B46A0D73}
const CLSID kHashPageClass = {0xa4e852eb, 0xfcbf, 0x4c8c, {0xb1, 0x61, 0x9f, 0xa3, 0xb4, 0x6a, 0x0d, 0x73}};

// A selection as the shell passes it: CF_HDROP with the files' full paths.
class DropSelection : public IDataObject {
 public:
  explicit DropSelection(const std::vector<std::wstring>& files) : files_(files) {}
  virtual ~DropSelection() = default;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
    size_t chars = 1;
    for (const std::wstring& file : files_) chars += file.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    if (!memory) return E_OUTOFMEMORY;
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    wchar_t* names = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& file : files_) {
      lstrcpyW(names, file.c_str());
      names += file.size() + 1;
    }
    *names = L'\0';
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override {
    return format->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
  }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  ULONG references_ = 1;
  std::vector<std::wstring> files_;
};

struct PageCollector {
  std::vector<HPROPSHEETPAGE> pages;
};

BOOL CALLBACK CollectPage(HPROPSHEETPAGE page, LPARAM lParam) {
  reinterpret_cast<PageCollector*>(lParam)->pages.push_back(page);
  return TRUE;
}

std::string WindowText(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return Utf8(text);
}

// The style bit, not IsWindowVisible: the answer must not depend on the sheet being on screen.
bool Shown(HWND control) { return control && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE); }

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], size, nullptr, nullptr);
  return result;
}

std::wstring Utf16(const std::string& text) {
  if (text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], size);
  return result;
}

HRESULT InitializeHashPage(const std::vector<std::wstring>& selection) {
  IShellExtInit* init = nullptr;
  HRESULT result = CoCreateInstance(kHashPageClass, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit,
                                    reinterpret_cast<void**>(&init));
  if (FAILED(result)) return result;
  DropSelection* data = new DropSelection(selection);
  result = init->Initialize(nullptr, data, nullptr);
  data->Release();
  init->Release();
  return result;
}

HashPageReading ReadHashPage(const std::wstring& filePath, DWORD timeoutMs) {
  HashPageReading reading;
  IShellExtInit* init = nullptr;
  reading.created = CoCreateInstance(kHashPageClass, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit,
                                     reinterpret_cast<void**>(&init));
  if (FAILED(reading.created)) return reading;
  DropSelection* data = new DropSelection({filePath});
  reading.initialized = init->Initialize(nullptr, data, nullptr);
  data->Release();
  IShellPropSheetExt* sheetExtension = nullptr;
  PageCollector collector;
  if (SUCCEEDED(reading.initialized) &&
      SUCCEEDED(init->QueryInterface(IID_IShellPropSheetExt, reinterpret_cast<void**>(&sheetExtension)))) {
    reading.added = sheetExtension->AddPages(CollectPage, reinterpret_cast<LPARAM>(&collector));
    sheetExtension->Release();
  }
  init->Release();
  reading.pagesAdded = static_cast<int>(collector.pages.size());
  if (collector.pages.size() != 1) {
    for (HPROPSHEETPAGE page : collector.pages) DestroyPropertySheetPage(page);
    return reading;
  }

  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
  header.pszCaption = L"hash page test";
  header.nPages = 1;
  header.phpage = collector.pages.data();
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
  if (!sheet) return reading;
  HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  DWORD start = GetTickCount();
  // The digests are in once the progress bar is hidden again.
  while (GetTickCount() - start < timeoutMs) {
    PumpMessages();
    if (page && !Shown(GetDlgItem(page, IDC_HASH_PROGRESS)) &&
        !WindowText(GetDlgItem(page, IDC_HASH_STATUS)).empty()) {
      reading.finished = true;
      break;
    }
    Sleep(20);
  }
  if (page) {
    reading.fileName = WindowText(GetDlgItem(page, IDC_HASH_FILE_NAME));
    reading.status = WindowText(GetDlgItem(page, IDC_HASH_STATUS));
    for (int row = 0; row < HASH_PAGE_ROWS; ++row) {
      HWND name = GetDlgItem(page, IDC_HASH_NAME_FIRST + row);
      HWND value = GetDlgItem(page, IDC_HASH_VALUE_FIRST + row);
      if (!Shown(value)) continue;
      reading.rows.push_back({WindowText(name), WindowText(value)});
      if (!(GetWindowLongW(value, GWL_STYLE) & ES_READONLY)) reading.fieldsReadOnly = false;
    }
  }
  DestroyWindow(sheet);
  PumpMessages();
  return reading;
}
