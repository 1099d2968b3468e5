#include "console/signer_report.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/json_text.h"
#include "core/startup_rules.h"
#include "sysaccess/bounded_call.h"

namespace {

std::string SignerField(const FileSignature& signature) {
  return signature.outcome == FileSignature::Outcome::Verified ? JsonQuoted(signature.signer)
                                                                : std::string("null");
}

// Many services share one program, and a module may serve several handlers:
// each file's signature is checked once per report. Each check is a thread
// and a verification of the whole file, so the files are checked two at a
// time.
std::map<std::string, FileSignature> CheckEachFileOnce(const SignatureCheck& check,
                                                       const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths)
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
  std::vector<FileSignature> found(files.size());
  if (check) {
    const size_t half = files.size() / 2;
    WorkAlongside secondHalf([&] {
      for (size_t i = half; i < files.size(); ++i) found[i] = check(files[i]);
    });
    for (size_t i = 0; i < half; ++i) found[i] = check(files[i]);
    secondHalf.Wait();
  }
  std::map<std::string, FileSignature> signatures;
  for (size_t i = 0; i < files.size(); ++i) signatures.emplace(files[i], found[i]);
  return signatures;
}

}  // namespace

std::string SignersJson(const SignatureCheck& check, const std::vector<AppService>& appServices) {
  const std::vector<ContextMenuHandler> handlers = EnumContextMenuHandlers();
  std::vector<std::string> files;
  for (const ContextMenuHandler& handler : handlers) files.push_back(handler.modulePath);
  for (const AppService& service : appServices) files.push_back(service.exePath);
  const std::map<std::string, FileSignature> signatures = CheckEachFileOnce(check, files);
  std::string out = "{\"handlers\":[";
  bool first = true;
  for (const ContextMenuHandler& handler : handlers) {
    const FileSignature& signature = signatures.at(handler.modulePath);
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
           ",\"signer\":" + SignerField(signatures.at(service.exePath)) + "}";
    first = false;
  }
  return out + "]}";
}
