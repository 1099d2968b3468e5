#pragma once
// Authenticode signatures of files, verified the way Windows verifies them
// but without the network: revocation is not checked, only cached retrieval
// is allowed, and no window is ever shown. A file is signed either by a
// signature embedded in it or through the system's catalogue files, which
// list the hashes of files signed as a group (most of Windows' own files).
#include <cstdint>
#include <memory>
#include <string>

// One WinVerifyTrust answer.
struct TrustAnswer {
  std::int32_t status = 0;     // 0: verified; otherwise the HRESULT it gave
  std::string signer;          // verified only: the signing certificate's name
  std::string rootThumbprint;  // verified only: SHA-1 of its chain's root, hex
};

// WinVerifyTrust's answers that say "no signature of that kind here".
constexpr std::int32_t kTrustNoSignature = static_cast<std::int32_t>(0x800B0100);   // TRUST_E_NOSIGNATURE
constexpr std::int32_t kTrustUnknownForm = static_cast<std::int32_t>(0x800B0003);   // TRUST_E_SUBJECT_FORM_UNKNOWN
constexpr std::int32_t kTrustNoProvider = static_cast<std::int32_t>(0x800B0001);    // TRUST_E_PROVIDER_UNKNOWN

// The system calls a verification is made of; tests give their own answers.
// Called on threads of their own.
class TrustSystem {
 public:
  virtual ~TrustSystem() = default;
  // The signature embedded in the file.
  virtual TrustAnswer Embedded(const std::string& path) = 0;
  // The catalogue that lists the file's hash; status kTrustNoSignature when
  // no catalogue of the system does.
  virtual TrustAnswer Catalogued(const std::string& path) = 0;
};

// wintrust.dll from the system folder by full path; files are read on the
// native side of 64-bit Windows.
std::shared_ptr<TrustSystem> SystemTrust();

struct FileSignature {
  enum class Outcome {
    Verified,     // signer and root are known
    NotSigned,    // neither embedded nor in a catalogue
    NotTrusted,   // a signature that did not verify (status says why)
    Unavailable,  // the check could not be made or did not end in time
  };
  Outcome outcome = Outcome::Unavailable;
  bool viaCatalogue = false;
  std::string signer, rootThumbprint;
  std::int32_t status = 0;
};

// The embedded signature first; without a valid one, the catalogues.
FileSignature CheckFileSignature(const std::string& path, TrustSystem& trust);

// CheckFileSignature with a bounded time per file (the check runs on a thread
// of its own; one that takes longer counts as Unavailable).
constexpr int kSignatureWaitMs = 15000;
FileSignature VerifyFileSignature(const std::string& path,
                                  const std::shared_ptr<TrustSystem>& trust,
                                  int waitMs = kSignatureWaitMs);

// Verified, and signed by Microsoft (core/signer_rules.h).
bool SignedByMicrosoft(const FileSignature& signature);
