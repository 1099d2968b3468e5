// Records the reads this process makes while a piece of the program runs:
// the imports of this executable (registry, files, folders, processes) and the
// functions it looks up at run time (version information, signatures, file
// system redirection) are pointed at recorders that note each read and then
// make it. The benchmark's own use only; nothing of the program changes.
#pragma once

#include <functional>

#include "read_trace.h"

// Installs the recorders (once), runs `work` and returns what it read.
ReadTrace RecordReads(const std::function<void()>& work);
