// The image: one global int array that generated code addresses by index.
// The compiler's code generator keeps its layout state in the first cells
// and its scanner generator keeps tables from cell 8 on.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"

namespace mox {

// The cells of the code generator's layout state.
enum LayoutSlots : int32_t {
  kLayoutNtCount = 0,       // nonterminals written
  kLayoutLastLine = 1,      // last source line marked
  kLayoutColumn = 2,        // output column
  kLayoutOkTest = 3,        // ok-test flag
  kLayoutIndent = 4,        // indentation
  kLayoutNoBlank = 5,       // no blank needed before the next word
  kLayoutScannerTables = 8  // first cell of the scanner generator's tables
};

// Drops the old image; n <= 0 leaves none (size 0), else makes one of n zero
// cells. False when memory fails.
bool fnnewimage(int32_t n);

// image[i] := v for 0 <= i < size; false outside the range or without an image.
bool fnputat(int32_t i, int32_t v);

// box := image[i] for 0 <= i < size; false outside, without an image or box.
bool fngetat(int32_t i, __int__* box);

// The number of cells (0 without an image).
int32_t ImageSize();

// Drops the image.
void ResetImage();

}  // namespace mox
