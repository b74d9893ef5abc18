// Start-up work done once.
#include "runtime/objects/once_init.h"

#include <atomic>
#include <mutex>

#include "runtime/objects/object_tracking.h"

namespace mox {
namespace {

std::atomic<uint32_t> start_up_word{0};

}  // namespace

void OnceInit() {
  static std::once_flag once;
  std::call_once(once, [] { SetTrackingControlWord(-1); });
}

bool MarkOnceDone(int32_t bit) {
  uint32_t mask = 1u << (bit & 31);
  return (start_up_word.fetch_or(mask) & mask) != 0;
}

int32_t StartUpWord() { return static_cast<int32_t>(start_up_word.load()); }

}  // namespace mox
