#pragma once
// A real main window in the test process: workers that log what runs, a
// message box that records and answers, facts that the test chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/message_box.h"
#include "app/rows/result_rows.h"

struct ShownMessage {
  std::string text, caption;
  unsigned style = 0;
};

// Adds rowCount rows to a list the way the catalogue scans do: the list
// emptied and the positions reset, one icon, tick box, grey text and button per
// row. Tick boxes of even rows are disabled and unticked. Item numbers start
// at first, so a list can begin with what is row `first` of another one.
inline bool BuildRows(RowHost& host, ResultList list, const std::string& prefix, int rowCount,
                      int first = 1) {
  rows::ListWriter out(host, list);
  out.Begin("");
  for (int i = first; i < first + rowCount; ++i) {
    const std::string id = std::to_string(i);
    const bool open = i % 2 == 1;
    rows::ItemRowArgs row;
    row.imageName = "t" + prefix + id;
    row.icon = open ? 0 : 1;
    row.tickBoxName = "c" + prefix + id;
    row.caption = "项目" + id;
    row.ticked = row.enabled = open;
    row.adviceName = "y" + prefix + id;
    row.advice = "建议" + id;
    row.buttonName = "b" + prefix + id;
    row.buttonCaption = open ? "立即优化" : "还原默认";
    if (!out.AddItemRow(row)) return false;
  }
  out.Abandon();  // the scan button stays usable, the status line untouched
  return true;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned style) {
      messages.push_back({text, caption, style});
      log.push_back("message:" + text);
      return answer;
    });
  }
  void TearDown() override {
    window.reset();
    SetMessageBoxHook(nullptr);
  }

  // Creates the window (FormCreate runs) for the given edition.
  void Open(const std::string& edition, bool is64Bit = false) {
    facts.editionName = edition;
    facts.is64BitWindows = is64Bit;
    window = std::make_unique<MainWindow>(workers, [this] { return facts; });
    if (display) window->SetDisplaySource(display);
    window->SetShellNotifier([this] { log.push_back("shell notice"); });
    ASSERT_TRUE(window->Create(GetModuleHandleW(nullptr)));
  }
  // Creates and shows it: FormShow runs the scans first.
  void OpenAndShow(const std::string& edition) {
    Open(edition);
    if (window) window->Show(SW_SHOWNOACTIVATE);
  }
  // A worker that only notes that it ran.
  ListWorker Logs(const std::string& what) {
    return [this, what](RowHost&, const SystemFacts&) { log.push_back(what); };
  }
  // The same for a one-click registry command, which reports nothing to add.
  ListWorker Reports(const std::string& what) {
    return [this, what](RowHost&, const SystemFacts&) {
      log.push_back(what);
      return std::string();
    };
  }
  // A worker of the family-routed slots: notes what ran and for which family
  // ("xp.", "vista."), so a test sees the routing the frame made.
  ListWorker LogsFamily(const std::string& what) {
    return [this, what](RowHost&, const SystemFacts&, EditionFamily family) {
      const char* prefix = family == EditionFamily::Xp      ? "xp."
                           : family == EditionFamily::Vista ? "vista."
                                                            : "unsupported.";
      log.push_back(prefix + what);
      return std::string();
    };
  }
  void LogEveryWorker() {
    workers.registryScan = LogsFamily("registry scan");
    workers.registryRestore = LogsFamily("registry restore");
    workers.serviceScan = LogsFamily("service scan");
    workers.serviceRestore = LogsFamily("service restore");
    workers.startupScan = LogsFamily("startup scan");
    workers.registryOneClick = Reports("registry one-click");
    workers.serviceOneClick = Logs("service one-click");
  }

  MainWindow& W() { return *window; }
  // Whether the list shows a control of that name now.
  bool Listed(ResultList list, const std::string& name) {
    const std::vector<std::string> names = W().ListControlNames(list);
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  CatalogueWorkers workers;
  SystemFacts facts;
  std::function<DisplaySettings()> display;  // the screen's when empty
  std::unique_ptr<MainWindow> window;
  std::vector<ShownMessage> messages;
  std::vector<std::string> log;
  int answer = IDOK;
};
