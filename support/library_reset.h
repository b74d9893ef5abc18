// The grammar library brought back to its start state between runs, for the
// tests and the fuzz targets, which run many compiles in one program.
#pragma once

namespace mox {

// Pops the checkpoints an abort left on this thread, clears the debug line,
// the stores, the compile state, the set capacity, the trace settings, the
// token count, the cached registry options, the two compiler objects and the driver's positions, and makes
// the predefined leaves again.
void ResetLibraryState();

}  // namespace mox
