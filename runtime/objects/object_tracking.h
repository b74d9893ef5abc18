// The tracked-object table: a 256-slot record of live objects for the
// string-cache diagnostics, switched by one control word, and its monitor.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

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

// Switches the string-cache monitor on (on != 0) or off and logs the table:
// "String Cache on.. " or "String Cache off.. " + the slot count, a line
// "--- Cached: " + slot + " " + header word 1 + " (" + origin + ") +" + word
// count + the object shown, for every object from the highest slot down, and
// "..". On starts collecting afresh when the monitor was off; off stops it
// and empties the table. Objects whose word count has any of its top 8 bits
// set are dropped from the table.
void Monitor_Strings(int32_t on);

}  // namespace mox
