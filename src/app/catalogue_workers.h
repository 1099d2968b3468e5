#pragma once
// The entry points through which the window reaches the catalogue variants.
// Every slot starts empty (the command then does nothing); wiring.cpp fills
// them with the catalogue functions, and tests fill them with their own.
#include <functional>
#include <string>

#include "core/edition_classify.h"
#include "core/row_host.h"

// A whole-list command: a scan, a restore of defaults or a one-click optimise.
using ListWorker = std::function<void(RowHost& host, const SystemFacts& facts)>;
// A one-click registry command: returns what its completion message adds,
// "" when every item reached its end state.
using ReportingWorker = std::function<std::string(RowHost& host, const SystemFacts& facts)>;
// A row button's click; buttonName identifies the row's item.
using RowClickWorker =
    std::function<void(RowHost& host, const SystemFacts& facts, const std::string& buttonName)>;

// The plan chosen on the service page when "执行(&X)" is pressed.
struct PlanChoice {
  bool serverPlanBox = false;  // ComboBox3 is shown (server editions), else ComboBox2
  int selectedIndex = -1;      // -1 when nothing is selected
  std::string selectedText;
};
using PlanWorker =
    std::function<void(RowHost& host, const SystemFacts& facts, const PlanChoice& choice)>;

// The commands that differ between the XP-family and the Vista-family catalogues.
struct VariantWorkers {
  ListWorker registryScan;
  ReportingWorker registryRestore;
  ListWorker serviceScan;
  ListWorker serviceRestore;
  ListWorker startupScan;
};

struct CatalogueWorkers {
  VariantWorkers xp;     // WindowsXP, WinServer2003, WinServer2003R2
  VariantWorkers vista;  // WinVista up to Windows 8.1 and its servers
  // One-click optimise of the ticked rows is the same command on every
  // edition: the rows' names already say what to do.
  ReportingWorker registryOneClick;
  ListWorker serviceOneClick;
  // The plan command routes by edition on its own.
  PlanWorker applyPlan;
  // Row buttons, per list and start-up section.
  RowClickWorker registryRowClick;
  RowClickWorker serviceRowClick;
  RowClickWorker startupEntryClick;
  RowClickWorker scheduledTaskClick;
  RowClickWorker shellExtensionClick;
};

// Fills the slots with the catalogue functions that exist (wiring.cpp).
void WireCatalogueWorkers(CatalogueWorkers& workers);
