// Registry links the user's own account can make among its keys must never
// lead this elevated program's reads, writes or removals anywhere else.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/utf.h"
#include "support/call_result_print.h"
#include "support/registry_links.h"
#include "sysaccess/registry.h"
#include "sysaccess/registry_content.h"

namespace {

const std::string kScratch = R"(HKEY_CURRENT_USER\Software\TavikLinkTests)";
const std::string kVictim = R"(HKEY_LOCAL_MACHINE\Software\TavikLinkVictim)";
const wchar_t kVictimTarget[] = L"\\Registry\\Machine\\Software\\TavikLinkVictim";
const std::string kAbsent = R"(HKEY_LOCAL_MACHINE\Software\TavikLinkAbsent)";
const wchar_t kAbsentTarget[] = L"\\Registry\\Machine\\Software\\TavikLinkAbsent";

class RegistryLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    TearDown();
    ASSERT_TRUE(RegWriteDword(kVictim, "V", 1));
    ASSERT_TRUE(RegWriteDword(kVictim + "\\Sub", "W", 2));
    ASSERT_TRUE(RegWriteDword(kScratch + "\\Plain", "P", 3));
    ASSERT_TRUE(MakeRegistryLink(kScratch + "\\evil", kVictimTarget));
    ASSERT_TRUE(MakeRegistryLink(kScratch + "\\dangle", kAbsentTarget));
  }
  void TearDown() override {
    RemoveRegistryLink(kScratch + "\\evil");
    RemoveRegistryLink(kScratch + "\\dangle");
    RegRemoveKey(kScratch);
    RegRemoveKey(kVictim);
    RegRemoveKey(kAbsent);
  }
  // The victim exactly as set up, and the absent key still absent.
  void ExpectMachineKeysUntouched() {
    EXPECT_EQ(RegReadDword(kVictim, "V"), 1u);
    EXPECT_EQ(RegReadDword(kVictim + "\\Sub", "W"), 2u);
    std::vector<std::string> values;
    ASSERT_TRUE(RegListNames(kVictim, values, false));
    EXPECT_EQ(values, std::vector<std::string>{"V"});
    std::vector<std::string> subkeys;
    ASSERT_TRUE(RegListNames(kVictim, subkeys, true));
    EXPECT_EQ(subkeys, std::vector<std::string>{"Sub"});
    EXPECT_TRUE(RegKeyAbsent(kAbsent));
  }
};

}  // namespace

// Every change through a link, to it or below it, is refused with its reason
// and changes nothing where the link leads.
TEST_F(RegistryLinkTest, ChangesThroughALinkAreRefusedAndReachNothing) {
  struct Case {
    const char* what;
    std::function<CallResult()> change;
  };
  const Case cases[] = {
      {"a value into the link", [] { return RegWriteDword(kScratch + "\\evil", "V", 9); }},
      {"a value below the link", [] { return RegWriteDword(kScratch + "\\evil\\Sub", "W", 9); }},
      {"a new key below the link", [] { return RegWriteDword(kScratch + "\\evil\\New", "X", 9); }},
      {"a key made below the link", [] { return RegCreateKeyPath(kScratch + "\\evil\\Made\\Deeper"); }},
      {"a value removed through the link", [] { return RegRemoveValue(kScratch + "\\evil", "V"); }},
      {"a value removed below the link", [] { return RegRemoveValue(kScratch + "\\evil\\Sub", "W"); }},
      {"a tree removed below the link", [] { return RegRemoveKey(kScratch + "\\evil\\Sub"); }},
      {"an existing key's value, set only", [] { return RegWriteDwordInExistingKey(kScratch + "\\evil", "V", 9); }},
      {"a value into a link to nowhere", [] { return RegWriteDword(kScratch + "\\dangle", "ImagePath", 9); }},
      {"a key below a link to nowhere", [] { return RegCreateKeyPath(kScratch + "\\dangle\\Sub"); }},
      {"a tree written into a link to nowhere", [] {
         RegKeyContent content;
         content.values = {{"Start", REG_DWORD, std::string("\x02\0\0\0", 4)}};
         return RegWriteKeyContent(kScratch + "\\dangle", content);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CallResult result = c.change();
    EXPECT_EQ(result, CallResult::Failed(kRegistryLinkRefused));
    ExpectMachineKeysUntouched();
  }
  EXPECT_EQ(RegReadDword(kScratch + "\\Plain", "P"), 3u);
}

// Removing a tree removes a link inside it as the link, never what it leads to;
// a link named itself is removed as the link too.
TEST_F(RegistryLinkTest, RemovalsTakeLinksAsThemselves) {
  ASSERT_TRUE(RegRemoveKey(kScratch + "\\dangle"));
  EXPECT_TRUE(RegKeyAbsent(kScratch + "\\dangle"));
  ExpectMachineKeysUntouched();
  ASSERT_TRUE(RegRemoveKey(kScratch));
  EXPECT_TRUE(RegKeyAbsent(kScratch));
  ExpectMachineKeysUntouched();
}

// Reads and walks see the link itself: its own value, no subkeys of the key it
// leads to; and the journal's test tells links from the keys named.
TEST_F(RegistryLinkTest, ReadsSeeTheLinkItselfAndItIsToldApart) {
  EXPECT_EQ(RegReadDword(kScratch + "\\evil", "V"), 0u);
  std::vector<std::string> subkeys;
  ASSERT_TRUE(RegListNames(kScratch + "\\evil", subkeys, true));
  EXPECT_TRUE(subkeys.empty());
  RegKeyContent tree;
  ASSERT_EQ(RegReadKeyContent(kScratch, tree), RegFound::Found);
  for (const RegKeyContent& sub : tree.subkeys) {
    EXPECT_TRUE(sub.subkeys.empty()) << sub.name;
    for (const RegValueData& value : sub.values) EXPECT_NE(value.name, "V") << sub.name;
  }

  struct Case {
    std::string path;
    bool elsewhere;
  } cases[] = {
      {kScratch + "\\evil", true},
      {kScratch + "\\evil\\Sub", true},
      {kScratch + "\\evil\\Absent\\Deeper", true},
      {kScratch + "\\dangle", true},
      {kScratch + "\\dangle\\Sub", true},
      {kScratch + "\\Plain", false},
      {kScratch + "\\Plain\\Absent", false},
      {kScratch + "\\Absent", false},
      {kVictim + "\\Sub", false},
      {R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services)", false},
      {R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\TavikAbsentService)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RegKeyLeadsElsewhere(c.path), c.elsewhere) << c.path;
}

// The system's own links on the way still lead where they always have:
// writes below CurrentControlSet reach the control set.
TEST_F(RegistryLinkTest, TheSystemsOwnLinksStillWork) {
  const std::string service = R"(HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\TavikLinkTestService)";
  RegRemoveKey(service);
  ASSERT_TRUE(RegWriteDword(service + "\\Parameters", "Start", 3));
  EXPECT_EQ(RegReadDword(service + "\\Parameters", "Start"), 3u);
  ASSERT_TRUE(RegWriteDwordInExistingKey(service + "\\Parameters", "Start", 4));
  EXPECT_EQ(RegReadDword(service + "\\Parameters", "Start"), 4u);
  ASSERT_TRUE(RegRemoveKey(service));
  EXPECT_TRUE(RegKeyAbsent(service));
}
