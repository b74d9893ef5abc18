/*
 * Compares the host's count of exceptions in flight with the standard one, by recording both from
 * destructors that run normally, during unwinding, in nested unwinding and inside a handler. The
 * probes append to shared vectors, so the order of the entries is the order of destruction.
 */
#include "host/system/uncaught.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Records both counts wherever it is destroyed.
struct Probe {
  std::vector<int>* fast;
  std::vector<int>* standard;
  ~Probe() {
    fast->push_back(host::UncaughtExceptions());
    standard->push_back(std::uncaught_exceptions());
  }
};

// A destructor that throws and catches while an outer exception unwinds: two
// in flight at the inner probe.
struct Nested {
  std::vector<int>* fast;
  std::vector<int>* standard;
  ~Nested() {
    try {
      // Declared inside the try, so it is destroyed while the inner exception unwinds and before
      // the handler runs.
      Probe inner{fast, standard};
      throw std::runtime_error("inner");
    } catch (const std::runtime_error&) {
    }
  }
};

TEST(Uncaught, AgreesWithTheStandardCount) {
  std::vector<int> fast;
  std::vector<int> standard;
  { Probe quiet{&fast, &standard}; }
  try {
    Probe unwinding{&fast, &standard};
    Nested nested{&fast, &standard};
    throw std::runtime_error("outer");
  } catch (const std::runtime_error&) {
    Probe in_handler{&fast, &standard};
  }
  EXPECT_EQ(fast, standard);
  // quiet records 0. The outer throw destroys nested first, whose inner probe records 2, then
  // unwinding records 1. In the handler the exception counts as caught, so the last entry is 0.
  EXPECT_EQ(fast, (std::vector<int>{0, 2, 1, 0}));
}

TEST(Uncaught, EachThreadCountsItsOwn) {
  int seen = -1;
  try {
    struct OnUnwind {
      int* seen;
      ~OnUnwind() {
        // This destructor runs while "x" unwinds, so its own thread counts one; the new thread
        // must still count 0.
        std::thread other([this] { *seen = host::UncaughtExceptions(); });
        other.join();
      }
    } probe{&seen};
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(seen, 0);
}

}  // namespace
