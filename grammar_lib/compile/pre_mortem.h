// The pre-mortem trace: a run that dies leaves, in the registry value
// "PreMoTrig", the checksum of its input and the last checkpoint it passed;
// the next run on the same input starts tracing at that checkpoint. It works
// only while PreMoEnabled is set (nothing in the program sets it, so every
// operation returns at once in normal runs). Checkpoint numbers, each plus
// PreMoBase: 1 at MoxBegin, 7 at MoxEnd, 0x10000000 + IoCount for each input
// character, 0x30000000 + IoCount for each output character, 0x20000000 +
// (polls >> 8) every 256th poll.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

extern int32_t PreMoEnabled;
extern int32_t PreMoBase;
extern int32_t PreMoTarget;   // the checkpoint at which tracing starts; 0 none
extern int32_t PreMoTracing;  // the target was reached
// The trace level that tracing starts with (phase log, pre-mortem target).
extern int32_t PreMortemLevel;

// Always 1. 0 clears the trigger; a negative number (an input checksum)
// arms it when "PreMoTrig" holds the same checksum; a positive one starts
// tracing at the target, traces while tracing, or records itself as the
// last checkpoint passed.
int32_t PreMoCheckPoint(int32_t checkpoint);

// Computes the checksum of the input text (borrowed) and hands it to
// PreMoCheckPoint.
void PreMoStartChek(const Str* text);

// The text being compared or built (borrowed; null when none).
Str* PreMoText();

// Target and text cleared, PreMortemLevel 2 (the library reset).
void ResetPreMortem();

}  // namespace mox
