#include "console/signer_report.h"

#include <map>
#include <memory>

#include "core/json_text.h"
#include "core/startup_rules.h"

namespace {

std::string SignerField(const FileSignature& signature) {
  return signature.outcome == FileSignature::Outcome::Verified ? JsonQuoted(signature.signer)
                                                                : std::string("null");
}

// Many services share one program, and a module may serve several handlers:
// each file's signature is checked once per report (each check is a thread
// and a verification of the whole file).
SignatureCheck EachFileOnce(const SignatureCheck& check) {
  if (!check) return check;
  auto checked = std::make_shared<std::map<std::string, FileSignature>>();
  return [check, checked](const std::string& path) {
    auto found = checked->find(path);
    if (found == checked->end()) found = checked->emplace(path, check(path)).first;
    return found->second;
  };
}

}  // namespace

std::string SignersJson(const SignatureCheck& anyCheck, const std::vector<AppService>& appServices) {
  const SignatureCheck check = EachFileOnce(anyCheck);
  std::string out = "{\"handlers\":[";
  bool first = true;
  for (const ContextMenuHandler& handler : EnumContextMenuHandlers()) {
    const FileSignature signature = check(handler.modulePath);
    const bool listed = !IsHiddenShellExtension(handler.companyName, SignedByMicrosoft(signature));
    out += std::string(first ? "" : ",") + "{\"key\":" + JsonQuoted(handler.handlerKey) +
           ",\"module\":" + JsonQuoted(handler.modulePath) +
           ",\"maker\":" + JsonQuoted(handler.companyName) +
           ",\"listed\":" + (listed ? "true" : "false") + ",\"signer\":" + SignerField(signature) +
           "}";
    first = false;
  }
  out += "],\"services\":[";
  first = true;
  for (const AppService& service : appServices) {
    out += std::string(first ? "" : ",") + "{\"key\":" + JsonQuoted(service.key) +
           ",\"program\":" + JsonQuoted(service.exePath) +
           ",\"signer\":" + SignerField(check(service.exePath)) + "}";
    first = false;
  }
  return out + "]}";
}
