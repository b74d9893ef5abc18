// What the start of the scanner needs from the input channel and the compile lifecycle.
#include "grammar_lib/compile/scanner_hooks.h"

namespace mox {
namespace {

const InputRewind* input_rewind = nullptr;

}  // namespace

int32_t SrcPos = 0;
int32_t TokenStart = 0;
int32_t DriverStartPos = 0;
int32_t LogPhase = -1;

void SetInputRewind(const InputRewind* rewind) { input_rewind = rewind; }

const InputRewind* CurrentInputRewind() { return input_rewind; }

}  // namespace mox
