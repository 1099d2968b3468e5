#pragma once
// What a profile's start-up source means on this machine, and whether an
// entry the scan found is at it.
#include <string>

#include "core/scan_result.h"

// The 32-bit programs' Run key of 64-bit Windows: a source a profile may
// name, which the start-up page does not list.
constexpr char kMachineRun32Key[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";

// A source name's place here (hkcu-run: the Run key of HKEY_CURRENT_USER,
// user-startup: the folder the account's settings name, ...); any other
// text is a place already and comes back as it is. "" for a folder this
// machine does not have.
std::string StartupSourcePlace(const std::string& source);

// Whether the scanned entry is at source, as Windows compares places: letter
// case ignored. A context-menu handler is also at its parent key, which
// the context-menu-* names give.
bool StartupRowIsAt(const ResultRow& row, const std::string& source);

// The account's own sources (its Run key and Startup folder) are per-user;
// every other one is the machine's.
ItemScope StartupSourceScope(const std::string& source);
