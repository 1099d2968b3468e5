/*
 * Runs work on a thread of its own, either with a bounded wait (RunWithin) or alongside the caller
 * (WorkAlongside). RunWithin and its worker share one heap BoundedWork holding a reference count
 * of two and a state word. Both sides try to move that state from running with an interlocked
 * compare-exchange: the first to succeed decides whether the work finished in time or was
 * abandoned, and the last to release frees the structure. WorkAlongside passes the address of its
 * own std::function to the thread, so Wait and the destructor keep the object alive until the
 * thread ends.
 */
#include "sysaccess/bounded_call.h"

#include <windows.h>

#include <utility>

#include "sysaccess/registry.h"

namespace {

enum : LONG { kRunning = 0, kDone = 1, kAbandoned = 2 };

// Shared by the waiting thread and the worker; the last one out frees it.
struct BoundedWork {
  std::function<void()> work, lateEnd;
  // Only one compare-exchange from kRunning can succeed: the worker's (kDone) or the waiter's
  // (kAbandoned).
  volatile LONG state = kRunning;
  // The waiter and the worker each release once.
  volatile LONG owners = 2;
};

void Release(BoundedWork* shared) {
  if (InterlockedDecrement(&shared->owners) == 0) delete shared;
}

DWORD WINAPI RunBoundedWork(void* parameter) {
  auto* shared = static_cast<BoundedWork*>(parameter);
  shared->work();
  ReleaseThreadReadKey();
  // When the waiter already abandoned the work, lateEnd runs here on the worker thread; otherwise
  // kDone makes the waiter's later exchange fail and report Finished.
  if (InterlockedCompareExchange(&shared->state, kDone, kRunning) == kAbandoned && shared->lateEnd)
    shared->lateEnd();
  Release(shared);
  return 0;
}

// Waits for the thread until the deadline; true when it ended.
bool WaitForThread(HANDLE thread, int waitMs, const std::function<void()>& whileWaiting) {
  // Without whileWaiting the wait pumps no messages.
  if (!whileWaiting) return WaitForSingleObject(thread, static_cast<DWORD>(waitMs)) == WAIT_OBJECT_0;
  const DWORD start = GetTickCount();
  for (;;) {
    // Unsigned subtraction stays right across a tick-count wrap: a start of 0xFFFFFF00 and a now
    // of 0x100 give a spent time of 0x200.
    const DWORD spent = GetTickCount() - start;
    if (spent >= static_cast<DWORD>(waitMs)) return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    const DWORD answer =
        MsgWaitForMultipleObjects(1, &thread, FALSE, static_cast<DWORD>(waitMs) - spent, QS_ALLINPUT);
    if (answer == WAIT_OBJECT_0) return true;
    // Input for this thread is queued; after whileWaiting the loop recomputes the time left.
    if (answer == WAIT_OBJECT_0 + 1) {
      whileWaiting();
    } else if (answer != WAIT_TIMEOUT) {
      // Any other answer falls back to a plain wait for the time left.
      return WaitForSingleObject(thread, static_cast<DWORD>(waitMs) - spent) == WAIT_OBJECT_0;
    }
  }
}

}  // namespace

BoundedOutcome RunWithin(std::function<void()> work, std::function<void()> lateEnd, int waitMs,
                         const std::function<void()>& whileWaiting) {
  if (!work) return BoundedOutcome::Finished;
  auto* shared = new BoundedWork;
  shared->work = std::move(work);
  shared->lateEnd = std::move(lateEnd);
  HANDLE thread = CreateThread(nullptr, 0, RunBoundedWork, shared, 0, nullptr);
  if (thread == nullptr) {
    // The thread never started, so this side is the only owner and deletes directly.
    delete shared;
    return BoundedOutcome::NotStarted;
  }
  // A negative wait becomes 0, which only checks whether the thread has already ended.
  const bool ended = WaitForThread(thread, waitMs < 0 ? 0 : waitMs, whileWaiting);
  // Closing the handle does not stop the thread; the worker goes on with shared.
  CloseHandle(thread);
  BoundedOutcome outcome = BoundedOutcome::Finished;
  // The work may end between the wait and this line: then it counts as in time.
  if (!ended && InterlockedCompareExchange(&shared->state, kAbandoned, kRunning) == kRunning)
    outcome = BoundedOutcome::TimedOut;
  Release(shared);
  return outcome;
}

namespace {

DWORD WINAPI RunAlongside(void* parameter) {
  (*static_cast<std::function<void()>*>(parameter))();
  ReleaseThreadReadKey();
  return 0;
}

}  // namespace

WorkAlongside::WorkAlongside(std::function<void()> work) : work_(std::move(work)) {
  if (!work_) return;
  thread_ = CreateThread(nullptr, 0, RunAlongside, &work_, 0, nullptr);
  // The work runs here synchronously and thread_ stays null, so Wait returns at once.
  if (thread_ == nullptr) work_();
}

WorkAlongside::~WorkAlongside() { Wait(); }

void WorkAlongside::Wait() {
  if (thread_ == nullptr) return;
  // No time bound: Wait blocks until the work returns.
  WaitForSingleObject(static_cast<HANDLE>(thread_), INFINITE);
  CloseHandle(static_cast<HANDLE>(thread_));
  thread_ = nullptr;
}
