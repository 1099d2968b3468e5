#include <gtest/gtest.h>
#include <algorithm>

#include "app/rows/result_rows.h"
#include "app/rows/window_scale.h"

namespace {

TEST(WindowScale, LengthsAndTheFontScaleByDpiOver96) {
  struct Case {
    int length, dpi, pixels;
  };
  const Case cases[] = {
      {746, 96, 746}, {513, 96, 513}, {33, 96, 33},   {746, 120, 933}, {33, 120, 41},
      {5, 120, 6},    {746, 144, 1119}, {25, 144, 38}, {3, 144, 5},     {746, 192, 1492},
      {8, 192, 16},   {0, 144, 0},     {-8, 144, -12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scale::Px(c.length, c.dpi), c.pixels) << c.length << " at " << c.dpi;
  }
  // 9 points: the form's 12 pixels at 96 DPI, and in proportion elsewhere.
  const int fonts[][2] = {{96, 12}, {120, 15}, {144, 18}, {192, 24}};
  for (const auto& f : fonts) EXPECT_EQ(scale::FontPixels(scale::kFontPoints, f[0]), f[1]);
}

// At 96 DPI every row element keeps its place; with room enough elsewhere it
// is scaled; when the scaled row is wider than the list's room, the button
// keeps its width and ends inside the room, and the texts before it shrink.
TEST(WindowScale, RowElementsEndInsideTheListsRoom) {
  struct Case {
    const char* what;
    int left, width, dpi, usable;
    int wantLeft, wantWidth;
  };
  using namespace rows;
  const Case cases[] = {
      {"button at 96", kButtonLeft, kButtonWidth, 96, 699, 625, 70},
      {"advice at 96", kAdviceLeft, kAdviceWidth, 96, 699, 310, 313},
      {"separator at 96", 0, 695, 96, 699, 0, 695},
      {"tick box at 144", kTickBoxLeft, kTickBoxWidth, 144, 2000, 38, 450},
      {"button at 144, room", kButtonLeft, kButtonWidth, 144, 2000, 938, 105},
      // 1076 client pixels less a 26-pixel bar: 1050; the row's end, 1043, fits.
      {"button at 144, list", kButtonLeft, kButtonWidth, 144, 1050, 938, 105},
      // 1428 less 34: 1394; the scaled row ends at 1390, so nothing moves.
      {"button at 192", kButtonLeft, kButtonWidth, 192, 1394, 1250, 140},
      // A narrow list: the row must lose 43 pixels.
      {"button, narrow", kButtonLeft, kButtonWidth, 144, 1000, 895, 105},
      {"separator, narrow", 0, 695, 144, 1000, 0, 1000},
      {"info line, narrow", 0, kInfoLineWidth, 144, 1000, 0, 992},
      {"tick box, narrow", kTickBoxLeft, kTickBoxWidth, 144, 1000, 38, 447},
      {"advice, narrow", kAdviceLeft, kAdviceWidth, 144, 1000, 465, 427},
      {"path field, narrow", kPathFieldLeft, kFieldWidth, 144, 1000, 479, 409},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const scale::Span span = scale::RowSpan(c.left, c.width, c.dpi, c.usable);
    EXPECT_EQ(span.left, c.wantLeft);
    EXPECT_EQ(span.width, c.wantWidth);
    EXPECT_LE(span.left + span.width, std::max(c.usable, scale::Px(695, c.dpi)));
  }
  // The advice text still ends before the button, which ends inside the room.
  const scale::Span advice = scale::RowSpan(kAdviceLeft, kAdviceWidth, 144, 1000);
  const scale::Span button = scale::RowSpan(kButtonLeft, kButtonWidth, 144, 1000);
  EXPECT_LT(advice.left + advice.width, button.left);
  EXPECT_LE(button.left + button.width, 1000);
}

TEST(WindowScale, TheWindowOpensCentredOnTheWorkAreaAndScrollsWhereItCannotFit) {
  struct Case {
    const char* what;
    int width, height;
    scale::Rect work;
    scale::Rect want;
    bool scrollsX, scrollsY;
  };
  const Case cases[] = {
      {"fits", 752, 542, {0, 0, 1024, 738}, {136, 98, 752, 542}, false, false},
      {"second monitor", 752, 542, {1024, 0, 1280, 984}, {1288, 221, 752, 542}, false, false},
      // 150% on a 1366 x 768 laptop, a 40-pixel taskbar: too tall only.
      {"too tall", 1128, 807, {0, 0, 1366, 728}, {110, 0, 1145, 728}, false, true},
      // Too tall, and the vertical bar makes it too wide as well.
      {"bar makes it too wide", 1360, 807, {0, 0, 1366, 728}, {0, 0, 1366, 728}, true, true},
      {"too wide", 1510, 700, {0, 0, 1366, 728}, {0, 5, 1366, 717}, true, false},
      {"work area below a top taskbar", 752, 542, {0, 40, 1024, 728}, {136, 133, 752, 542}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const scale::Placement placed = scale::PlaceWindow(c.width, c.height, 17, 17, c.work);
    EXPECT_EQ(placed.frame.left, c.want.left);
    EXPECT_EQ(placed.frame.top, c.want.top);
    EXPECT_EQ(placed.frame.width, c.want.width);
    EXPECT_EQ(placed.frame.height, c.want.height);
    EXPECT_EQ(placed.scrollsX, c.scrollsX);
    EXPECT_EQ(placed.scrollsY, c.scrollsY);
    // Always inside the work area: the title bar and the buttons are reachable.
    EXPECT_GE(placed.frame.left, c.work.left);
    EXPECT_GE(placed.frame.top, c.work.top);
    EXPECT_LE(placed.frame.left + placed.frame.width, c.work.left + c.work.width);
    EXPECT_LE(placed.frame.top + placed.frame.height, c.work.top + c.work.height);
  }
}

// A line is cut in its middle to the longest that fits, an ellipsis in the
// gap; what fits stays as it is.
TEST(WindowScale, ALineTooLongIsCutInItsMiddle) {
  const std::wstring path = L"C:\\Program Files\\Vendor\\Suite\\bin\\helper.exe /silent";
  struct Case {
    size_t room;  // characters that fit
    std::wstring want;
  };
  const Case cases[] = {
      {100, path},
      {path.size(), path},
      {21, L"C:\\Program\u2026xe /silent"},
      {12, L"C:\\Pro\u2026ilent"},
      {2, L"C\u2026"},
      {1, L"\u2026"},
      {0, L"\u2026"},
  };
  for (const Case& c : cases) {
    const std::wstring cut =
        scale::CutInTheMiddle(path, [&c](const std::wstring& line) { return line.size() <= c.room; });
    EXPECT_EQ(cut, c.want) << c.room;
  }
}

// A character beyond the BMP (two UTF-16 halves) is kept or cut whole: no
// width leaves half of one beside the ellipsis.
TEST(WindowScale, ACutNeverPartsACharactersHalves) {
  const std::wstring name = L"ab\U0001F600\U0001F600cd\U0001F600";
  const auto lone = [](const std::wstring& line) {
    for (size_t i = 0; i < line.size(); ++i) {
      const bool high = line[i] >= 0xD800 && line[i] <= 0xDBFF;
      const bool low = line[i] >= 0xDC00 && line[i] <= 0xDFFF;
      if (high && (i + 1 == line.size() || line[i + 1] < 0xDC00 || line[i + 1] > 0xDFFF)) return true;
      if (low && (i == 0 || line[i - 1] < 0xD800 || line[i - 1] > 0xDBFF)) return true;
    }
    return false;
  };
  for (size_t room = 0; room <= name.size(); ++room) {
    const std::wstring cut =
        scale::CutInTheMiddle(name, [room](const std::wstring& line) { return line.size() <= room; });
    EXPECT_FALSE(lone(cut)) << room;
    EXPECT_LE(cut.size(), std::max<size_t>(room, 1)) << room;
  }
  EXPECT_EQ(scale::CutInTheMiddle(L"", [](const std::wstring&) { return false; }), L"");
}

}  // namespace
