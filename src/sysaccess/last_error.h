#pragma once
// The Windows error code that the calling thread's last failed system call
// left behind, so a caller above this layer can say why something failed.
// The registry functions leave theirs here too.
#include <cstdint>

std::uint32_t LastWindowsError();
// Clears it before a call whose failure is to be explained.
void ClearLastWindowsError();
