#pragma once
// How a failed expectation shows a CallResult: "done", "failed, Windows
// error 5", "not recorded".
#include <ostream>

#include "sysaccess/call_result.h"

inline void PrintTo(const CallResult& result, std::ostream* out) {
  switch (result.kind()) {
    case CallResult::Kind::Done:
      *out << "done";
      return;
    case CallResult::Kind::NotRecorded:
      *out << "not recorded";
      return;
    case CallResult::Kind::Failed:
      *out << "failed, Windows error " << result.code();
      return;
  }
}
