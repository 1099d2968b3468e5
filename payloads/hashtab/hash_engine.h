#pragma once
// Digests of files and buffers through the CryptoAPI provider (advapi32),
// present from Windows XP on. SHA-256 needs the AES provider (XP SP3 and
// later); where the provider lacks an algorithm its result says so.
#include <windows.h>
#include <wincrypt.h>

#include <functional>
#include <string>
#include <vector>

enum class HashAlgorithm { Md5, Sha1, Sha256 };

// The names used on the page and as settings keys: "MD5", "SHA-1", "SHA-256".
const char* HashAlgorithmName(HashAlgorithm algorithm);
const std::vector<HashAlgorithm>& AllHashAlgorithms();

struct HashResult {
  HashAlgorithm algorithm;
  bool available;   // false: the provider cannot compute this algorithm
  std::string hex;  // lower-case digest, empty when unavailable
};

// Computes several digests in one pass over the data.
class MultiHasher {
 public:
  explicit MultiHasher(const std::vector<HashAlgorithm>& algorithms);
  ~MultiHasher();
  MultiHasher(const MultiHasher&) = delete;
  MultiHasher& operator=(const MultiHasher&) = delete;

  // False when a digest could not take the data (the results are then unusable).
  bool Update(const void* data, size_t size);
  // One result per requested algorithm, in the requested order.
  std::vector<HashResult> Finish();

 private:
  struct Slot {
    HashAlgorithm algorithm;
    HCRYPTHASH hash;
  };
  HCRYPTPROV provider_ = 0;
  std::vector<Slot> slots_;
};

enum class HashFileOutcome { Done, Cancelled, Failed };

// Called after every block: bytes done so far and the file's size.
using HashProgress = std::function<void(unsigned long long done, unsigned long long total)>;

// Reads the file once and fills results. cancel is polled between blocks.
HashFileOutcome HashFile(const std::wstring& path, const std::vector<HashAlgorithm>& algorithms,
                         const volatile LONG* cancel, const HashProgress& progress,
                         std::vector<HashResult>& results);
