#pragma once
// Whether the work in hand is to stop waiting. Its owner (the window, once
// the user closes it) requests it; the waits it is handed to end early.
class Cancellation {
 public:
  void Request() { requested_ = true; }
  bool Requested() const { return requested_; }

 private:
  bool requested_ = false;
};

// For work nobody cancels: the console's commands, and tests of the engines.
inline const Cancellation& NeverCancelled() {
  static const Cancellation never;
  return never;
}
