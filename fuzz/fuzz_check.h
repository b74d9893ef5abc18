// A property a fuzz target checks: when it does not hold, the input is a
// finding (libFuzzer keeps it as a crash). FuzzLeakCheck runs the leak
// checker after an input, since libFuzzer stops its own check for good once
// an input keeps memory in global state.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define MOXC_FUZZ_LEAK_CHECK 1
#endif
#endif

#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition,       \
                   __FILE__, __LINE__);                                         \
      std::abort();                                                             \
    }                                                                           \
  } while (0)

// Memory no longer reachable after the input is a finding.
inline void FuzzLeakCheck() {
#ifdef MOXC_FUZZ_LEAK_CHECK
  if (__lsan_do_recoverable_leak_check() != 0) {
    std::fprintf(stderr, "fuzz check failed: memory leaked by the input\n");
    std::abort();
  }
#endif
}
