/*
 * Keeps a table of object pointers whose fill count shares one atomic word with the switches that
 * govern recording. Log_Str_Cash tests the switches without the lock, then changes the table under
 * it.
 */
#include "runtime/object_tracking.h"

#include <atomic>

#include "runtime/named_locks.h"

namespace mox {
namespace {

// -1 has bit 12 set, so nothing is recorded until another word is stored.
std::atomic<int32_t> control_word{-1};
ObjectHeader* slots[kTrackSlots];  // under " StrnLok"

}  // namespace

int32_t TrackingControlWord() { return control_word.load(std::memory_order_relaxed); }

void SetTrackingControlWord(int32_t word) { control_word.store(word, std::memory_order_relaxed); }

void Log_Str_Cash(ObjectHeader* obj, bool add) {
  int32_t control = TrackingControlWord();
  if ((control & (1 << 12)) != 0) return;
  if (add && control < 0 && (obj->word1 == 1 || (control & (1 << 28)) != 0)) return;
  LockGuard lock(NamedLock::kStrnLok);
  // Read again because the count may have changed before the lock was taken.
  control = TrackingControlWord();
  int32_t used = control & 0x1FF;
  int32_t empty = -1;
  for (int32_t i = used - 1; i >= 0; --i) {
    if (slots[i] == obj) {
      if (!add) slots[i] = nullptr;
      return;
    }
    // Scanning downwards leaves the lowest free slot here.
    if (slots[i] == nullptr) empty = i;
  }
  if (!add) return;
  if (empty >= 0) {
    slots[empty] = obj;
  } else if (used < kTrackSlots) {
    slots[used] = obj;
    // Only the low nine bits change, keeping the switches.
    SetTrackingControlWord((control & ~0x1FF) | (used + 1));
  }
}

ObjectHeader* TrackedObject(int32_t slot) {
  if (slot < 0 || slot >= kTrackSlots) return nullptr;
  LockGuard lock(NamedLock::kStrnLok);
  return slots[slot];
}

}  // namespace mox
