#pragma once
// The interpreter of the action lists: one action at a time, each checked for
// its end state, so that a refused write or a key that survives its removal is
// reported, with its cause, instead of being shown as success.
#include <cstdint>
#include <string>

#include "catalogue/action_vocabulary.h"
#include "core/cancellation.h"
#include "core/edition_classify.h"
#include "sysaccess/call_result.h"

// Why an action did not reach its end state.
struct ActionError {
  enum class Cause {
    None,
    WindowsError,  // the system refused; code holds the Windows error code
    NotRecorded,   // the journal could not record the change first, so it was not made
    StillPresent,  // a removal reported no error, yet what it removes is there
    ExitCode,      // a tool ended with a non-zero exit code (code)
    CouldNotStart, // a tool could not be started
    DidNotEnd,     // a tool did not end (in time, or before the window closed)
    Failed,        // it failed without a Windows error code
    LeftToUser,    // a program for the desktop's user was not started with this
                   // program's rights; it comes back when the user logs on again
  };
  Cause cause = Cause::None;
  std::uint32_t code = 0;
};

// The error of a call's outcome, taken at the call: None when done, the
// Windows error code where the system gave one, otherwise Failed.
ActionError ActionErrorOf(const CallResult& call);

// "Windows error 5", "not recorded in the journal, so not made", "still
// present", "exit code 3", "could not start", "did not end", "failed", the
// log-on advice for LeftToUser; "" for None.
std::string DescribeActionError(const ActionError& error);

// How a list ran, and the first action that did not reach its end state.
struct ListResult {
  enum Status {
    Completed,             // every action reached its end state
    CompletedWithFailure,  // some action did not; the rest still ran
    Stopped,               // an action that must succeed failed; the rest was skipped
  };
  Status status = Completed;
  int failedAction = -1;  // index in the list, -1 when none failed
  ActionError cause;

  bool operator==(Status s) const { return status == s; }
  bool operator!=(Status s) const { return status != s; }
};

// Runs the actions whose condition holds, in order. Never throws. A tool's
// wait ends early once cancel is requested (the window has closed).
ListResult RunActionList(const ActionList& actions, const SystemFacts& facts,
                         const Cancellation& cancel);

// One action, whatever its condition. Cause None when it reached its end state.
ActionError RunAction(const Action& action, const SystemFacts& facts, const Cancellation& cancel);
