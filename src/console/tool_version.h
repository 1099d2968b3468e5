#pragma once
// What tavikc says of itself: its version and the commit it was built from.
#include <string>

// "tavikc 2016.3.15.0 (commit 1a2b3c4d5e6f)"
std::string ToolVersionLine();

// {"name":"tavikc","version":"2016.3.15.0","commit":"1a2b3c4d5e6f"}: the
// "tool" of every JSON document tavikc writes.
std::string ToolJson();
