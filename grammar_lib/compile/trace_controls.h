// Trace-level controls and the trace writers of generated code that dump
// values: strings, sets, trees, symbol tables and the transition lists.
// Tree arguments are consumed. All answer true unless said otherwise.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// The level Debugging takes when an error must be traced while Debugging is
// 0 (stack-limit warnings, image errors); 2 at start, kept for the run.
extern int32_t DefTraceLevel;

// Debugging := DefTraceLevel when it is 0.
void UseDefaultTrace();

bool fnsetdeftrace(int32_t n);
// NoisyScan off, Debugging 0.
bool fntraceoff();
// n < 0: NoisyScan on and Debugging := -n; else Debugging := n.
bool fntraceon(int32_t n);
// box := Debugging; false without a box.
bool fngettrace(__int__* box);

// The quoted text of string id s when s is a multiple of 3 with
// 30 <= s < EndStrs; else false.
bool fntrspel(int32_t s);

// The set with all its elements, while Debugging is raised by 3.
bool fntsetdmp(int32_t set);

// When t is in a dump slot, puts it back with its mark cleared (so that it
// is dumped in full); then dumps t with depth 999 and width 0.
bool fnttreedmp(Ref<trees> t);

// Every entry of the table from the newest along the chain, each dumped with
// depth 9999 and width 0.
bool fnttabdmp(Ref<trees> table);

// Ends the line; for ch > 0 writes "*", ch itself when above a blank, and a
// blank; at Debugging > 0 dumps t with depth 9999 and width 0 while
// Debugging is raised by 3.
bool fnttoptree(Ref<trees> t, int32_t ch);

// Writes the transition lists (ShowTransList); t is not read.
bool fnttranslsts(Ref<trees> t);

}  // namespace mox
