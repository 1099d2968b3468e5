#pragma once
// The named privileges, enabled for this thread alone while it lives: the
// thread works under its own copy of the process's token, so no other
// thread's opens gain them. A privilege the account does not hold stays off.
#include <initializer_list>

class ThreadPrivileges {
 public:
  explicit ThreadPrivileges(std::initializer_list<const wchar_t*> names);
  ~ThreadPrivileges();
  ThreadPrivileges(const ThreadPrivileges&) = delete;
  ThreadPrivileges& operator=(const ThreadPrivileges&) = delete;

 private:
  bool impersonating_ = false;
};
