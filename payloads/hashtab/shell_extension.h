#pragma once
// The COM objects of the DLL: the property sheet extension that the shell
// creates for a file, and its class factory.
#include <windows.h>
#include <shlobj.h>

#include <string>

class HashPropertyExtension : public IShellExtInit, public IShellPropSheetExt {
 public:
  HashPropertyExtension();
  virtual ~HashPropertyExtension();

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // Accepts a selection of exactly one file (not a folder).
  STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY progId) override;
  STDMETHODIMP AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) override;
  STDMETHODIMP ReplacePage(EXPPS pageId, LPFNSVADDPROPSHEETPAGE replaceWith, LPARAM lParam) override;

 private:
  volatile LONG references_ = 1;
  std::wstring file_;
};

class HashPageClassFactory : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  STDMETHODIMP LockServer(BOOL lock) override;
};
