#pragma once
// One running copy per session: a second start hands over to the first.
#include <string>

// Claims the session-wide name for this process until it ends. False when
// another process already holds it.
bool ClaimSingleInstance(const std::string& name);

// Brings the top-level window of that class to the front once it is shown,
// restoring it when minimised; waits up to waitMs for it to appear and show.
// False when no such window appeared at all.
bool BringWindowToFront(const std::string& windowClass, int waitMs);
