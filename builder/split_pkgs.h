// Package formation of the splitter: SplitPkgs reads the generated program
// in SplitSource, finds its parts by the output markers and gives every
// procedure a package number, filling packages along the call tree.
#pragma once

#include <cstdint>

namespace mox {

// The number of packages; 0 when the text is not split (no call tree, a
// call tree after the main header, or without force a main part below
// PkgBudget); -1 after an error that stops the split.
int32_t SplitPkgs(int32_t force);

}  // namespace mox
