// One compile of a grammar: MoxBegin resets the library, opens the channels
// and makes the working stores; the goal nonterminal runs; MoxEnd writes the
// statistics and the verdict and closes the channels. Compile thread only.
#pragma once

#include <cstdint>

namespace mox {

// 0 at the start or after a reset, 1 once the channels started, 2 while
// compiling, 3 after an abort (or a compile marked failed), -1 after MoxEnd.
extern int32_t CompileState;
// NowSeconds of the first MoxBegin of the run (0 until then).
extern int32_t CompileStartTime;

// 1 when the compile can start; 0 when the input or the output could not be
// had (a dialog cancelled, the input declined) or a store could not be made.
int32_t MoxBegin();

// Logs "* MoxEnd " with the state; once per begin (nothing while the state is
// below 0): writes the statistics to the debug channel, drops the input
// text, closes the channels, then "Success " (a compile that reached state 2)
// or "Failed " with the statistics again. A failed compile marks the run
// failed (its exit status is not 0).
void MoxEnd();

// A compile whose goal or scanner start answered false: MoxEnd then says
// "Failed ".
void MarkCompileFailed();

// Logs "* SynxErr", empties the dump slots, dumps the table a traced lookup
// failed in, and aborts with "SyntaxError " and the two innermost
// checkpoint entries.
[[noreturn]] void SyntaxError();

}  // namespace mox
