#include "app/program_start.h"

#include <windows.h>
#include <commctrl.h>

void InitWindowControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_PROGRESS_CLASS |
                                                      ICC_STANDARD_CLASSES | ICC_LINK_CLASS |
                                                      ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&controls);
}

const CatalogueWorkers& ProgramWorkers() {
  static CatalogueWorkers workers;
  static bool wired = false;
  if (!wired) {
    WireCatalogueWorkers(workers);
    wired = true;
  }
  return workers;
}
