#pragma once
// System calls that may take long (a restore point, a signature check over
// the catalogue database) run on a thread of their own, so the caller can
// stop waiting after a fixed time and tell the user so.
#include <functional>

enum class BoundedOutcome {
  Finished,    // the work ended within the wait
  TimedOut,    // the wait ended first; the work goes on alone
  NotStarted,  // no thread could be started; the work never ran
};

// Runs work on a new thread and waits up to waitMs for it. While it waits,
// whileWaiting (when given) is called each time window messages arrive for
// the calling thread, so a window stays usable. The work must own what it
// uses (capture shared data by shared_ptr): a work still running when the
// wait ends finishes alone, and then runs lateEnd (when given) on its thread,
// so it can undo what it did too late to be of use.
BoundedOutcome RunWithin(std::function<void()> work, std::function<void()> lateEnd, int waitMs,
                         const std::function<void()>& whileWaiting);

// Work started on a thread of its own and waited for later: the caller goes
// on meanwhile. Wait (or the destructor) returns when the work has ended.
// When no thread can be started, the work runs in the constructor instead.
class WorkAlongside {
 public:
  explicit WorkAlongside(std::function<void()> work);
  ~WorkAlongside();
  WorkAlongside(const WorkAlongside&) = delete;
  WorkAlongside& operator=(const WorkAlongside&) = delete;
  void Wait();

 private:
  std::function<void()> work_;
  void* thread_ = nullptr;  // a thread handle while the work may run
};
