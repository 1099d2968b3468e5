#include "sysaccess/edition.h"

#include <windows.h>

#include "sysaccess/registry.h"

namespace {
using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
using GetNativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);

template <typename Fn>
Fn Kernel32Function(const char* name) {
  // kernel32 is in every process; it is never loaded by name from here.
  HMODULE kernel32 = GetModuleHandleW(L"KERNEL32.DLL");
  if (!kernel32) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, name)));
}

bool DetectIs64BitWindows() {
  // Both functions are missing on old Windows, which is never 64-bit.
  const auto isWow64Process = Kernel32Function<IsWow64ProcessFn>("IsWow64Process");
  const auto getNativeSystemInfo = Kernel32Function<GetNativeSystemInfoFn>("GetNativeSystemInfo");
  if (!isWow64Process) return false;
  BOOL wow64 = FALSE;
  if (!isWow64Process(GetCurrentProcess(), &wow64) || !wow64 || !getNativeSystemInfo) return false;
  SYSTEM_INFO info = {};
  getNativeSystemInfo(&info);
  return info.wProcessorArchitecture == 9 /* AMD64 */ || info.wProcessorArchitecture == 6 /* IA64 */;
}
}  // namespace

bool Is64BitWindows() {
  // The answer cannot change while the program runs.
  static const bool is64 = DetectIs64BitWindows();
  return is64;
}

bool ReadOsVersionFacts(OsVersionFacts& facts) {
  facts = OsVersionFacts();
  OSVERSIONINFOEXA info = {};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return false;
#pragma GCC diagnostic pop
  facts.major = info.dwMajorVersion;
  facts.minor = info.dwMinorVersion;
  facts.productType = info.wProductType;
  facts.suiteMask = info.wSuiteMask;
  facts.serverR2Metric = GetSystemMetrics(89 /* SM_SERVERR2 */) != 0;
  RegReadString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                "CurrentVersion", facts.currentVersionText);
  return true;
}

void GetOsEditionName(std::string& editionName) {
  editionName.clear();
  OsVersionFacts facts;
  if (!ReadOsVersionFacts(facts)) return;
  editionName = ClassifyOsEdition(facts);
}

SystemFacts DetectSystemFacts() {
  SystemFacts facts;
  GetOsEditionName(facts.editionName);
  facts.is64BitWindows = Is64BitWindows();
  return facts;
}
