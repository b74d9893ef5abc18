// The stages of SplitPkgs, in the order it runs them. Each works on the
// splitter state (split_state.h) and the procedure table (proc_table.h).
#pragma once

#include <cstdint>

namespace mox {

// The answer of a stage: go on, or end the split with this result.
struct SplitStageResult {
  bool go_on = true;
  int32_t packages = 0;
};

// Finds the main part, the prototype region and the call-tree listing, and
// allocates the table. Ends the split with 0 when there is nothing to split
// (with force 0 also when the main part is below the budget), with -1 after
// "*** No package Scanner;" or "*** Null ProcInfo".
SplitStageResult LocateParts(int32_t force);

// First pass: one record per call-tree line whose procedure text is found,
// with its size, offset, prototype number and callees' prototype numbers.
// Ends the split with -1 after "*** Collision ".
SplitStageResult BuildRecords();

// Second pass: positions without a procedure leave the table, prototype
// lines become names, callees are linked to their records; the placement
// starts (PkgN 1, SoFar 1).
void NumberProcs();

// Places leaves, then twigs, sweep after sweep until a sweep places nothing.
void SweepLeaves();

// The depth-first walk over cycles from the last procedure, then the rest
// into the last package. Returns PkgN.
int32_t WalkCycles();

// After placement: every procedure of the main part (each "\nboolean "
// name "_err(" marker there) and every table position stands in exactly one
// package; each one that does not is logged as an error naming it
// ("*** Not placed: ", "*** Placed twice: "; a name with two texts in the
// main part, "*** Defined twice: "; a text taken from before the main part,
// "*** Outside the main part: "). False when any was.
bool CheckPlacement();

}  // namespace mox
