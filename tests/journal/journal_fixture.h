#pragma once
// A journal of the test's own in a scratch folder, and whole-state snapshots
// (registry trees and folder listings) to compare before and after undo.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/journal_record.h"
#include "journal/journal_store.h"
#include "journal/undo.h"
#include "sysaccess/registry_content.h"

// Every registry value and key under the roots, by full path; "" marks a key.
using StateMap = std::map<std::string, std::string>;

void AddKeyToState(const std::string& path, const RegKeyContent& content, StateMap& state);
// The trees under the roots, read in full (a root that cannot be read fails the test).
StateMap RegistryState(const std::vector<std::string>& roots);
// The files directly in each folder, with a fingerprint of their bytes.
StateMap FolderState(const std::vector<std::string>& folders);
// What differs between two states, one line per path, at most limit lines.
std::string StateDifference(const StateMap& before, const StateMap& after, std::size_t limit = 30);

// The newest record not undone (all: every one, newest first), what was
// changed since put back all the same: the walk stops only where decide
// says so, or a record cannot be taken back.
UndoRequest ForcedUndo(bool all);

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  JournalContents Contents();
  // Undoes every open record, newest first, as undo --all does; each must
  // find nothing changed since and put everything back.
  void UndoEverything();

  std::string folder;
  JournalStore store{""};
};
