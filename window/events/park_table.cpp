// The park table: the way objects travel to the GUI thread without " GooLok".
#include "window/events/park_table.h"

#include <array>

#include "runtime/processes/named_locks.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModWindows;

// Slots, stamps and the mask change under " StrnLok". The objects are
// released outside it: a string's last release takes " StrnLok" itself.
std::array<ObjectHeader*, 32> slots{};
std::array<uint32_t, 32> stamps{};
uint32_t in_use = 0;
uint32_t park_counter = 0;

}  // namespace

int32_t ParkObj(ObjectHeader* object) {
  RetainObj(object);
  ObjectHeader* dropped;
  int32_t chosen = 0;
  {
    LockGuard lock(NamedLock::kStrnLok);
    uint32_t stamp = park_counter++;
    uint32_t oldest_age = 0;
    for (int32_t n = 1; n <= kParkSlots; ++n) {
      uint32_t bit = 1u << (n - 1);
      if ((in_use & bit) == 0) {
        in_use |= bit;
        chosen = n;
        break;
      }
      // Ages, not stamps, so the choice survives the counter's wrap-around.
      uint32_t age = stamp - stamps[n];
      if (chosen == 0 || age > oldest_age) {
        chosen = n;
        oldest_age = age;
      }
    }
    dropped = slots[chosen];
    slots[chosen] = object;
    stamps[chosen] = park_counter;
  }
  ReleaseObj(dropped, MOX_HERE);
  return chosen;
}

Ref<ObjectHeader> TakeParked(int32_t n) {
  ObjectHeader* object;
  {
    LockGuard lock(NamedLock::kStrnLok);
    object = slots[n & 31];
    slots[n & 31] = nullptr;
    in_use &= ~(1u << ((n - 1) & 31));
  }
  return Ref<ObjectHeader>::Adopt(object);
}

void DropParked(int32_t n) { TakeParked(n).Reset(MOX_HERE); }

uint32_t ParkedMask() {
  LockGuard lock(NamedLock::kStrnLok);
  return in_use;
}

}  // namespace mox
