#include "sysaccess/file_signature.h"

#include <windows.h>
#include <wincrypt.h>
#include <wintrust.h>
#include <softpub.h>
#include <mscat.h>

#include <cstdio>
#include <vector>

#include "core/registry_path.h"
#include "core/signer_rules.h"
#include "sysaccess/bounded_call.h"
#include "sysaccess/fs_redirection.h"
#include "sysaccess/system.h"
#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

// wintrust.dll is not imported: it is not one of the system's known DLLs, so
// an elevated program must not let the loader look for it by name. Loaded by
// full path once, at the first check, and kept: loading it and the libraries
// it pulls in again for every file made each check several times slower.
// CryptCATAdmin*2 exist from Windows 8 on.
struct WinTrust {
  using VerifyFn = LONG(WINAPI*)(HWND, GUID*, LPVOID);
  using ProvDataFn = CRYPT_PROVIDER_DATA*(WINAPI*)(HANDLE);
  using SignerFn = CRYPT_PROVIDER_SGNR*(WINAPI*)(CRYPT_PROVIDER_DATA*, DWORD, BOOL, DWORD);
  using CertFn = CRYPT_PROVIDER_CERT*(WINAPI*)(CRYPT_PROVIDER_SGNR*, DWORD);
  using AcquireFn = BOOL(WINAPI*)(HCATADMIN*, const GUID*, DWORD);
  using Acquire2Fn = BOOL(WINAPI*)(HCATADMIN*, const GUID*, PCWSTR, const void*, DWORD);
  using HashFn = BOOL(WINAPI*)(HANDLE, DWORD*, BYTE*, DWORD);
  using Hash2Fn = BOOL(WINAPI*)(HCATADMIN, HANDLE, DWORD*, BYTE*, DWORD);
  using EnumFn = HCATINFO(WINAPI*)(HCATADMIN, BYTE*, DWORD, DWORD, HCATINFO*);
  using InfoFn = BOOL(WINAPI*)(HCATINFO, CATALOG_INFO*, DWORD);
  using ReleaseCatalogFn = BOOL(WINAPI*)(HCATADMIN, HCATINFO, DWORD);
  using ReleaseAdminFn = BOOL(WINAPI*)(HCATADMIN, DWORD);

  VerifyFn verify = nullptr;
  ProvDataFn provData = nullptr;
  SignerFn signer = nullptr;
  CertFn cert = nullptr;
  AcquireFn acquire = nullptr;
  Acquire2Fn acquire2 = nullptr;
  HashFn hash = nullptr;
  Hash2Fn hash2 = nullptr;
  EnumFn enumCatalog = nullptr;
  InfoFn catalogInfo = nullptr;
  ReleaseCatalogFn releaseCatalog = nullptr;
  ReleaseAdminFn releaseAdmin = nullptr;

  WinTrust() {
    Get(verify, "WinVerifyTrust");
    Get(provData, "WTHelperProvDataFromStateData");
    Get(signer, "WTHelperGetProvSignerFromChain");
    Get(cert, "WTHelperGetProvCertFromChain");
    Get(acquire, "CryptCATAdminAcquireContext");
    Get(acquire2, "CryptCATAdminAcquireContext2");
    Get(hash, "CryptCATAdminCalcHashFromFileHandle");
    Get(hash2, "CryptCATAdminCalcHashFromFileHandle2");
    Get(enumCatalog, "CryptCATAdminEnumCatalogFromHash");
    Get(catalogInfo, "CryptCATCatalogInfoFromContext");
    Get(releaseCatalog, "CryptCATAdminReleaseCatalogContext");
    Get(releaseAdmin, "CryptCATAdminReleaseContext");
  }
  WinTrust(const WinTrust&) = delete;
  WinTrust& operator=(const WinTrust&) = delete;

  bool CanVerify() const { return verify && provData && signer && cert; }
  bool CanUseCatalogues() const {
    return CanVerify() && acquire && hash && enumCatalog && catalogInfo && releaseCatalog &&
           releaseAdmin;
  }

 private:
  template <class Fn>
  void Get(Fn& fn, const char* name) {
    fn = SystemFunction<Fn>("wintrust.dll", name);
  }
};

// The checks run on threads of their own; the first one to get here loads it.
const WinTrust& LoadedWinTrust() {
  static const WinTrust* const loaded = new WinTrust;
  return *loaded;
}

// The file opened for reading on the native side of 64-bit Windows; the
// checks read it through this handle, so no later path lookup is redirected.
class ReadHandle {
 public:
  explicit ReadHandle(const std::string& path) {
    NativeFileSystemScope native;
    handle_ = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~ReadHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;
  bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

std::int32_t LastErrorStatus() { return static_cast<std::int32_t>(HRESULT_FROM_WIN32(GetLastError())); }

std::string HexText(const BYTE* bytes, DWORD size) {
  return BinToHexText(std::string(reinterpret_cast<const char*>(bytes), size));
}

std::string CertificateName(PCCERT_CONTEXT certificate) {
  static const auto getName =
      SystemFunction<decltype(&CertGetNameStringW)>("crypt32.dll", "CertGetNameStringW");
  wchar_t name[512] = {};
  if (getName != nullptr)
    getName(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, 512);
  return Narrow(name);
}

std::string Thumbprint(PCCERT_CONTEXT certificate) {
  static const auto getProperty = SystemFunction<decltype(&CertGetCertificateContextProperty)>(
      "crypt32.dll", "CertGetCertificateContextProperty");
  BYTE hash[20] = {};
  DWORD size = sizeof hash;
  if (getProperty == nullptr ||
      !getProperty(certificate, CERT_SHA1_HASH_PROP_ID, hash, &size))
    return std::string();
  return HexText(hash, size);
}

// Runs WinVerifyTrust over data (offline, no user interface) and, when it
// verifies, reads the signer and its chain's root before letting go.
TrustAnswer Verify(const WinTrust& wt, WINTRUST_DATA& data) {
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  data.dwProvFlags = WTD_REVOCATION_CHECK_NONE | WTD_CACHE_ONLY_URL_RETRIEVAL;
  HWND noUser = static_cast<HWND>(INVALID_HANDLE_VALUE);
  TrustAnswer answer;
  answer.status = wt.verify(noUser, &action, &data);
  if (answer.status == 0) {
    CRYPT_PROVIDER_DATA* provider = wt.provData(data.hWVTStateData);
    CRYPT_PROVIDER_SGNR* signer = provider ? wt.signer(provider, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT* leaf = signer ? wt.cert(signer, 0) : nullptr;
    CRYPT_PROVIDER_CERT* root =
        signer && signer->csCertChain > 0 ? wt.cert(signer, signer->csCertChain - 1) : nullptr;
    if (leaf && leaf->pCert && root && root->pCert) {
      answer.signer = CertificateName(leaf->pCert);
      answer.rootThumbprint = Thumbprint(root->pCert);
    } else {
      answer.status = static_cast<std::int32_t>(TRUST_E_NO_SIGNER_CERT);
    }
  }
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  wt.verify(noUser, &action, &data);
  return answer;
}

// WINTRUST_CATALOG_INFO as Windows 8 reads it: the catalogue administrator
// tells which hash the member tag is.
struct CatalogInfoWithAdmin {
  WINTRUST_CATALOG_INFO info;
  HCATADMIN admin;
};

class SystemTrustCalls : public TrustSystem {
 public:
  TrustAnswer Embedded(const std::string& path) override {
    const WinTrust& wt = LoadedWinTrust();
    ReadHandle file(path);
    if (!wt.CanVerify()) return Unavailable();
    if (!file.Open()) return TrustAnswer{LastErrorStatus(), "", ""};
    const std::wstring widePath = Wide(path);
    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof fileInfo;
    fileInfo.pcwszFilePath = widePath.c_str();
    fileInfo.hFile = file.Get();
    WINTRUST_DATA data = {};
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    return Verify(wt, data);
  }

  TrustAnswer Catalogued(const std::string& path) override {
    const WinTrust& wt = LoadedWinTrust();
    ReadHandle file(path);
    if (!wt.CanUseCatalogues()) return Unavailable();
    if (!file.Open()) return TrustAnswer{LastErrorStatus(), "", ""};
    // Windows 8 and later list files by SHA-256 as well; older systems by SHA-1 only.
    if (wt.acquire2 && wt.hash2) {
      const TrustAnswer strong = ByHash(wt, file, path, true);
      if (strong.status != kTrustNoSignature) return strong;
    }
    return ByHash(wt, file, path, false);
  }

 private:
  static TrustAnswer Unavailable() {
    return TrustAnswer{static_cast<std::int32_t>(HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)), "", ""};
  }

  static TrustAnswer ByHash(const WinTrust& wt, const ReadHandle& file, const std::string& path,
                            bool sha256) {
    GUID driverAction = DRIVER_ACTION_VERIFY;
    HCATADMIN admin = nullptr;
    const BOOL acquired = sha256 ? wt.acquire2(&admin, &driverAction, L"SHA256", nullptr, 0)
                                 : wt.acquire(&admin, &driverAction, 0);
    if (!acquired) return TrustAnswer{LastErrorStatus(), "", ""};
    TrustAnswer answer{kTrustNoSignature, "", ""};
    BYTE hash[64] = {};
    DWORD size = sizeof hash;
    SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN);
    const BOOL hashed = sha256 ? wt.hash2(admin, file.Get(), &size, hash, 0)
                               : wt.hash(file.Get(), &size, hash, 0);
    HCATINFO catalogue = hashed ? wt.enumCatalog(admin, hash, size, 0, nullptr) : nullptr;
    CATALOG_INFO where = {};
    where.cbStruct = sizeof where;
    if (catalogue != nullptr && wt.catalogInfo(catalogue, &where, 0)) {
      const std::wstring tag = Wide(HexText(hash, size));
      const std::wstring widePath = Wide(path);
      CatalogInfoWithAdmin member = {};
      member.info.cbStruct = sha256 ? sizeof member : sizeof member.info;
      member.info.pcwszCatalogFilePath = where.wszCatalogFile;
      member.info.pcwszMemberTag = tag.c_str();
      member.info.pcwszMemberFilePath = widePath.c_str();
      member.info.hMemberFile = file.Get();
      member.info.pbCalculatedFileHash = hash;
      member.info.cbCalculatedFileHash = size;
      member.admin = admin;
      WINTRUST_DATA data = {};
      data.dwUnionChoice = WTD_CHOICE_CATALOG;
      data.pCatalog = &member.info;
      answer = Verify(wt, data);
    }
    if (catalogue != nullptr) wt.releaseCatalog(admin, catalogue, 0);
    wt.releaseAdmin(admin, 0);
    return answer;
  }
};

bool SaysNoSignature(std::int32_t status) {
  return status == kTrustNoSignature || status == kTrustUnknownForm || status == kTrustNoProvider;
}

FileSignature FromAnswer(const TrustAnswer& answer, bool viaCatalogue) {
  FileSignature signature;
  signature.outcome = FileSignature::Outcome::Verified;
  signature.viaCatalogue = viaCatalogue;
  signature.signer = answer.signer;
  signature.rootThumbprint = answer.rootThumbprint;
  return signature;
}

}  // namespace

std::shared_ptr<TrustSystem> SystemTrust() { return std::make_shared<SystemTrustCalls>(); }

FileSignature CheckFileSignature(const std::string& path, TrustSystem& trust) {
  const TrustAnswer embedded = trust.Embedded(path);
  if (embedded.status == 0) return FromAnswer(embedded, false);
  // A file without a valid embedded signature may still be listed in a
  // catalogue: the catalogue's hash leaves any embedded signature out.
  const TrustAnswer catalogued = trust.Catalogued(path);
  if (catalogued.status == 0) return FromAnswer(catalogued, true);
  FileSignature signature;
  if (SaysNoSignature(embedded.status) && catalogued.status == kTrustNoSignature) {
    signature.outcome = FileSignature::Outcome::NotSigned;
    signature.status = embedded.status;
  } else if (!SaysNoSignature(embedded.status)) {
    signature.outcome = FileSignature::Outcome::NotTrusted;
    signature.status = embedded.status;
  } else {
    // Not signed in itself, and the catalogues could not say: a catalogue
    // signature that failed, or no way to look.
    signature.outcome = FileSignature::Outcome::NotTrusted;
    signature.status = catalogued.status;
  }
  return signature;
}

FileSignature VerifyFileSignature(const std::string& path, const std::shared_ptr<TrustSystem>& trust,
                                  int waitMs) {
  FileSignature unavailable;
  if (trust == nullptr) return unavailable;
  auto result = std::make_shared<FileSignature>();
  std::shared_ptr<TrustSystem> system = trust;
  const BoundedOutcome outcome =
      RunWithin([result, system, path] { *result = CheckFileSignature(path, *system); }, nullptr,
                waitMs, nullptr);
  return outcome == BoundedOutcome::Finished ? *result : unavailable;
}

bool SignedByMicrosoft(const FileSignature& signature) {
  return signature.outcome == FileSignature::Outcome::Verified &&
         IsMicrosoftSigner(signature.signer, signature.rootThumbprint);
}
