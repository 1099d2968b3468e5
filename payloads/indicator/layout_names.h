#pragma once
// Names of keyboard layouts for the indicator: the two-letter abbreviation
// on the icon ("CH", "EN") and the language name in the menu.
#include <windows.h>

#include <string>
#include <vector>

std::wstring LayoutAbbreviation(HKL layout);
std::wstring LayoutLanguageName(HKL layout);
std::vector<HKL> InstalledLayouts();
// The layout of the thread that owns window (the indicator's own when window is null).
HKL LayoutOfWindow(HWND window);
