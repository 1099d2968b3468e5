#include "hashtab/hash_engine.h"

#include <gtest/gtest.h>

#include "digest_vectors.h"
#include "page_driver.h"
#include "payload_files.h"

namespace {

const std::vector<HashAlgorithm> kAll = {HashAlgorithm::Md5, HashAlgorithm::Sha1, HashAlgorithm::Sha256};

}  // namespace

TEST(HashEngine, AlgorithmNamesAreTheSettingsKeys) {
  EXPECT_STREQ("MD5", HashAlgorithmName(HashAlgorithm::Md5));
  EXPECT_STREQ("SHA-1", HashAlgorithmName(HashAlgorithm::Sha1));
  EXPECT_STREQ("SHA-256", HashAlgorithmName(HashAlgorithm::Sha256));
  EXPECT_EQ(kAll, AllHashAlgorithms());
}

TEST(HashEngine, BuffersGiveThePublishedDigests) {
  for (const DigestVector& vector : PublishedDigestVectors()) {
    MultiHasher hasher(kAll);
    ASSERT_TRUE(hasher.Update(vector.message.data(), vector.message.size())) << vector.label;
    std::vector<HashResult> results = hasher.Finish();
    ASSERT_EQ(3u, results.size());
    const char* expected[] = {vector.md5, vector.sha1, vector.sha256};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(kAll[i], results[i].algorithm);
      ASSERT_TRUE(results[i].available) << vector.label << " " << HashAlgorithmName(kAll[i]);
      EXPECT_EQ(expected[i], results[i].hex) << vector.label << " " << HashAlgorithmName(kAll[i]);
    }
  }
}

TEST(HashEngine, PiecewiseUpdatesEqualOneUpdate) {
  const std::string& million = PublishedDigestVectors()[2].message;
  MultiHasher hasher({HashAlgorithm::Sha256, HashAlgorithm::Md5});
  for (size_t offset = 0; offset < million.size(); offset += 4093)
    ASSERT_TRUE(hasher.Update(million.data() + offset, std::min<size_t>(4093, million.size() - offset)));
  std::vector<HashResult> results = hasher.Finish();
  ASSERT_EQ(2u, results.size());
  EXPECT_EQ(PublishedDigestVectors()[2].sha256, results[0].hex);
  EXPECT_EQ(PublishedDigestVectors()[2].md5, results[1].hex);
}

TEST(HashEngine, FilesGiveThePublishedDigests) {
  ScratchFolder folder("digests");
  for (const DigestVector& vector : PublishedDigestVectors()) {
    std::string path = folder.File("vector.bin");
    ASSERT_TRUE(WriteFileBytes(path, vector.message));
    std::vector<HashResult> results;
    ASSERT_EQ(HashFileOutcome::Done, HashFile(Utf16(path), kAll, nullptr, nullptr, results)) << vector.label;
    ASSERT_EQ(3u, results.size());
    EXPECT_EQ(vector.md5, results[0].hex) << vector.label;
    EXPECT_EQ(vector.sha1, results[1].hex) << vector.label;
    EXPECT_EQ(vector.sha256, results[2].hex) << vector.label;
  }
}

TEST(HashEngine, LargeFileDigestsAndProgress) {
  ScratchFolder folder("large");
  std::string path = folder.File("large.bin");
  ASSERT_TRUE(WriteLargeKnownFile(path));
  std::vector<unsigned long long> reports;
  unsigned long long reportedTotal = 0;
  std::vector<HashResult> results;
  HashFileOutcome outcome = HashFile(Utf16(path), kAll, nullptr,
                                     [&](unsigned long long done, unsigned long long total) {
                                       reports.push_back(done);
                                       reportedTotal = total;
                                     },
                                     results);
  ASSERT_EQ(HashFileOutcome::Done, outcome);
  ASSERT_EQ(3u, results.size());
  EXPECT_EQ(kLargeFileMd5, results[0].hex);
  EXPECT_EQ(kLargeFileSha1, results[1].hex);
  EXPECT_EQ(kLargeFileSha256, results[2].hex);
  // Progress rises block by block up to the whole size.
  EXPECT_EQ(kLargeFileSize, reportedTotal);
  ASSERT_GT(reports.size(), 10u);
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);
  EXPECT_EQ(kLargeFileSize, reports.back());
}

TEST(HashEngine, CancelStopsBeforeTheEnd) {
  ScratchFolder folder("cancel");
  std::string path = folder.File("large.bin");
  ASSERT_TRUE(WriteLargeKnownFile(path));
  volatile LONG cancel = 0;
  unsigned long long lastDone = 0;
  std::vector<HashResult> results;
  HashFileOutcome outcome = HashFile(Utf16(path), kAll, &cancel,
                                     [&](unsigned long long done, unsigned long long) {
                                       lastDone = done;
                                       if (done >= 3u << 20) cancel = 1;
                                     },
                                     results);
  EXPECT_EQ(HashFileOutcome::Cancelled, outcome);
  EXPECT_LT(lastDone, kLargeFileSize);
  EXPECT_TRUE(results.empty());
}

TEST(HashEngine, MissingFileFails) {
  ScratchFolder folder("missing");
  std::vector<HashResult> results;
  EXPECT_EQ(HashFileOutcome::Failed, HashFile(Utf16(folder.File("absent.bin")), kAll, nullptr, nullptr, results));
  EXPECT_TRUE(results.empty());
}
