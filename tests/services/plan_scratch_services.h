#pragma once
// A scratch copy of the services key for the plan tests: service keys are made
// under HKEY_CURRENT_USER with a known Start value, the plan engine is pointed
// at them, and the whole tree goes again when the test ends.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plan_apply.h"
#include "services/plan_tables.h"
#include "sysaccess/registry.h"

class ScratchServices : public ::testing::Test {
 protected:
  // Not a start type any plan writes, so an untouched service is told apart.
  static constexpr std::uint32_t kUntouched = 1;
  static constexpr const char* kParent = "HKEY_CURRENT_USER\\Software\\TavikPlanTests";

  void SetUp() override {
    RegRemoveKey(kParent);
    target.servicesRoot = std::string(kParent) + "\\services\\";
  }
  void TearDown() override {
    for (const std::string& serviceKey : refused_) SetWritesAllowed(serviceKey, true);
    RegRemoveKey(kParent);
  }

  std::string Path(const std::string& serviceKey) const { return target.servicesRoot + serviceKey; }
  void Install(const std::string& serviceKey) {
    ASSERT_TRUE(RegWriteDword(Path(serviceKey), "Start", kUntouched)) << serviceKey;
  }
  // Every service a family's table names, each with Start = kUntouched.
  void InstallTable(const ServicePlanTable& table) {
    for (std::size_t i = 0; i < table.rowCount; ++i) Install(table.rows[i].serviceKey);
  }
  std::uint32_t Start(const std::string& serviceKey) const {
    return RegReadDword(Path(serviceKey), "Start");
  }
  // The service's key refuses to have values set, as some service keys do
  // for administrators on Vista and later. TearDown lifts the refusal.
  void RefuseWrites(const std::string& serviceKey) {
    ASSERT_TRUE(SetWritesAllowed(serviceKey, false)) << serviceKey;
    refused_.push_back(serviceKey);
  }
  // Ends the refusal early, so that the test can read the key.
  void AllowWrites(const std::string& serviceKey) {
    ASSERT_TRUE(SetWritesAllowed(serviceKey, true)) << serviceKey;
  }
  std::vector<std::string> InstalledKeys() const {
    std::vector<std::string> names;
    RegListNames(target.servicesRoot, names, true);
    return names;
  }

  ServicePlanTarget target;

 private:
  // Replaces the key's access list: everyone may do everything, except set
  // values when refused.
  bool SetWritesAllowed(const std::string& serviceKey, bool allowed) {
    const std::string sub = target.servicesRoot.substr(target.servicesRoot.find('\\') + 1) + serviceKey;
    std::wstring wideSub(sub.begin(), sub.end());
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wideSub.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != 0)
      return false;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    EXPLICIT_ACCESSW entries[2] = {};
    entries[0].grfAccessPermissions = KEY_SET_VALUE;
    entries[0].grfAccessMode = DENY_ACCESS;
    entries[1].grfAccessPermissions = KEY_ALL_ACCESS;
    entries[1].grfAccessMode = GRANT_ACCESS;
    for (EXPLICIT_ACCESSW& entry : entries) {
      entry.grfInheritance = NO_INHERITANCE;
      entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
      entry.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    }
    PACL acl = nullptr;
    bool done = SetEntriesInAclW(allowed ? 1 : 2, allowed ? &entries[1] : entries, nullptr, &acl) == 0 &&
                SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                acl, nullptr) == 0;
    if (acl) LocalFree(acl);
    FreeSid(everyone);
    RegCloseKey(key);
    return done;
  }

  std::vector<std::string> refused_;
};
