#include "core/startup_rules.h"

#include "core/registry_path.h"
#include "core/signer_rules.h"

bool IsInputMethodCommand(const std::string& command, const std::string& windowsFolder) {
  // An unknown Windows folder would turn "\ctfmon.exe" alone into a match.
  if (windowsFolder.empty()) return false;
  const std::string wanted = AsciiUpper(command);
  for (const char* program :
       {"\\system32\\ctfmon.exe", "\\ctfmon.exe", "\\internat.exe", "\\system32\\internat.exe"}) {
    if (wanted == AsciiUpper(windowsFolder + program)) return true;
  }
  return false;
}

std::string MakerOrUnknown(const std::string& companyName) {
  return companyName.empty() ? std::string("未知") : companyName;
}

bool IsListedMaker(const std::string& companyName) {
  return companyName != kMicrosoftMaker;
}

bool IsHiddenShellExtension(const std::string& companyName, bool signedByMicrosoft) {
  return !IsListedMaker(companyName) && signedByMicrosoft;
}

std::string ShellExtensionMaker(const std::string& companyName, bool signedByMicrosoft) {
  if (!IsListedMaker(companyName) && !signedByMicrosoft) return kUnverifiedMicrosoftMaker;
  return MakerOrUnknown(companyName);
}

std::string ShellExtensionDisplayName(const std::string& modulePath,
                                      const std::string& companyName) {
  const auto cut = modulePath.find_last_of("\\/");
  const std::string fileName = cut == std::string::npos ? modulePath : modulePath.substr(cut + 1);
  return fileName + "[" + MakerOrUnknown(companyName) + "]";
}
