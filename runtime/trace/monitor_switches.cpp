// The two switches of the live-string monitor.
#include "runtime/trace/monitor_switches.h"

#include "runtime/objects/object_tracking.h"

namespace mox {
namespace {

constexpr uint32_t kBigArrays = 0x80000000u;
constexpr int32_t kNeverRecord = 0x1000;
constexpr int32_t kSlotCount = 0x1FF;

}  // namespace

void MonitorStrings(int32_t on) {
  int32_t word = TrackingControlWord();
  // A negative word means bit 31 is set. Masking with 0x1FF clears it along with the other flags:
  // 0x80000064 becomes 0x64. With 0x1000 set, the word stays untouched, and either way
  // Monitor_Strings is not called.
  if (on == 0 && word < 0) {
    if ((word & kNeverRecord) == 0) SetTrackingControlWord(word & kSlotCount);
    return;
  }
  Monitor_Strings(on);
}

int32_t MonitorBigArrays() {
  Monitor_Strings(1);
  SetTrackingControlWord(static_cast<int32_t>(static_cast<uint32_t>(TrackingControlWord()) | kBigArrays));
  return TrackingControlWord();
}

}  // namespace mox
