// The number of exceptions in flight on the calling thread, as
// std::uncaught_exceptions() counts them, read cheaply: the checkpoint guards
// ask it twice around every function. The count is read through a per-thread
// pointer to the C++ run time's exception globals, whose first two members
// the Itanium C++ ABI fixes (the caught-exception stack, then the count).
#pragma once

namespace host {

namespace uncaught_detail {

struct ExceptionGlobals {
  void* caught_exceptions;
  unsigned int uncaught_exceptions;
};

extern constinit thread_local ExceptionGlobals* globals;

ExceptionGlobals* LoadGlobals();

}  // namespace uncaught_detail

inline int UncaughtExceptions() {
  uncaught_detail::ExceptionGlobals* g = uncaught_detail::globals;
  if (g == nullptr) g = uncaught_detail::LoadGlobals();
  return static_cast<int>(g->uncaught_exceptions);
}

}  // namespace host
