// The merged C++ file of a build appended to another file.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"

namespace mox {

// Appends MergedCpp, from its current position, to the destination in blocks
// of 16384 bytes until a read brings nothing; nothing when either file is
// missing. With echo (also while Caps Lock or Control is held, or Control was
// held at start) each block is logged as " ... " with its size and first
// characters, and the end as "(copied " with the total and the blocks.
void CopyFiBytes(FileRec* destination, int32_t echo);

}  // namespace mox
