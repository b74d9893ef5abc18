// A 32-bit word of a shared record that other threads read without a lock
// (walks of a list whose changes are made under a lock): loads and stores are
// relaxed atomics, so a reader sees a value the word had, never a torn one,
// and the word still reads and writes like an int.
#pragma once

#include <atomic>
#include <cstdint>

namespace mox {

class RelaxedWord {
 public:
  constexpr explicit RelaxedWord(int32_t v = 0) : v_(v) {}
  RelaxedWord(const RelaxedWord&) = delete;
  RelaxedWord& operator=(const RelaxedWord&) = delete;

  operator int32_t() const { return v_.load(std::memory_order_relaxed); }  // NOLINT
  RelaxedWord& operator=(int32_t v) {
    v_.store(v, std::memory_order_relaxed);
    return *this;
  }
  RelaxedWord& operator|=(int32_t bits) {
    v_.fetch_or(bits, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<int32_t> v_;
};

}  // namespace mox
