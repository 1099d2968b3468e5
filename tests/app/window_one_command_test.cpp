// One command at a time: while a command waits and pumps messages (as
// RunAndWait and the folder walks do), the window's other commands are
// refused, and closing the window ends the run cleanly.
#include <map>

#include "app/form_layout.h"
#include "sysaccess/system.h"
#include "window_fixture.h"

namespace {

// What a user can see and change on the window, by control name.
struct ControlState {
  std::string caption;
  bool enabled = false, ticked = false;
  bool operator==(const ControlState& o) const {
    return caption == o.caption && enabled == o.enabled && ticked == o.ticked;
  }
};

const char* const kFixedButtons[] = {"Button1", "Button2", "Button3", "Button4",
                                     "Button5", "Button6", "Button7", "Button8",
                                     "Button9", "Button10", "Button11", "Button12"};

class OneCommandTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LogEveryWorker();
    const auto rowLog = [this](const std::string& list) {
      return [this, list](RowHost&, const SystemFacts&, const std::string& name) {
        log.push_back(list + " row " + name);
      };
    };
    workers.serviceRowClick = rowLog("service");
    workers.startupEntryClick = rowLog("startup");
    workers.applyPlan = [this](RowHost&, const SystemFacts&, const PlanChoice&) {
      log.push_back("plan");
      return CommandMessage{};
    };
  }
  void TearDown() override {
    WindowTest::TearDown();
    // A closed window's quit request must not end later tests' loops.
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  void OpenWithRows() {
    OpenAndShow("Windows7");
    log.clear();
    W().SetLinkOpener([this](const std::string& address) { log.push_back("link " + address); });
    ASSERT_TRUE(BuildRows(W(), ResultList::Registry, "r", 3));
    ASSERT_TRUE(BuildRows(W(), ResultList::Services, "s", 3));
    ASSERT_TRUE(BuildRows(W(), ResultList::Startup, "q", 2));
    W().SetTicked("cr1", false);  // one open box unticked, so tick-all would change it
  }

  std::map<std::string, ControlState> Snapshot() {
    std::map<std::string, ControlState> state;
    std::vector<std::string> names(std::begin(kFixedButtons), std::end(kFixedButtons));
    for (ResultList list : {ResultList::Registry, ResultList::Services, ResultList::Startup}) {
      for (const auto& name : W().ListControlNames(list)) names.push_back(name);
    }
    for (const char* fixed : {"Label1", "Label2", "Label3"}) names.push_back(fixed);
    for (const auto& name : names) {
      state[name] = ControlState{W().GetCaption(name), W().IsEnabled(name), W().IsTicked(name)};
    }
    return state;
  }

  // Everything a user can click, clicked the way a mouse click arrives:
  // posted, to be handled while the running command pumps messages.
  void ClickEverythingLater(const std::string& except) {
    std::vector<std::string> targets(std::begin(kFixedButtons), std::end(kFixedButtons));
    for (ResultList list : {ResultList::Registry, ResultList::Services, ResultList::Startup}) {
      for (const auto& name : W().ListControlNames(list)) {
        if (W().KindOf(name) == ControlKind::RowButton ||
            W().KindOf(name) == ControlKind::RowCheckBox) {
          targets.push_back(name);
        }
      }
    }
    for (const auto& name : targets) {
      if (name != except) PostMessageW(W().ControlHandle(name), BM_CLICK, 0, 0);
    }
    HWND link = W().ControlHandle("Label7");
    PostMessageW(GetParent(link), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), STN_CLICKED),
                 reinterpret_cast<LPARAM>(link));
  }

  // Waits as RunAndWait does with the window's closing: short waits, pumping
  // messages in between, until the window is closed.
  void PumpLikeAWait(int rounds) {
    for (int i = 0; i < rounds && !W().Closing().Requested(); ++i) {
      Sleep(20);
      ProcessPendingMessages();
    }
  }
};

TEST_F(OneCommandTest, ClicksDuringALongRowActionChangeNothing) {
  std::map<std::string, ControlState> during;
  workers.registryRowClick = [&](RowHost& host, const SystemFacts&, const std::string& name) {
    log.push_back("registry row " + name);
    EXPECT_TRUE(W().CommandRunning());
    during = Snapshot();
    ClickEverythingLater(name);
    for (const char* button : kFixedButtons) W().Click(button);  // and sent at once
    PumpLikeAWait(15);
    host.SetCaption(name, "执行成功");
  };
  OpenWithRows();
  const std::map<std::string, ControlState> before = Snapshot();
  PostMessageW(W().ControlHandle("br1"), BM_CLICK, 0, 0);
  PumpLikeAWait(40);

  EXPECT_EQ(log, std::vector<std::string>{"registry row br1"});
  EXPECT_TRUE(messages.empty());
  std::map<std::string, ControlState> after = Snapshot();
  EXPECT_EQ(after["br1"].caption, "执行成功");
  after.erase("br1");
  during.erase("br1");
  EXPECT_TRUE(after == during);
  for (const auto& [name, state] : before) {
    if (name == "br1") continue;
    EXPECT_TRUE(after[name] == state) << name << " " << after[name].caption;
  }
  EXPECT_FALSE(W().CommandRunning());

  // Once it has ended, commands run again.
  W().Click("Button1");
  W().Click("Label7");
  EXPECT_EQ(log, (std::vector<std::string>{"registry row br1", "vista.registry scan",
                                           "link " + std::string(kHomePageAddress)}));
}

TEST_F(OneCommandTest, ClosingDuringARunEndsItWithoutFurtherWords) {
  // A one-click command and a row action, each closed by the user mid-way:
  // the wait ends, no completion message or question follows, no rescan
  // runs, and the window goes once the command has returned.
  struct Case {
    const char* button;
    bool oneClick;
  };
  for (const Case& c : {Case{"Button5", true}, Case{"br1", false}}) {
    SCOPED_TRACE(c.button);
    int answered = -1;
    const auto closesMidway = [&](RowHost& host) {
      log.push_back("worker");
      PostMessageW(W().Handle(), WM_CLOSE, 0, 0);
      PumpLikeAWait(200);
      // The work is handed the window's own closing, now requested.
      EXPECT_EQ(&host.Closing(), &W().Closing());
      EXPECT_TRUE(host.Closing().Requested());
      EXPECT_NE(W().Handle(), nullptr);  // still there for the running command
      EXPECT_FALSE(IsWindowVisible(W().Handle()));
      answered = host.ShowMessage("是否继续？", "Sctavik", kMbYesNo);
    };
    workers.registryOneClick = [&](RowHost& host, const SystemFacts&) { closesMidway(host); };
    workers.registryRowClick = [&](RowHost& host, const SystemFacts&, const std::string&) {
      closesMidway(host);
    };
    OpenWithRows();
    messages.clear();
    W().Click(c.button);
    EXPECT_EQ(log, std::vector<std::string>{"worker"});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(answered, kIdNo);
    EXPECT_EQ(W().Handle(), nullptr);
    MSG m;
    EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    window.reset();
  }
}

}  // namespace
