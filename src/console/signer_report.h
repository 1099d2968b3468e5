#pragma once
// The verified signers of what scan lists from other makers, so a script can
// review them: every context-menu handler (listed or hidden) and every
// automatically started service of another maker.
#include <string>
#include <vector>

#include "services/app_services.h"
#include "startup/shell_extensions.h"

// {"handlers":[{"key","module","maker","listed","signer"}],
//  "services":[{"key","program","signer"}]}; signer is the verified signer's
// name, or null when the file's signature did not verify (or it has none).
// appServices: EnumAppServices, as the scan read it.
std::string SignersJson(const SignatureCheck& check, const std::vector<AppService>& appServices);
