// The park table: the way objects travel to the GUI thread without
// " GooLok". A worker parks an object (menu texts, popup lines) and puts the
// slot number into its request's data2 word; the GUI thread takes it out.
// 31 slots, numbered 1 to 31; with all of them busy the slot parked longest
// ago is taken over and the object it held is released.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"

namespace mox {

constexpr int32_t kParkSlots = 31;

// Parks a reference of its own to the object; the slot number 1..31.
int32_t ParkObj(ObjectHeader* object);

// Takes the object out of slot n & 31 (the caller owns the reference) and
// frees the slot; null for an empty slot.
Ref<ObjectHeader> TakeParked(int32_t n);

// Empties the slot and releases what it held: for a request that cannot be
// carried out.
void DropParked(int32_t n);

// The in-use mask, bit n-1 for slot n (for diagnostics and tests).
uint32_t ParkedMask();

}  // namespace mox
