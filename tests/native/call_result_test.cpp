// The outcome a changing call hands back, and the cancel signal the waits are given.
#include <gtest/gtest.h>

#include "core/cancellation.h"
#include "sysaccess/call_result.h"

namespace {

TEST(CallResult, EachOutcomeKeepsItsKindAndCode) {
  const struct {
    const char* what;
    CallResult result;
    bool done;
    CallResult::Kind kind;
    std::uint32_t code;
    bool notFound;
  } cases[] = {
      {"done", CallResult::Done(), true, CallResult::Kind::Done, 0, false},
      {"access denied", CallResult::Failed(5), false, CallResult::Kind::Failed, 5, false},
      {"file not found", CallResult::Failed(2), false, CallResult::Kind::Failed, 2, true},
      {"path not found", CallResult::Failed(3), false, CallResult::Kind::Failed, 3, true},
      {"no code given", CallResult::Failed(0), false, CallResult::Kind::Failed, 0, false},
      {"not recorded", CallResult::NotRecorded(), false, CallResult::Kind::NotRecorded, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(static_cast<bool>(c.result), c.done);
    EXPECT_EQ(c.result.kind(), c.kind);
    EXPECT_EQ(c.result.code(), c.code);
    EXPECT_EQ(c.result.NotFound(), c.notFound);
  }
}

TEST(CallResult, NotRecordedIsNoWindowsError) {
  // The journal's refusal is its own outcome, never a code a write could also give.
  for (std::uint32_t code : {0u, 29u, 5u}) {
    EXPECT_NE(CallResult::NotRecorded(), CallResult::Failed(code)) << code;
  }
  EXPECT_NE(CallResult::Failed(5), CallResult::Failed(6));
}

TEST(Cancellation, OnlyItsOwnerRequestsIt) {
  Cancellation closing;
  EXPECT_FALSE(closing.Requested());
  closing.Request();
  EXPECT_TRUE(closing.Requested());
  EXPECT_FALSE(NeverCancelled().Requested());
}

}  // namespace
