#include "runtime/platform/trace_ring.h"

#include <array>
#include <atomic>

namespace mox {
namespace {

// GUI thread only, but the words are atomic so a reader elsewhere sees whole ones.
std::array<std::atomic<int32_t>, kTraceRingSize> ring{};
std::atomic<int32_t> count{0};

}  // namespace

int32_t TraceEvent(int32_t code) {
  int32_t n = count.load();
  ring[static_cast<size_t>(n & (kTraceRingSize - 1))].store(code);
  n = static_cast<int32_t>(static_cast<uint32_t>(n) + 1);
  count.store(n);
  int32_t next = n & (kTraceRingSize - 1);
  ring[static_cast<size_t>(next)].store(-1);
  return next;
}

int32_t TraceRingEntry(int32_t index) { return ring[static_cast<size_t>(index & (kTraceRingSize - 1))].load(); }

int32_t TraceRingCount() { return count.load(); }

}  // namespace mox
