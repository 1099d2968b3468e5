#pragma once
// Published test vectors (RFC 1321 for MD5, FIPS 180 examples for SHA-1 and
// SHA-256) and a large file of known content whose digests were taken with
// an independent implementation (Python's hashlib).
#include <string>
#include <vector>

struct DigestVector {
  const char* label;
  std::string message;
  const char* md5;
  const char* sha1;
  const char* sha256;
};

inline const std::vector<DigestVector>& PublishedDigestVectors() {
  static const std::vector<DigestVector> vectors = {
      {"empty", "", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"million a", std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
       "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  return vectors;
}

// 40 MiB + 7 bytes: the byte values 0..255 repeated.
const unsigned long long kLargeFileSize = 40ull * 1024 * 1024 + 7;
const char kLargeFileMd5[] = "16f4f09a4a91e3902c1f1ae53615b61f";
const char kLargeFileSha1[] = "6bb110f7c3c3815524142c974fce135ab470bd3c";
const char kLargeFileSha256[] = "73e79b0d788698735eb873b91df24c859881f482dad9e47d3638f3015b1f80de";
