// Start-up work done once, and the once-only start-up word whose bits record
// which start-up steps have run.
#pragma once

#include <cstdint>

namespace mox {

// The first call switches the tracked-object table off (control word -1);
// later calls do nothing. (The short-string buffers are permanent from the
// start, constant-initialised per thread; the window system's 8-word system
// area gets its header with the hot rectangles it serves.)
void OnceInit();

// Sets bit n (0..31) of the start-up word; true when it was set already.
bool MarkOnceDone(int32_t bit);

// The start-up word.
int32_t StartUpWord();

}  // namespace mox
