#include "console/tool_version.h"

#include "build_version.h"  // generated at build time: TAVIK_VERSION, TAVIK_COMMIT
#include "core/json_text.h"

std::string ToolVersionLine() {
  return std::string("tavikc ") + TAVIK_VERSION + " (commit " + TAVIK_COMMIT + ")";
}

std::string ToolJson() {
  return "{\"name\":\"tavikc\",\"version\":" + JsonQuoted(TAVIK_VERSION) +
         ",\"commit\":" + JsonQuoted(TAVIK_COMMIT) + "}";
}
