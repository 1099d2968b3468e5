#pragma once
// The start-up sources of the Wine prefix under a test's control: the Run
// values and listed context-menu handlers that were there are set aside
// (and put back at the end), the two Startup folders point at fresh folders,
// and everything the test seeds is removed again.
#include <string>
#include <vector>

#include "catalogue/scan_sandbox.h"
#include "core/row_host.h"
#include "core/startup_sections.h"
#include "sysaccess/per_user_places.h"

// Parent keys of the context-menu handlers, in the order they are read.
enum class HandlerParent { AllFiles = 0, AllFilesystemObjects = 1, Folder = 2 };

class StartupFixture {
 public:
  StartupFixture();
  ~StartupFixture();
  StartupFixture(const StartupFixture&) = delete;
  StartupFixture& operator=(const StartupFixture&) = delete;

  const std::string root = "C:\\tavik_startup";
  // The user Startup folder is changed only inside the user's own profile.
  const std::string userFolder = OwnProfileFolder() + "\\tavik_startup_user";
  const std::string commonFolder = root + "\\common";

  void RunValue(bool machine, const std::string& name, const std::string& command);
  // An empty file at path (its folders created); removed with the fixture's tree.
  void File(const std::string& path);
  // A second name in the user Startup folder for a file outside it (which
  // stands for one the user could not read): the entry's path, "" when the
  // link cannot be made.
  std::string HardLinkedEntry(const std::string& name);
  const std::string linkTarget = root + "\\protected\\hive.dat";
  // Points the user (or common) Startup folder at another folder.
  void UserStartupFolderAt(const std::string& folder);
  void CommonStartupFolderAt(const std::string& folder);

  // A class whose InprocServer32 names modulePath (as expandable text when asked).
  void ModuleClass(const std::string& classId, const std::string& modulePath, bool expandable);
  // A handler key whose default value is classId ("" leaves the value unset).
  void Handler(HandlerParent parent, const std::string& name, const std::string& classId);
  static std::string HandlerKey(HandlerParent parent, const std::string& name);
  // The module built beside the test program for kind (maker, nomaker,
  // noversion, microsoft), and the folder it is in.
  static std::string ModulePath(const std::string& kind);
  static std::string ModuleFolder();
  // An environment variable of the test process for the length of the fixture.
  void Env(const std::string& name, const std::string& value);
  // A variable of the machine's own environment (Session Manager) for the
  // length of the fixture.
  void MachineEnv(const std::string& name, const std::string& value);

  // A task file under the Tasks folder of the Windows folder (relative path).
  std::string TaskFile(const std::string& relative);
  // True when the prefix holds .job files that the fixture did not make.
  bool ForeignTasksPresent() const { return foreignTasks_; }

 private:
  RegistrySandbox registry_;
  std::vector<std::string> taskFiles_, taskFolders_;
  bool foreignTasks_ = false;
};

// Names of the list's controls in creation order, separators left out.
std::vector<std::string> StartupLayout(const RowHost& host);
// The four control names of row k of a section, in creation order.
std::vector<std::string> RowNames(const StartupSection& section, std::size_t k);
