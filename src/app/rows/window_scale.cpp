#include "app/rows/window_scale.h"

#include <algorithm>
#include <cstdint>

#include "app/rows/result_rows.h"

namespace scale {

namespace {

int Scaled(std::int64_t value, int numerator, int denominator) {
  // Rounded half away from zero, as MulDiv does.
  const std::int64_t product = value * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

// The row's design columns: scaled as they are up to the advice text, and
// from the button on shifted left by what the row lacks.
int RowX(int x, int dpi, int shift) {
  if (shift == 0 || x <= rows::kAdviceLeft) return Px(x, dpi);
  if (x >= rows::kButtonLeft) return Px(x, dpi) - shift;
  const int from = Px(rows::kAdviceLeft, dpi);
  const int to = Px(rows::kButtonLeft, dpi) - shift;
  return from + Scaled(x - rows::kAdviceLeft, to - from, rows::kButtonLeft - rows::kAdviceLeft);
}

}  // namespace

int Px(int length, int dpi) { return Scaled(length, dpi, kDesignDpi); }

int FontPixels(int points, int dpi) { return Scaled(points, dpi, 72); }

Span RowSpan(int left, int width, int dpi, int usable) {
  // The row's right end as placed: the separator's, or the button's.
  const int rowRight = std::max(Px(kSeparatorWidth, dpi),
                                Px(rows::kButtonLeft, dpi) + Px(rows::kButtonWidth, dpi));
  // The texts between the advice column and the button shrink at most to nothing.
  const int room = Px(rows::kButtonLeft, dpi) - Px(rows::kAdviceLeft, dpi);
  const int shift = std::clamp(rowRight - usable, 0, room);
  // With room enough each length is scaled as it is, as every other control's.
  if (shift == 0) return Span{Px(left, dpi), Px(width, dpi)};
  const int x0 = RowX(left, dpi, shift);
  const int x1 = RowX(left + width, dpi, shift);
  return Span{x0, std::max(0, x1 - x0)};
}

Placement PlaceWindow(int frameWidth, int frameHeight, int barWidth, int barHeight,
                      const Rect& workArea) {
  Placement placed;
  // A scroll bar on one side narrows the other: decided until neither changes.
  for (int round = 0; round < 2; ++round) {
    placed.scrollsX = frameWidth + (placed.scrollsY ? barWidth : 0) > workArea.width;
    placed.scrollsY = frameHeight + (placed.scrollsX ? barHeight : 0) > workArea.height;
  }
  Rect& frame = placed.frame;
  frame.width = std::min(frameWidth + (placed.scrollsY ? barWidth : 0), workArea.width);
  frame.height = std::min(frameHeight + (placed.scrollsX ? barHeight : 0), workArea.height);
  frame.left = workArea.left + (workArea.width - frame.width) / 2;
  frame.top = workArea.top + (workArea.height - frame.height) / 2;
  return placed;
}

std::wstring CutInTheMiddle(const std::wstring& text,
                            const std::function<bool(const std::wstring&)>& fits) {
  if (text.empty() || fits(text)) return text;
  const std::wstring ellipsis = L"\u2026";
  // A cut never parts the two halves of a character beyond the BMP (a name
  // a user gave may hold one): a low half at the cut's edge goes with it.
  const auto isLowHalf = [&](size_t at) { return at < text.size() && text[at] >= 0xDC00 && text[at] <= 0xDFFF; };
  // The most characters kept, half from each end (the end holds a path's
  // file name and a command's arguments), whose line still fits.
  const auto cut = [&](size_t kept) {
    const size_t tail = kept / 2;
    size_t head = kept - tail, tailStart = text.size() - tail;
    if (head > 0 && isLowHalf(head)) --head;
    if (isLowHalf(tailStart)) ++tailStart;
    return text.substr(0, head) + ellipsis + text.substr(tailStart);
  };
  size_t low = 0, high = text.size() - 1;
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (fits(cut(middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return cut(low);
}

}  // namespace scale
