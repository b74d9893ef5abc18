// The end of the whole program.
#pragma once

#include <cstdint>

namespace mox {

// The start-up code installs what must happen before the program ends (the
// debug log is closed there); null removes it.
using ProgramEndFn = void (*)(int32_t status);
void SetProgramEndHandler(ProgramEndFn handler);

// What a layer must write out before the program ends, from whichever
// thread ends it (the grammar library's buffered output); null removes it.
using BeforeEndFn = void (*)();
void SetBeforeEndHandler(BeforeEndFn handler);

// Runs the before-end handler, then the end handler, flushes the standard
// streams and ends the program with that status, without running static
// destructors while other threads run.
[[noreturn]] void EndProgram(int32_t status);

}  // namespace mox
