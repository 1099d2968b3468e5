/*
 * Turns keyboard layout handles into display text, lists the installed layouts, and finds the
 * layout of a window's thread. Both names come from GetLocaleInfoW for the language in the low
 * word of the handle.
 */
#include "indicator/layout_names.h"

#include <cwctype>

namespace {

std::wstring LocaleText(HKL layout, LCTYPE what) {
  // The low word of the handle is taken as the language id and combined with the default sort
  // order to form a locale.
  LCID locale = MAKELCID(LOWORD(reinterpret_cast<ULONG_PTR>(layout)), SORT_DEFAULT);
  wchar_t text[128];
  int length = GetLocaleInfoW(locale, what, text, 128);
  // GetLocaleInfoW's count includes the null. A return of 0 (failure) or 1 (empty text) both give
  // an empty string.
  return length > 1 ? std::wstring(text, length - 1) : std::wstring();
}

}  // namespace

std::wstring LayoutAbbreviation(HKL layout) {
  // LOCALE_SABBREVLANGNAME is three letters ("CHS", "ENU"); the icon shows two.
  std::wstring abbreviation = LocaleText(layout, LOCALE_SABBREVLANGNAME).substr(0, 2);
  for (wchar_t& c : abbreviation) c = static_cast<wchar_t>(std::towupper(c));
  return abbreviation.empty() ? std::wstring(L"??") : abbreviation;
}

std::wstring LayoutLanguageName(HKL layout) {
  std::wstring name = LocaleText(layout, LOCALE_SLANGUAGE);
  if (!name.empty()) return name;
  wchar_t fallback[16];
  // When the language has no name, the menu shows its id as four hexadecimal digits.
  wsprintfW(fallback, L"%04X", LOWORD(reinterpret_cast<ULONG_PTR>(layout)));
  return fallback;
}

std::vector<HKL> InstalledLayouts() {
  int count = GetKeyboardLayoutList(0, nullptr);
  std::vector<HKL> layouts(count > 0 ? count : 0);
  // The second call can return fewer entries than the first count, for example if a layout was
  // removed in between. The resize keeps only the entries that were filled.
  if (count > 0) layouts.resize(GetKeyboardLayoutList(count, layouts.data()));
  return layouts;
}

HKL LayoutOfWindow(HWND window) {
  DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
  return GetKeyboardLayout(thread);
}
