// Edition routing and the one-click frames, driven through the real window.
#include "app/commands.h"
#include "app/rows/result_rows.h"
#include "app_window_test_util.h"
#include "support/recording_host.h"
#include "window_fixture.h"

namespace {

const char* const kRefusal = "message:提示：不支持当前系统！";

struct RouteCase {
  const char* edition;
  const char* variant;  // "xp.", "vista." or nullptr for refused
};

// clang-format off
const RouteCase kRoutes[] = {
    {"WindowsXP", "xp."}, {"WinServer2003", "xp."}, {"WinServer2003R2", "xp."},
    {"WinVista", "vista."}, {"WinServer2008", "vista."}, {"Windows7", "vista."},
    {"WinServer2008R2", "vista."}, {"Windows8", "vista."}, {"WinServer2012", "vista."},
    {"Windows8Blue", "vista."}, {"WinServer8Blue", "vista."}, {"Windows8.1", "vista."},
    {"WinServer8.1", "vista."},
    {"WinHomeServer", nullptr}, {"Windows2000", nullptr}, {"", nullptr},
    {"windows7", nullptr}, {"Windows10", nullptr},
};
// clang-format on

class RoutingTest : public WindowTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RoutingTest, EveryRoutedCommandRunsItsFamilysWorkerOrIsRefused) {
  const RouteCase route = GetParam();
  LogEveryWorker();
  OpenAndShow(route.edition);
  const std::string v = route.variant ? route.variant : "";
  if (route.variant) {
    EXPECT_EQ(log, (std::vector<std::string>{v + "registry scan", v + "service scan",
                                             v + "startup scan"}));
  } else {
    EXPECT_EQ(log, std::vector<std::string>{kRefusal});  // once, not per list
  }
  ASSERT_TRUE(window);

  const struct {
    const char* button;
    const char* worker;
  } commands[] = {{"Button1", "registry scan"},
                  {"Button6", "service scan"},
                  {"Button11", "startup scan"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.button);
    log.clear();
    W().Click(command.button);
    EXPECT_EQ(log, std::vector<std::string>{route.variant ? v + command.worker : kRefusal});
  }

  // The restore buttons: routed worker inside the frame; refused editions get
  // the message and the button back, with the new accelerator.
  const struct {
    const char* button;
    const char* worker;
    const char* rescan;
    const char* completion;
    bool shellNotice;
  } restores[] = {
      {"Button4", "registry restore", "registry scan",
       "message:提示:所有被优化的注册表项均已还原为系统默认配置,部分项目需重启生效！", true},
      {"Button8", "service restore", "service scan",
       "message:提示:所有被优化的系统服务均已还原为系统默认配置！", false}};
  for (const auto& restore : restores) {
    SCOPED_TRACE(restore.button);
    log.clear();
    messages.clear();
    W().Click(restore.button);
    if (route.variant) {
      std::vector<std::string> expected{v + restore.worker};
      if (restore.shellNotice) expected.push_back("shell notice");
      expected.push_back(restore.completion);
      expected.push_back(v + restore.rescan);
      EXPECT_EQ(log, expected);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].caption, "信息");
      EXPECT_EQ(messages[0].style, 0x40u);
    } else {
      EXPECT_EQ(log, std::vector<std::string>{kRefusal});
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].caption, "Sctavik");
      EXPECT_EQ(messages[0].style, 0x30u);
    }
    EXPECT_TRUE(W().IsEnabled(restore.button));
    // Its own letter again: Q is the start-up page's.
    EXPECT_EQ(W().GetCaption(restore.button), "一键还原(&K)");
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, RoutingTest, ::testing::ValuesIn(kRoutes));

struct FrameCase {
  const char* button;
  const char* runningCaption;
  const char* runningStatus;  // the page's status line meanwhile
  const char* finalCaption;
  const char* worker;
  bool shellNotice;
  const char* completion;
  const char* rescan;
};

// clang-format off
const FrameCase kFrames[] = {
    {"Button5", "正在优化", "正在优化勾选的注册表项目,请稍候…", "一键优化(&Y)", "registry one-click", true,
     "提示:优化完成,部分优化需重启生效！", "vista.registry scan"},
    {"Button4", "正在还原", "正在将所有注册表项目还原为系统默认配置,请稍候…", "一键还原(&K)",
     "vista.registry restore", true,
     "提示:所有被优化的注册表项均已还原为系统默认配置,部分项目需重启生效！", "vista.registry scan"},
    {"Button7", "正在优化", "正在优化勾选的系统服务,请稍候…", "一键优化(&Y)", "service one-click", false,
     "提示:优化完成!               ", "vista.service scan"},
    {"Button8", "正在还原", "正在将系统服务还原为系统默认配置,请稍候…", "一键还原(&K)",
     "vista.service restore", false,
     "提示:所有被优化的系统服务均已还原为系统默认配置！", "vista.service scan"},
};
// clang-format on

class OneClickTest : public WindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(OneClickTest, FrameDisablesRunsNotifiesReportsAndRescans) {
  const FrameCase frame = GetParam();
  LogEveryWorker();
  // The worker sees the button disabled with its running caption.
  const auto watch = [this, frame](RowHost& host, const SystemFacts&) {
    log.push_back(std::string(frame.worker));
    EXPECT_FALSE(host.IsEnabled(frame.button));
    EXPECT_EQ(host.GetCaption(frame.button), frame.runningCaption);
    const ResultList page = std::string(frame.button) == "Button5" || std::string(frame.button) == "Button4"
                                ? ResultList::Registry
                                : ResultList::Services;
    EXPECT_EQ(host.GetCaption(rows::PageOf(page).statusLabel), frame.runningStatus);
  };
  const auto reportingWatch = [watch](RowHost& host, const SystemFacts& facts) {
    watch(host, facts);
    return std::string();
  };
  if (std::string(frame.worker) == "registry one-click") workers.registryOneClick = reportingWatch;
  if (std::string(frame.worker) == "service one-click") workers.serviceOneClick = watch;
  if (std::string(frame.worker) == "vista.registry restore")
    workers.registryRestore = reportingWatch;
  if (std::string(frame.worker) == "vista.service restore") workers.serviceRestore = watch;
  Open("Windows7");
  const std::string statusBefore = "扫描完毕,您可以使用一键优化进行快速处理！";
  W().SetCaption("Label1", statusBefore);
  W().SetCaption("Label2", statusBefore);
  W().Click(frame.button);
  // Done: the status says what it said (the logged rescan writes its own).
  EXPECT_EQ(W().GetCaption("Label1"), statusBefore);
  EXPECT_EQ(W().GetCaption("Label2"), statusBefore);
  std::vector<std::string> expected{frame.worker};
  if (frame.shellNotice) expected.push_back("shell notice");
  expected.push_back(std::string("message:") + frame.completion);
  expected.push_back(frame.rescan);
  EXPECT_EQ(log, expected);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "信息");
  EXPECT_EQ(messages[0].style, 0x40u);
  EXPECT_TRUE(W().IsEnabled(frame.button));
  EXPECT_EQ(W().GetCaption(frame.button), frame.finalCaption);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OneClickTest, ::testing::ValuesIn(kFrames));

TEST_F(WindowTest, OneClickOptimiseIsNotRoutedByEdition) {
  LogEveryWorker();
  Open("WinHomeServer");
  W().Click("Button5");
  EXPECT_EQ(log, (std::vector<std::string>{"registry one-click", "shell notice",
                                           "message:提示:优化完成,部分优化需重启生效！",
                                           kRefusal}));
}

TEST_F(WindowTest, FormShowFillsTheListsBeforeTheWindowIsShown) {
  std::vector<bool> visibleDuringScan;
  workers.registryScan = [&](RowHost& host, const SystemFacts&) {
    visibleDuringScan.push_back(IsWindowVisible(window->Handle()) != FALSE);
    BuildRows(host, ResultList::Registry, "r", 3);
  };
  workers.startupScan = [&](RowHost& host, const SystemFacts&) {
    BuildRows(host, ResultList::Startup, "q", 2);
  };
  OpenAndShow("Windows7");
  EXPECT_EQ(visibleDuringScan, std::vector<bool>{false});
  EXPECT_TRUE(IsWindowVisible(W().Handle()));
  EXPECT_EQ(W().ListControlNames(ResultList::Registry).size(), 15u);
  EXPECT_EQ(W().ListControlNames(ResultList::Startup).size(), 10u);
  EXPECT_TRUE(messages.empty());
}

// The commands need no window: the same frame runs against a recording host.
TEST(CommandsWithoutWindow, RestoreFrameOnARecordingHost) {
  RecordingHost host;
  CatalogueWorkers workers;
  int restores = 0, notices = 0;
  workers.registryRestore = [&](RowHost&, const SystemFacts&, EditionFamily family) {
    EXPECT_EQ(family, EditionFamily::Xp);
    ++restores;
    return std::string();
  };
  workers.registryScan = [](RowHost& h, const SystemFacts&) {
    BuildRows(h, ResultList::Registry, "r", 2);
  };
  SystemFacts facts;
  facts.editionName = "WinServer2003R2";
  CommandContext ctx{host, workers, [&] { return facts; }, [&] { ++notices; }};
  commands::RestoreRegistryDefaults(ctx);
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(host.GetCaption("Button4"), "一键还原(&K)");
  EXPECT_EQ(host.ListControlNames(ResultList::Registry).size(), 10u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "信息");
}

TEST(CommandsWithoutWindow, VersionLineHasTwentyEightSpaces) {
  EXPECT_EQ(AboutVersionLine("1.2.3.4"),
            "程序名称:ScTavik[Sc子程序]" + std::string(28, ' ') + "程序版本:1.2.3.4");
}

}  // namespace

namespace {

// The product's own wiring: a one-click command claims completion only when
// a worker is behind it. Filled slots are swapped for loggers (the frame is
// what is tested here); empty slots stay empty, as in Tavik.exe.
TEST_F(WindowTest, ProductWiringClaimsCompletionOnlyWithAWorkerBehind) {
  WireCatalogueWorkers(workers);
  struct Case {
    const char* button;
    ListWorker* slot;
    const char* initialCaption;
  };
  const Case cases[] = {{"Button5", &workers.registryOneClick, "一键优化(&Y)"},
                        {"Button4", &workers.registryRestore, "一键还原(&K)"},
                        {"Button7", &workers.serviceOneClick, "一键优化(&Y)"},
                        {"Button8", &workers.serviceRestore, "一键还原(&K)"}};
  std::vector<bool> wired;
  for (const Case& c : cases) {
    wired.push_back(static_cast<bool>(*c.slot));
    if (*c.slot) *c.slot = Logs(c.button);
  }
  // Rescans are part of the frame; they keep their real workers only when they
  // have them, logged the same way.
  for (ListWorker* scan : {&workers.registryScan, &workers.serviceScan}) {
    if (*scan) *scan = Logs("rescan");
  }
  Open("Windows7");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.button);
    log.clear();
    messages.clear();
    W().Click(c.button);
    if (wired[i]) {
      ASSERT_FALSE(log.empty());
      EXPECT_EQ(log.front(), c.button);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].caption, "信息");
    } else {
      EXPECT_TRUE(log.empty());
      EXPECT_TRUE(messages.empty()) << messages[0].text;
      EXPECT_EQ(W().GetCaption(c.button), c.initialCaption);
      EXPECT_TRUE(W().IsEnabled(c.button));
    }
  }
}

TEST_F(WindowTest, EmptySlotsClaimNothingOnEveryEdition) {
  // No workers at all: served editions see nothing happen; refused ones the
  // refusal only.
  for (const char* edition : {"WindowsXP", "Windows7", "WinHomeServer"}) {
    SCOPED_TRACE(edition);
    window.reset();
    Open(edition);
    messages.clear();
    for (const char* button : {"Button1", "Button4", "Button5", "Button6", "Button7", "Button8",
                               "Button11", "Button12"}) {
      W().Click(button);
    }
    const bool refused = std::string(edition) == "WinHomeServer";
    for (const auto& m : messages) {
      EXPECT_EQ(m.text, "提示：不支持当前系统！");
    }
    // Refused: the three scans and the two restores say so.
    EXPECT_EQ(messages.size(), refused ? 5u : 0u);
  }
}

// The start reads the two pages it does not show at first on another thread
// while it builds the first page; what they read is shown on the window's
// thread after the first page, in the pages' order. A refused edition reads
// nothing.
TEST_F(WindowTest, TheStartReadsThePagesNotShownOnAnotherThread) {
  const DWORD windowThread = GetCurrentThreadId();
  std::vector<std::string> shown;
  DWORD readThreads[2] = {};
  EditionFamily families[2] = {EditionFamily::Unsupported, EditionFamily::Unsupported};
  workers.registryScan = [&](RowHost& host, const SystemFacts&) {
    shown.push_back("registry");
    BuildRows(host, ResultList::Registry, "r", 1);
  };
  workers.serviceScan = LogsFamily("service scan");
  workers.startupScan = LogsFamily("startup scan");
  const auto reader = [&](int page, ResultList list, const char* name) {
    return [&, page, list, name](const SystemFacts&, EditionFamily family) {
      readThreads[page] = GetCurrentThreadId();
      families[page] = family;
      return std::function<void(RowHost&)>([&, list, name](RowHost& host) {
        EXPECT_EQ(GetCurrentThreadId(), windowThread);
        shown.push_back(name);
        BuildRows(host, list, name, 2);
      });
    };
  };
  workers.serviceRead = reader(0, ResultList::Services, "s");
  workers.startupRead = reader(1, ResultList::Startup, "q");
  OpenAndShow("WindowsXP");
  for (int page = 0; page < 2; ++page) {
    EXPECT_NE(readThreads[page], 0u);
    EXPECT_NE(readThreads[page], windowThread);
    EXPECT_EQ(families[page], EditionFamily::Xp);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"registry", "s", "q"}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(W().ListControlNames(ResultList::Services).size(), 10u);
  EXPECT_EQ(W().ListControlNames(ResultList::Startup).size(), 10u);
  // A click scans the page whole, as before.
  W().Click("Button6");
  EXPECT_EQ(log, std::vector<std::string>{"xp.service scan"});

  window.reset();
  readThreads[0] = readThreads[1] = 0;
  messages.clear();
  OpenAndShow("Windows10");
  EXPECT_EQ(readThreads[0], 0u);
  EXPECT_EQ(readThreads[1], 0u);
  EXPECT_EQ(messages.size(), 1u);
}

// With the product's wiring, the pages read at the start show what their own
// scan shows: the same rows and captions, status line, progress and an
// enabled scan button.
TEST_F(WindowTest, ProductWiringsStartShowsThePagesAsTheirScansDo) {
  WireCatalogueWorkers(workers);
  OpenAndShow("Windows7");
  const auto stateOf = [this](ResultList list) {
    const rows::PageControls& page = rows::PageOf(list);
    std::vector<std::string> state;
    for (const std::string& name : W().ListControlNames(list))
      state.push_back(name + "=" + W().GetCaption(name) + (W().IsTicked(name) ? "[x]" : ""));
    state.push_back(W().GetCaption(page.statusLabel));
    state.push_back(std::to_string(SendMessageW(W().ControlHandle(page.progressBar), PBM_GETPOS, 0, 0)));
    state.push_back(W().IsEnabled(page.scanButton) ? "enabled" : "disabled");
    return state;
  };
  for (const ResultList list : {ResultList::Services, ResultList::Startup}) {
    SCOPED_TRACE(static_cast<int>(list));
    const std::vector<std::string> atStart = stateOf(list);
    EXPECT_GT(atStart.size(), 3u);
    W().Click(rows::PageOf(list).scanButton);
    EXPECT_EQ(stateOf(list), atStart);
  }
}

// The routing of the real wiring reaches the real registry scan.
TEST_F(WindowTest, ProductWiringScansTheRegistryPage) {
  WireCatalogueWorkers(workers);
  Open("Windows7");
  W().Click("Button1");
  EXPECT_FALSE(W().ListControlNames(ResultList::Registry).empty());
  EXPECT_TRUE(W().IsEnabled("Button1"));
}

}  // namespace
