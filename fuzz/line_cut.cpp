// A start-up entry's name or command, as a user's program may have written
// it, cut to fit its field: whatever the line and the room, the cut fits,
// keeps both ends of the line, never parts a character's two UTF-16 halves,
// and a line that fits is kept whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/rows/window_scale.h"
#include "fuzz_support.h"

namespace {

bool IsHigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Halves that stand alone; the line's own ones are its own business.
int LoneHalves(const std::wstring& line) {
  int lone = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (IsHigh(line[i]) && (i + 1 == line.size() || !IsLow(line[i + 1]))) ++lone;
    if (IsLow(line[i]) && (i == 0 || !IsHigh(line[i - 1]))) ++lone;
  }
  return lone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte is the room in characters; the rest the line, UTF-16LE.
  const std::size_t room = data[0];
  std::wstring line;
  for (std::size_t i = 1; i + 1 < size; i += 2) line.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  const auto fits = [room](const std::wstring& text) { return text.size() <= room; };
  const std::wstring cut = scale::CutInTheMiddle(line, fits);
  if (fits(line)) {
    Holds(cut == line, "a line that fits is kept whole");
    return 0;
  }
  Holds(fits(cut) || cut == L"\u2026", "the cut fits, or only the ellipsis is left");
  Holds(cut.size() <= line.size(), "a cut is never longer than its line");
  // Some ellipsis of the cut (the line may hold its own) stands where the
  // middle went: the line's start before it, the line's end after it.
  bool keepsBothEnds = false;
  for (std::size_t mark = 0; mark < cut.size() && !keepsBothEnds; ++mark) {
    if (cut[mark] != L'\u2026') continue;
    const std::size_t tail = cut.size() - mark - 1;
    keepsBothEnds = line.compare(0, mark, cut, 0, mark) == 0 &&
                    line.compare(line.size() - tail, tail, cut, mark + 1, tail) == 0;
  }
  Holds(keepsBothEnds, "the cut keeps the line's start and end around its ellipsis");
  Holds(LoneHalves(line) > 0 || LoneHalves(cut) == 0, "a cut never parts a character's halves");
  return 0;
}
