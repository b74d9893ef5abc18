// The tracked-object table: a 256-slot record of live objects for the
// string-cache diagnostics, switched by one control word.
#pragma once

#include <cstdint>

#include "runtime/object.h"

namespace mox {

constexpr int32_t kTrackSlots = 256;

// Control word: negative = not collecting; bits 0-8 the slots in use (bit 8 =
// all 256); bit 12 = never record; bit 28 = do not add fresh objects.
int32_t TrackingControlWord();
void SetTrackingControlWord(int32_t word);

// Adds the object to the table (add) or removes it.
void Log_Str_Cash(ObjectHeader* obj, bool add);

// The object in slot i (for the dump and for tests).
ObjectHeader* TrackedObject(int32_t slot);

}  // namespace mox
