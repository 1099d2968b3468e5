#pragma once
// Shared pieces of the service page tests: a sandbox that puts services into
// a known state and back, a host that also records the status line and the
// progress bar as they change, and where a scan put an item's row.
#include <windows.h>
#include <sddl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/scan_sandbox.h"
#include "services/service_catalogue.h"
#include "services/service_page.h"
#include "support/recording_host.h"
#include "sysaccess/edition.h"
#include "sysaccess/registry.h"

// A service's Start: a number, or absent (the value removed, the key kept).
using StartState = std::optional<std::uint32_t>;

// Every catalogue key and restore key of both variants, so a test can put
// all of them into a known state.
inline std::vector<std::string> AllServiceKeys() {
  std::vector<std::string> keys;
  auto add = [&keys](const std::string& k) {
    for (const auto& have : keys)
      if (_stricmp(have.c_str(), k.c_str()) == 0) return;
    keys.push_back(k);
  };
  for (const ServiceCatalogue* c : {&VistaServiceCatalogue(), &XpServiceCatalogue()}) {
    for (const auto& item : c->items) {
      add(item.key);
      for (const auto& key : item.writtenKeys) add(key);
    }
    for (const auto& entry : c->restore) add(entry.key);
  }
  return keys;
}

class ServiceSandbox {
 public:
  // The service installed with this Start (its key created when missing).
  void Install(const std::string& key, StartState start) {
    const std::string path = ServiceKeyPath(key);
    box_.CreateKey(path);
    if (start)
      box_.Dword(path, kStartValue, *start);
    else
      box_.RemoveValue(path, kStartValue);
  }
  void Uninstall(const std::string& key) { box_.RemoveKey(ServiceKeyPath(key)); }
  // Every service either variant names, installed with this Start: whatever
  // a command writes is then put back when the sandbox ends.
  void InstallEvery(std::uint32_t start) {
    for (const auto& key : AllServiceKeys()) Install(key, start);
  }
  RegistrySandbox& Box() { return box_; }

 private:
  RegistrySandbox box_;
};

inline bool Installed(const std::string& key) { return RegKeyExists(ServiceKeyPath(key)); }
inline std::uint32_t StartOf(const std::string& key) {
  return RegReadDword(ServiceKeyPath(key), kStartValue);
}

// The key denies every change (readable by all), as Windows protects some
// service keys from administrators; its own security is put back when the
// guard ends.
class ReadOnlyKey {
 public:
  explicit ReadOnlyKey(const std::string& path) : sub_(Wide(path.substr(path.find('\\') + 1))) {
    HKEY key = Open(READ_CONTROL);
    if (key == nullptr) return;
    DWORD size = 0;
    RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    saved_.resize(size);
    if (size == 0 || RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, saved_.data(), &size) !=
                         ERROR_SUCCESS)
      saved_.clear();
    RegCloseKey(key);
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    if (!saved_.empty() && ConvertStringSecurityDescriptorToSecurityDescriptorW(
                               L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr)) {
      ok_ = Set(readOnly);
      LocalFree(readOnly);
    }
  }
  ~ReadOnlyKey() {
    if (ok_) Set(saved_.data());
  }
  bool Applied() const { return ok_; }

 private:
  HKEY Open(REGSAM access) const {
    HKEY key = nullptr;
    const REGSAM view = Is64BitWindows() ? KEY_WOW64_64KEY : 0;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, sub_.c_str(), 0, access | view, &key) == ERROR_SUCCESS
               ? key
               : nullptr;
  }
  bool Set(PSECURITY_DESCRIPTOR sd) const {
    HKEY key = Open(WRITE_DAC);
    if (key == nullptr) return false;
    const bool done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd) == ERROR_SUCCESS;
    RegCloseKey(key);
    return done;
  }
  std::wstring sub_;
  std::vector<BYTE> saved_;
  bool ok_ = false;
};

// Records the status line and progress bar of the service page as they change.
class ServicePageHost : public RecordingHost {
 public:
  std::vector<std::string> statuses;
  std::vector<int> progress;
  void SetCaption(const std::string& name, const std::string& caption) override {
    if (name == "Label2") statuses.push_back(caption);
    RecordingHost::SetCaption(name, caption);
  }
  void SetProgress(const std::string& name, int minimum, int maximum, int position) override {
    if (name == "ProgressBar2") progress.push_back(position);
    RecordingHost::SetProgress(name, minimum, maximum, position);
  }
  // Tick boxes of the list, in row order.
  std::vector<std::string> TickBoxes() const {
    std::vector<std::string> names;
    for (const auto& c : Rows())
      if (c.kind == RecordedControl::Kind::CheckBox) names.push_back(c.name);
    return names;
  }
};

enum class Listed { First, Second, Nowhere };

// Where the last scan put item id: above the "ftjs" line, below it, or not at all.
inline Listed WhereListed(const RecordingHost& host, int id) {
  const RecordedControl* row = host.Control("cs" + std::to_string(id));
  const RecordedControl* line = host.Control(kChangedLineName);
  if (row == nullptr || line == nullptr) return Listed::Nowhere;
  return row->top < line->top ? Listed::First : Listed::Second;
}

inline const char* ListedName(Listed l) {
  switch (l) {
    case Listed::First: return "first list";
    case Listed::Second: return "second list";
    case Listed::Nowhere: return "nowhere";
  }
  return "?";
}

// A page whose system has (or has no) printer and no other makers' services.
inline ServicesPage PageWith(bool printer, std::vector<AppService> appServices = {}) {
  return ServicesPage([printer] { return printer; }, [appServices] { return appServices; });
}

inline SystemFacts FactsFor(const std::string& edition) {
  SystemFacts facts;
  facts.editionName = edition;
  facts.is64BitWindows = Is64BitWindows();
  return facts;
}
