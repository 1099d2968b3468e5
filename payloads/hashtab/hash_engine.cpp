/*
 * Computes several digests of a file in one read through the CryptoAPI. HashFile opens the file,
 * reads it in 1 MiB blocks and feeds each block to a MultiHasher, which holds one provider context
 * and one hash object per requested algorithm. After end of file, Finish turns each hash object
 * into lower-case hex; an algorithm the provider cannot create gives an unavailable result instead
 * of failing the run. Cancellation and read or hash errors stop the loop and leave the results
 * empty.
 */
#include "hashtab/hash_engine.h"

namespace {

// Known to the AES provider of XP SP3 and later; the XP headers leave it out.
#ifndef CALG_SHA_256
#define CALG_SHA_256 (ALG_CLASS_HASH | ALG_TYPE_ANY | 12)
#endif

ALG_ID CryptoAlgorithm(HashAlgorithm algorithm) {
  switch (algorithm) {
    case HashAlgorithm::Md5: return CALG_MD5;
    case HashAlgorithm::Sha1: return CALG_SHA1;
    case HashAlgorithm::Sha256: return CALG_SHA_256;
  }
  // Reached only for values outside the enum.
  return CALG_MD5;
}

// The AES provider type knows SHA-256; before XP SP3 only the full RSA type exists.
HCRYPTPROV AcquireHashProvider() {
  HCRYPTPROV provider = 0;
  // CRYPT_VERIFYCONTEXT asks for no key container, which hashing alone does not need.
  if (CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
    return provider;
  if (CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
    return provider;
  // With no provider the constructor gives every slot a null hash, so every result comes back
  // unavailable.
  return 0;
}

std::string ToHex(const BYTE* bytes, DWORD size) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (DWORD i = 0; i < size; ++i) {
    // High nibble first: byte 0xA5 becomes "a5".
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 0x0F];
  }
  return hex;
}

// 1 MiB: both the read size in HashFile and the largest piece handed to CryptHashData at once.
const DWORD kBlockSize = 1 << 20;

}  // namespace

const char* HashAlgorithmName(HashAlgorithm algorithm) {
  switch (algorithm) {
    case HashAlgorithm::Md5: return "MD5";
    case HashAlgorithm::Sha1: return "SHA-1";
    case HashAlgorithm::Sha256: return "SHA-256";
  }
  return "";
}

const std::vector<HashAlgorithm>& AllHashAlgorithms() {
  static const std::vector<HashAlgorithm> all = {HashAlgorithm::Md5, HashAlgorithm::Sha1,
                                                 HashAlgorithm::Sha256};
  return all;
}

MultiHasher::MultiHasher(const std::vector<HashAlgorithm>& algorithms)
    : provider_(AcquireHashProvider()) {
  for (HashAlgorithm algorithm : algorithms) {
    HCRYPTHASH hash = 0;
    if (provider_ == 0 || !CryptCreateHash(provider_, CryptoAlgorithm(algorithm), 0, 0, &hash))
      hash = 0;
    slots_.push_back({algorithm, hash});
  }
}

MultiHasher::~MultiHasher() {
  for (const Slot& slot : slots_)
    if (slot.hash) CryptDestroyHash(slot.hash);
  if (provider_) CryptReleaseContext(provider_, 0);
}

bool MultiHasher::Update(const void* data, size_t size) {
  const BYTE* bytes = static_cast<const BYTE*>(data);
  bool ok = true;
  for (const Slot& slot : slots_) {
    // A slot without a hash is skipped and does not make Update fail.
    if (!slot.hash) continue;
    size_t offset = 0;
    // CryptHashData takes a DWORD length.
    while (offset < size) {
      // A buffer of 2 MiB plus 5 bytes goes in as two 1 MiB chunks and one of 5 bytes.
      DWORD chunk = static_cast<DWORD>(size - offset > kBlockSize ? kBlockSize : size - offset);
      if (!CryptHashData(slot.hash, bytes + offset, chunk, 0)) ok = false;
      offset += chunk;
    }
  }
  return ok;
}

std::vector<HashResult> MultiHasher::Finish() {
  std::vector<HashResult> results;
  for (const Slot& slot : slots_) {
    HashResult result{slot.algorithm, false, std::string()};
    // 64 bytes holds the largest digest here; SHA-256 needs 32.
    BYTE digest[64];
    DWORD size = sizeof digest;
    if (slot.hash && CryptGetHashParam(slot.hash, HP_HASHVAL, digest, &size, 0)) {
      result.available = true;
      result.hex = ToHex(digest, size);
    }
    results.push_back(result);
  }
  return results;
}

HashFileOutcome HashFile(const std::wstring& path, const std::vector<HashAlgorithm>& algorithms,
                         const volatile LONG* cancel, const HashProgress& progress,
                         std::vector<HashResult>& results) {
  results.clear();
  // Sharing write and delete lets the file be read while another program holds it open for those.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return HashFileOutcome::Failed;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return HashFileOutcome::Failed;
  }
  // The size only feeds progress; the loop reads to end of file, so a file that grows meanwhile is
  // hashed to its new end.
  const unsigned long long total = static_cast<unsigned long long>(size.QuadPart);
  std::vector<BYTE> buffer(kBlockSize);
  MultiHasher hasher(algorithms);
  unsigned long long done = 0;
  HashFileOutcome outcome = HashFileOutcome::Done;
  for (;;) {
    // Checked before each read, so a cancel takes effect within one block.
    if (cancel && *cancel) {
      outcome = HashFileOutcome::Cancelled;
      break;
    }
    DWORD read = 0;
    if (!ReadFile(file, buffer.data(), kBlockSize, &read, nullptr)) {
      outcome = HashFileOutcome::Failed;
      break;
    }
    // Zero bytes read is end of file; an empty file stops here at once and still ends Done with
    // the digests of no data.
    if (read == 0) break;
    if (!hasher.Update(buffer.data(), read)) {
      outcome = HashFileOutcome::Failed;
      break;
    }
    done += read;
    if (progress) progress(done, total);
  }
  CloseHandle(file);
  // Results are filled only on Done; Cancelled and Failed leave them as cleared at the start.
  if (outcome == HashFileOutcome::Done) results = hasher.Finish();
  return outcome;
}
