// Entry points of the in-process server, exported undecorated through hashtab.def.
#include <windows.h>
#include <olectl.h>

#include "hashtab/module_state.h"
#include "hashtab/registration.h"
#include "hashtab/shell_extension.h"

namespace {
// Every class request gets this one factory through QueryInterface; none is created per call.
HashPageClassFactory g_factory;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Stored first so ModuleInstance can supply the page's template module and ModulePath the
    // DLL's own file.
    SetModuleInstance(instance);
    // Thread attach and detach calls are switched off; only process attach does work here.
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualCLSID(classId, CLSID_HashPropertyPage)) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, object);
}

// Unload is refused while any PageState lives, since each holds a module lock until its page is
// released.
STDAPI DllCanUnloadNow() { return ModuleInUse() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() { return RegisterHashPage(); }

STDAPI DllUnregisterServer() { return UnregisterHashPage(); }

// regsvr32 /i and /n /i: install registers, uninstall unregisters.
STDAPI DllInstall(BOOL install, LPCWSTR) {
  return install ? RegisterHashPage() : UnregisterHashPage();
}
