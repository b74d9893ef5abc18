// Start-up work done once.
#include "runtime/objects/once_init.h"

#include <atomic>
#include <mutex>

#include "runtime/objects/object_tracking.h"

namespace mox {
namespace {

std::atomic<uint32_t> start_up_word{0};

// Constant-initialised, so registrations made during static initialisation
// work in any order of the translation units.
constinit std::mutex once_mutex;
constinit OnceInitialiser* initialisers = nullptr;  // under once_mutex
constinit bool once_ran = false;                    // under once_mutex
constinit std::atomic<bool> once_done{false};

}  // namespace

void OnceInit() {
  if (once_done.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(once_mutex);
  if (once_ran) return;
  SetTrackingControlWord(-1);
  for (OnceInitialiser* i = initialisers; i != nullptr; i = i->next_) i->run_();
  once_ran = true;
  once_done.store(true, std::memory_order_release);
}

OnceInitialiser::OnceInitialiser(void (*run)()) : run_(run) {
  std::lock_guard<std::mutex> lock(once_mutex);
  next_ = initialisers;
  initialisers = this;
  if (once_ran) run_();
}

bool MarkOnceDone(int32_t bit) {
  uint32_t mask = 1u << (bit & 31);
  return (start_up_word.fetch_or(mask) & mask) != 0;
}

int32_t StartUpWord() { return static_cast<int32_t>(start_up_word.load()); }

}  // namespace mox
