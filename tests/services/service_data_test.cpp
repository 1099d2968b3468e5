// The service catalogues as data: every pass step names an item of its
// variant, names are unique across both variants, and the values that the
// tables single out are what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/service_catalogue.h"

namespace {

// One variant's expected data: the item ids each of its two passes must name, in pass order, and
// how many restore entries its catalogue carries.
struct VariantCase {
  const char* name;
  const ServiceCatalogue& catalogue;
  std::vector<int> firstPass, secondPass;  // item ids in pass order
  size_t restoreEntries;
};

// Keeps only the steps that name an item, which are those with negative progress, so progress
// points drop out; steps (item 1, -1), (progress 20), (item 2, -1) give {1, 2}.
std::vector<int> ItemsOf(const std::vector<PassStep>& steps) {
  std::vector<int> ids;
  for (const auto& s : steps)
    if (s.progress < 0) ids.push_back(s.itemId);
  return ids;
}

// Keeps what ItemsOf drops: the progress points of a pass, in order, with a progress of 0 counted
// here and not as an item.
std::vector<int> ProgressOf(const std::vector<PassStep>& steps) {
  std::vector<int> points;
  for (const auto& s : steps)
    if (s.progress >= 0) points.push_back(s.progress);
  return points;
}

// Each pass must carry exactly one progress point, 20 in the first and 80 in the second, and each
// item's start rules must agree with its membership in the expected id lists.
TEST(ServiceData, PassesListTheItemsOfTheirVariantInOrder) {
  const VariantCase cases[] = {
      {"vista", VistaServiceCatalogue(),
       {1, 2, 3, 712, 4, 5, 6, 23, 7, 9, 12, 11, 13},
       {1, 2, 3, 4, 712, 5, 6, 7, 8, 9, 23, 12, 11, 13}, 14},
      {"xp", XpServiceCatalogue(),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 712, 10, 12, 22, 11},
       {1, 2, 3, 5, 6, 14, 15, 16, 17, 18, 21, 712, 7, 8, 9, 19, 10, 12, 11, 22}, 21},
  };
  for (const auto& c : cases) {
    // Both variants run the same assertions, so every failure is tagged with the variant name.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ItemsOf(c.catalogue.firstPass), c.firstPass);
    EXPECT_EQ(ItemsOf(c.catalogue.secondPass), c.secondPass);
    EXPECT_EQ(ProgressOf(c.catalogue.firstPass), std::vector<int>{20});
    EXPECT_EQ(ProgressOf(c.catalogue.secondPass), std::vector<int>{80});
    EXPECT_EQ(c.catalogue.restore.size(), c.restoreEntries);
    std::set<int> ids;
    for (const auto& item : c.catalogue.items) {
      // set::insert reports false in .second for an id already seen, which flags a duplicate
      // declaration.
      EXPECT_TRUE(ids.insert(item.id).second) << "item " << item.id << " declared twice";
      // Every item must write at least one key and must name an optimise button.
      EXPECT_FALSE(item.writtenKeys.empty() || item.optimise.name.empty()) << item.id;
    }
    // An item outside a pass must not have that pass's condition.
    for (const auto& item : c.catalogue.items) {
      // Membership is tested against the expected id lists, not the catalogue's own passes, so an
      // item that is wrongly placed in a pass also fails here.
      const auto in = [&](const std::vector<int>& pass) {
        return std::find(pass.begin(), pass.end(), item.id) != pass.end();
      };
      // An item in a pass needs a rule other than Never for that pass, and an item outside it must
      // have Never.
      EXPECT_EQ(in(c.firstPass), item.firstWhen.op != StartRule::Op::Never) << item.id;
      EXPECT_EQ(in(c.secondPass), item.secondWhen.op != StartRule::Op::Never) << item.id;
    }
  }
}

// Each optimise name, revert name and cs tick-box name may belong to only one item across both
// variants; the map keeps the first owner, so the failure message can name both items.
TEST(ServiceData, ButtonAndTickBoxNamesAreUniqueAcrossBothVariants) {
  std::map<std::string, int> owner;
  for (const auto& a : ServiceItemsOfBothVariants()) {
    for (const std::string& name : {a.optimise.name, a.revert.name, "cs" + std::to_string(a.id)}) {
      // An empty name means the item has no such button, as item 20 has no revert name, so it
      // claims no slot.
      if (name.empty()) continue;
      const auto inserted = owner.emplace(name, a.id);
      EXPECT_TRUE(inserted.second) << name << " used by " << inserted.first->second << " and " << a.id;
    }
  }
  EXPECT_EQ(ServiceItemsOfBothVariants().size(), 24u);  // ItemIds 1 to 23 and 712
}

// Checks single table entries whose values differ from those around them.
TEST(ServiceData, ValuesTheTablesSingleOut) {
  const ServiceItem* offline = FindServiceItemOfEitherVariant(12);
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->optimise.start, 3u);  // the button leaves Offline Files on manual
  // For this item, one-click uses Start 4, while the optimise button uses 3.
  EXPECT_EQ(offline->oneClickStart, 4u);  // one-click disables it
  const ServiceItem* tracking = FindServiceItemOfEitherVariant(712);
  ASSERT_TRUE(tracking);
  EXPECT_EQ(tracking->optimise.name, "ntfsfzc");
  EXPECT_EQ(tracking->revert.name, "ntfsfzchaiy");
  const ServiceItem* errors = FindServiceItemOfEitherVariant(6);
  ASSERT_TRUE(errors);
  // Item 6 writes two service keys, in this order.
  EXPECT_EQ(errors->writtenKeys, (std::vector<std::string>{"ERSvc", "WerSvc"}));
  const ServiceItem* messenger = FindServiceItemOfEitherVariant(20);
  ASSERT_TRUE(messenger);
  EXPECT_TRUE(messenger->revert.name.empty());
  const ServiceItem* ssdp = FindServiceItemOfEitherVariant(4);
  ASSERT_TRUE(ssdp);
  // Item 4 uses Start 3 for both optimise and revert.
  EXPECT_EQ(ssdp->optimise.start, 3u);
  EXPECT_EQ(ssdp->revert.start, 3u);

  // The XP captions of item 19 differ by a trailing blank; RSVP and
  // Messenger show other status titles.
  const ServiceItem* imapi = FindServiceItem(XpServiceCatalogue(), 19);
  // Looks in the XP catalogue only, because the titles checked here are that entry's.
  ASSERT_TRUE(imapi);
  EXPECT_EQ(imapi->title, "IMAPI CD-Burning COM Service ");
  EXPECT_EQ(imapi->secondTitle, "IMAPI CD-Burning COM Service");
  EXPECT_EQ(imapi->firstAdvice, "光盘烧录服务，优化后不影响其他刻录软件的使用");
  // A statusTitle can differ from the item's title; item 20's keeps a trailing blank.
  EXPECT_EQ(FindServiceItem(XpServiceCatalogue(), 18)->statusTitle, "QoS RSVP");
  EXPECT_EQ(FindServiceItem(XpServiceCatalogue(), 20)->statusTitle, "Messenger ");
}

// Start is compared as an unsigned 32-bit value: 0xFFFFFFFF lies above every bound, so
// StartBelow(3) fails and StartAtLeast(3) holds for it; a default-built StartRule holds for
// nothing.
TEST(ServiceData, StartRulesCompareTheUnsignedValue) {
  const struct {
    StartRule rule;
    std::uint32_t start;
    bool holds;
  } cases[] = {
      {StartNot(4), 0, true},          {StartNot(4), 4, false},
      {StartNot(4), 5, true},          {StartNot(4), 0xFFFFFFFFu, true},
      {StartBelow(3), 2, true},        {StartBelow(3), 3, false},
      {StartBelow(3), 0xFFFFFFFFu, false}, {StartIs(3), 3, true},
      {StartIs(3), 4, false},          {StartAbove(3), 3, false},
      {StartAbove(3), 4, true},        {StartAtLeast(3), 3, true},
      {StartAtLeast(3), 0xFFFFFFFFu, true}, {StartAtLeast(3), 2, false},
      {StartRule{}, 0, false},
  };
  // The op is cast to int so that the failure message can print it.
  for (const auto& c : cases)
    EXPECT_EQ(c.rule.Holds(c.start), c.holds) << static_cast<int>(c.rule.op) << " " << c.start;
}

TEST(ServiceData, ServiceKeyPathIsUnderTheServicesKey) {
  EXPECT_EQ(ServiceKeyPath("WSearch"),
            "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\WSearch");
}

}  // namespace
