#pragma once
// The window's commands without a window, recorded in the test's journal: a
// recording host, the workers the test sets, a context for the edition the
// test chooses, and a scratch value the registry one-click command changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/command_context.h"
#include "journal/journal_fixture.h"
#include "support/recording_host.h"
#include "sysaccess/registry.h"

template <class Host = RecordingHost>
class WindowCommandTest : public JournalTest {
 protected:
  void TearDown() override {
    if (!scratchKey_.empty()) RegRemoveKey(scratchKey_);
    JournalTest::TearDown();
  }

  // The command context for an edition, recorded in journal (the test's own
  // store unless it names another; null records nothing).
  CommandContext Context(const SystemFacts& facts, JournalStore* journal,
                         std::shared_ptr<RestorePointSystem> restorePoints = nullptr) {
    return CommandContext{host,    workers, [facts] { return facts; }, nullptr, nullptr,
                          journal, std::move(restorePoints)};
  }
  static SystemFacts Edition(const std::string& name) {
    SystemFacts facts;
    facts.editionName = name;
    return facts;
  }

  // Value under key is 1; the registry one-click command makes it 2. The key
  // goes when the test ends.
  void OneClickChangesScratch(const std::string& key) {
    scratchKey_ = key;
    RegRemoveKey(key);
    ASSERT_TRUE(RegWriteDword(key, "Value", 1));
    workers.registryOneClick = [key](RowHost&, const SystemFacts&) {
      RegWriteDword(key, "Value", 2);
      return std::string();
    };
  }
  // The registry page's scan only counts.
  void CountRegistryScans() {
    workers.registryScan = [this](RowHost&, const SystemFacts&) { ++scans; };
  }

  Host host;
  CatalogueWorkers workers;
  int scans = 0;

 private:
  std::string scratchKey_;
};
