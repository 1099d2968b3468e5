#include "indicator/layout_names.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
HKL Layout(ULONG_PTR value) { return reinterpret_cast<HKL>(value); }
}  // namespace

TEST(LayoutNames, TwoLetterAbbreviations) {
  struct Case {
    ULONG_PTR layout;
    const wchar_t* letters;
  };
  const Case cases[] = {
      {0x08040804, L"CH"}, {0x04090409, L"EN"}, {0x04070407, L"DE"},
      {0x04190419, L"RU"}, {0x040C040C, L"FR"}, {0xE0200804, L"CH"},  // an IME on Chinese (PRC)
  };
  for (const Case& c : cases) EXPECT_EQ(c.letters, LayoutAbbreviation(Layout(c.layout))) << std::hex << c.layout;
}

TEST(LayoutNames, LanguageNamesTellLanguagesApart) {
  std::wstring chinese = LayoutLanguageName(Layout(0x08040804));
  std::wstring english = LayoutLanguageName(Layout(0x04090409));
  EXPECT_FALSE(chinese.empty());
  EXPECT_FALSE(english.empty());
  EXPECT_NE(chinese, english);
}

TEST(LayoutNames, InstalledLayoutsIncludeTheCurrentOne) {
  std::vector<HKL> layouts = InstalledLayouts();
  ASSERT_FALSE(layouts.empty());
  EXPECT_NE(layouts.end(), std::find(layouts.begin(), layouts.end(), LayoutOfWindow(nullptr)));
}
