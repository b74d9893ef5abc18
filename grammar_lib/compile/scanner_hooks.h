// What the start of the scanner needs from the input channel and the compile
// lifecycle. Positions are line << 12 | column. The input reader keeps SrcPos
// (scanner_reader.h) and installs its rewind when a text becomes the input
// (InitInputText); without one no input is held.
#pragma once

#include <cstdint>

namespace mox {

// The reader's current position and the start of the current token.
extern int32_t SrcPos;
extern int32_t TokenStart;
// The position the compile driver gives a first start (0 unless it compiles
// a package found inside a combined text).
extern int32_t DriverStartPos;
// The start-up phase chosen for phase logging; -1 until asked. Above 999 it
// asks for the scanner trace too.
extern int32_t LogPhase;

// The input reader as a restart of the scanner sees it.
struct InputRewind {
  bool (*held_in_memory)();          // the grammar is read from memory
  int32_t (*position)();             // the reader's position in the input
  void (*restore)(int32_t position); // back to a position, nothing pending
};

// Installs the reader's rewind (null: no input held).
void SetInputRewind(const InputRewind* rewind);
const InputRewind* CurrentInputRewind();

}  // namespace mox
