// The watch hook: a debugging aid that follows one word of memory.
#include "runtime/trace/watch_hook.h"

#include <atomic>

namespace mox {
namespace {

std::atomic<const int32_t*> watch_address{nullptr};
std::atomic<int32_t> watch_value{0};

}  // namespace

void SetWatchAddress(const int32_t* address) { watch_address.store(address); }

const int32_t* WatchAddress() { return watch_address.load(); }

int32_t WatchValue() { return watch_value.load(); }

void WatchHook() {
  const int32_t* address = watch_address.load(std::memory_order_relaxed);
  if (address == nullptr) return;
  int32_t now = *address;
  if (now != watch_value.load(std::memory_order_relaxed)) watch_value.store(now);
}

}  // namespace mox
