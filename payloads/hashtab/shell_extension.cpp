/*
 * Implements the COM objects behind the hash page. The class factory creates a
 * HashPropertyExtension; the shell calls Initialize with the selection and then AddPages, which
 * builds the page for the remembered path through CreateHashPage. Every live extension and every
 * factory reference holds a module lock, so ModuleInUse stays true while any of them exists.
 * Initialize must succeed before AddPages, which returns E_UNEXPECTED while file_ is empty.
 */
#include "hashtab/shell_extension.h"

#include <shellapi.h>

#include <new>

#include "hashtab/hash_page.h"
#include "hashtab/module_state.h"

// Paired with the destructor's UnlockModule, so the module's lock count follows the object's
// lifetime.
HashPropertyExtension::HashPropertyExtension() { LockModule(); }
HashPropertyExtension::~HashPropertyExtension() { UnlockModule(); }

STDMETHODIMP HashPropertyExtension::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IShellExtInit))
    *object = static_cast<IShellExtInit*>(this);
  else if (IsEqualIID(iid, IID_IShellPropSheetExt))
    *object = static_cast<IShellPropSheetExt*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) HashPropertyExtension::AddRef() { return InterlockedIncrement(&references_); }

STDMETHODIMP_(ULONG) HashPropertyExtension::Release() {
  LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return left;
}

STDMETHODIMP HashPropertyExtension::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY) {
  // Cleared first, so a failed second Initialize leaves no earlier file behind for AddPages.
  file_.clear();
  if (!data) return E_INVALIDARG;
  FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium = {};
  if (FAILED(data->GetData(&format, &medium))) return E_INVALIDARG;
  HRESULT result = E_FAIL;
  HDROP drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
  if (drop) {
    // 0xFFFFFFFF asks for the number of dropped files. A selection of two or more files, or of
    // none, leaves result at E_FAIL.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
      UINT length = DragQueryFileW(drop, 0, nullptr, 0);
      std::wstring path(length + 1, L'\0');
      // The first query returned the length without the null, so the buffer gets one extra
      // character. For example, length 12 gets 13 characters and is trimmed back to 12.
      if (length && DragQueryFileW(drop, 0, &path[0], length + 1) == length) {
        path.resize(length);
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
          file_ = path;
          result = S_OK;
        }
      }
    }
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return result;
}

STDMETHODIMP HashPropertyExtension::AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) {
  if (file_.empty() || !addPage) return E_UNEXPECTED;
  HPROPSHEETPAGE page = CreateHashPage(file_);
  if (!page) return E_OUTOFMEMORY;
  // When the shell does not accept the page, the page is still owned here and must be destroyed.
  if (!addPage(page, lParam)) {
    DestroyPropertySheetPage(page);
    return E_FAIL;
  }
  return S_OK;
}

STDMETHODIMP HashPropertyExtension::ReplacePage(EXPPS, LPFNSVADDPROPSHEETPAGE, LPARAM) {
  return E_NOTIMPL;
}

STDMETHODIMP HashPageClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The factory is a static object: its life is the module's lock count.
STDMETHODIMP_(ULONG) HashPageClassFactory::AddRef() {
  LockModule();
  return 2;
}

STDMETHODIMP_(ULONG) HashPageClassFactory::Release() {
  UnlockModule();
  return 1;
}

STDMETHODIMP HashPageClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  HashPropertyExtension* extension = new (std::nothrow) HashPropertyExtension;
  if (!extension) return E_OUTOFMEMORY;
  // The new object starts with one reference, and a successful QueryInterface adds a second.
  // Release then drops back to the caller's single reference. When the interface is refused, the
  // same Release deletes the object.
  HRESULT result = extension->QueryInterface(iid, object);
  extension->Release();
  return result;
}

STDMETHODIMP HashPageClassFactory::LockServer(BOOL lock) {
  if (lock)
    LockModule();
  else
    UnlockModule();
  return S_OK;
}
