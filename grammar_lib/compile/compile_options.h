// Compile options, the start-up phase to log, the status window's place
// between runs, and the bounded log.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Bits 1..15 are compile options 1..15 (the C++ output's preparation of a
// source sets and clears option 1).
extern int32_t OptionWord;
// Lines written through LimitedLog and errors counted by LogError (never reset).
extern int32_t LogLineCount;
extern int32_t ErrorCount;

// 1..15: bit n of OptionWord; n < 0: the registry value "Option" + n (for
// -3 "Option-3") read as an int, 0 when absent (the last two are cached);
// 0 otherwise.
int32_t CompileOption(int32_t n);

// Forgets the two cached registry options (the tests' library reset: the
// program reads each once a run, the registry may differ between runs).
void ResetOptionCache();

// When LogPhase is still -1 and Shift and Control are held, asks "Log which
// startup phase?" (default "-1"); an answer of 1000 or more also turns the
// scanner trace on; 0 traces from the start.
void SetLogPhase();

// 1: saves the status window's position in "StatWin"; 0: moves the status
// window back there, unless the application key or Alt is held.
void StatWinLocn(int32_t flag);

// Writes the line (consumed) to the debug log; the 44,444th and later lines
// log "#### RunAway Log ####", beep and end the calling process.
void LimitedLog(Ref<Str> line);
// LimitedLog and one more error counted; 1.
int32_t LogError(Ref<Str> line);

}  // namespace mox
