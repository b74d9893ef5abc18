// Dump slots: up to 16 trees a trace watches. A tree in a slot is labelled
// "{slot}" whenever it is dumped and, at trace levels below 3, is shown
// abbreviated when it was dumped in full less than 5000 debug lines ago.
// Each slot owns the reference it holds.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// Slot i := t (consumed) with its line mark cleared, for 0 <= i < 16; else
// false (t dropped).
bool fndumpslot(Ref<trees> t, int32_t i);

// box := the first slot holding t (consumed), which is then emptied; -1
// when none holds it (a null t finds the first empty slot). Always true.
bool FindDumpSlot(Ref<trees> t, __int__* box);

// The dump's look at the slots of a non-null t (borrowed): writes "{i}" for
// every slot i holding t and marks each for 5000 lines; true when t was
// dumped in full lately, in which case its number and "<..>" (at Debugging
// above 1, else "..") stand for the dump and nothing more is to be written.
bool ShowSlotLabels(const trees* t);

// Empties every slot.
void ClearDumpSlots();

}  // namespace mox
