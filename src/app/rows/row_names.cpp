/*
 * Builds the accessible names of row controls from a caption and item title, a picture index or a
 * field position; unknown indexes give an empty string.
 */
#include "app/rows/row_names.h"

namespace rows {

std::string WithoutMnemonic(const std::string& caption) {
  std::string plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    // A lone '&' at the very end has no next character and is dropped.
    if (caption[i] == '&' && i + 1 < caption.size()) {
      plain += caption[++i];  // "&&" stays one ampersand; "&K" reads "K"
    } else if (caption[i] != '&') {
      plain += caption[i];
    }
  }
  return plain;
}

std::string RowButtonName(const std::string& caption, const std::string& itemTitle) {
  const std::string plain = WithoutMnemonic(caption);
  // With no title the name is the plain caption alone, with no trailing ": ".
  if (itemTitle.empty()) return plain;
  return plain + ": " + itemTitle;
}

std::string RowIconName(int iconIndex) {
  switch (iconIndex) {
    case 0: return "待优化";
    case 1: return "已优化";
    default: return std::string();
  }
}

std::string EntryFieldName(int fieldIndex) {
  switch (fieldIndex) {
    case 0: return "名称";
    case 1: return "命令";
    default: return std::string();
  }
}

}  // namespace rows
