#pragma once
// The form and the rows are laid out in pixels at 96 DPI; the window scales
// them once, where a control is created or placed. Platform-free, so the host
// build tests the arithmetic.
#include <functional>
#include <string>

namespace scale {

constexpr int kDesignDpi = 96;
// The form's font: 9 points is the 12-pixel height of the form at 96 DPI.
constexpr int kFontPoints = 9;

// A length of the form at dpi, rounded to the nearest pixel (half away from 0).
int Px(int length, int dpi);
// The character height in pixels of a font of points at dpi.
int FontPixels(int points, int dpi);

struct Span {
  int left = 0, width = 0;
};
// The horizontal place of a row element at dpi, in a list whose rows may use
// `usable` pixels (its client width less the vertical scroll bar). The
// columns up to the advice text are scaled; when the scaled row reaches past
// `usable`, the button keeps its width and moves left, and the texts between
// the advice column and the button give up the room.
Span RowSpan(int left, int width, int dpi, int usable);

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};
struct Placement {
  Rect frame;                       // the window, frame included
  bool scrollsX = false, scrollsY = false;  // the client area scrolls that way
};
// Where the window opens on a monitor's work area: centred on it; a side
// that does not fit is cut to the work area and scrolls (its scroll bar
// taking room from the other side, which may then scroll too). frameWidth
// and frameHeight are the window's size with its whole client area;
// barWidth and barHeight the vertical and horizontal scroll bars'.
Placement PlaceWindow(int frameWidth, int frameHeight, int barWidth, int barHeight,
                      const Rect& workArea);

// A line too long for its field: characters are taken out of its middle and
// replaced by an ellipsis until fits says the line fits (with nothing left
// but the ellipsis when nothing else does). A line that fits is kept.
std::wstring CutInTheMiddle(const std::wstring& text,
                            const std::function<bool(const std::wstring&)>& fits);

}  // namespace scale
