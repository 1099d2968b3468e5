// Signature verification: the decision over the system's answers (embedded
// signature first, then the catalogues) through a seam, its time bound, and
// the system's own answer for an unsigned file.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "sysaccess/file_signature.h"
#include "sysaccess/system.h"

namespace {

constexpr char kMicrosoftRoot2010[] = "3B1EFD3A66EA28B16697394703A72CA340A05BD5";
constexpr char kOtherRoot[] = "DF3C24F9BFD666761B268073FE06D1CC8D4F82A4";
constexpr std::int32_t kBadDigest = static_cast<std::int32_t>(0x80096010);      // TRUST_E_BAD_DIGEST
constexpr std::int32_t kUntrustedRoot = static_cast<std::int32_t>(0x800B0109);  // CERT_E_UNTRUSTEDROOT

const TrustAnswer kNone{kTrustNoSignature, "", ""};

// Answers per file, as the system would; counts what it was asked.
class FakeTrust : public TrustSystem {
 public:
  struct Answers {
    TrustAnswer embedded, catalogued;
  };
  std::map<std::string, Answers> files;
  std::atomic<int> catalogueLookups{0};
  int sleepMs = 0;

  TrustAnswer Embedded(const std::string& path) override {
    if (sleepMs > 0) Sleep(sleepMs);
    return files.at(path).embedded;
  }
  TrustAnswer Catalogued(const std::string& path) override {
    ++catalogueLookups;
    return files.at(path).catalogued;
  }
};

}  // namespace

TEST(FileSignature, TheSystemsAnswersDecideSignerAndMicrosoft) {
  using O = FileSignature::Outcome;
  struct Case {
    const char* what;
    FakeTrust::Answers answers;
    O outcome;
    bool viaCatalogue;
    const char* signer;
    bool microsoft;
    bool cataloguesAsked;
  };
  const Case cases[] = {
      {"signed by Microsoft", {{0, "Microsoft Corporation", kMicrosoftRoot2010}, kNone},
       O::Verified, false, "Microsoft Corporation", true, false},
      {"signed by another", {{0, "Contoso Ltd", kOtherRoot}, kNone},
       O::Verified, false, "Contoso Ltd", false, false},
      {"not signed", {kNone, kNone}, O::NotSigned, false, "", false, true},
      {"catalogue-signed", {kNone, {0, "Microsoft Windows", kMicrosoftRoot2010}},
       O::Verified, true, "Microsoft Windows", true, true},
      {"Microsoft's name from another root", {{0, "Microsoft Corporation", kOtherRoot}, kNone},
       O::Verified, false, "Microsoft Corporation", false, false},
      {"a broken embedded signature", {{kBadDigest, "", ""}, kNone},
       O::NotTrusted, false, "", false, true},
      {"an untrusted embedded one, but in a catalogue",
       {{kUntrustedRoot, "", ""}, {0, "Microsoft Windows Publisher", kMicrosoftRoot2010}},
       O::Verified, true, "Microsoft Windows Publisher", true, true},
      {"a catalogue entry that fails", {kNone, {kBadDigest, "", ""}},
       O::NotTrusted, false, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTrust trust;
    trust.files["C:\\m.dll"] = c.answers;
    const FileSignature signature = CheckFileSignature("C:\\m.dll", trust);
    EXPECT_EQ(signature.outcome, c.outcome);
    EXPECT_EQ(signature.viaCatalogue, c.viaCatalogue);
    EXPECT_EQ(signature.signer, c.signer);  // a signer is named only when verified
    EXPECT_EQ(SignedByMicrosoft(signature), c.microsoft);
    EXPECT_EQ(trust.catalogueLookups > 0, c.cataloguesAsked);
  }
}

TEST(FileSignature, ACheckThatTakesTooLongCountsAsUnavailable) {
  auto trust = std::make_shared<FakeTrust>();
  trust->files["C:\\slow.dll"] = {{0, "Microsoft Corporation", kMicrosoftRoot2010}, kNone};
  trust->sleepMs = 3000;
  const DWORD start = GetTickCount();
  const FileSignature signature = VerifyFileSignature("C:\\slow.dll", trust, 200);
  EXPECT_LT(GetTickCount() - start, 2000u);
  EXPECT_EQ(signature.outcome, FileSignature::Outcome::Unavailable);
  EXPECT_FALSE(SignedByMicrosoft(signature));
  // In time, the same answer counts.
  trust->sleepMs = 0;
  EXPECT_TRUE(SignedByMicrosoft(VerifyFileSignature("C:\\slow.dll", trust, 5000)));
}

TEST(FileSignature, TheSystemFindsNoSignatureInAnUnsignedProgram) {
  // This test program is built here and signed by nobody.
  const std::string self = ModuleFilePath(nullptr);
  ASSERT_FALSE(self.empty());
  const FileSignature signature = VerifyFileSignature(self, SystemTrust());
  EXPECT_EQ(signature.outcome, FileSignature::Outcome::NotSigned) << std::hex << signature.status;
  EXPECT_EQ(signature.signer, "");
  EXPECT_FALSE(SignedByMicrosoft(signature));
  const FileSignature missing = VerifyFileSignature("C:\\tavik_no_such_file.dll", SystemTrust());
  EXPECT_NE(missing.outcome, FileSignature::Outcome::Verified);
}
