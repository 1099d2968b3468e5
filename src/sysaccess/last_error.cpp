/*
 * Thin wrappers over the thread's Windows last-error value, read with GetLastError and reset to
 * ERROR_SUCCESS.
 */
#include "sysaccess/last_error.h"

#include <windows.h>

std::uint32_t LastWindowsError() { return GetLastError(); }

void ClearLastWindowsError() { SetLastError(ERROR_SUCCESS); }
