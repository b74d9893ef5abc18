// The splitter: reads a generated program back, lets SplitPkgs number its
// packages and writes its segmented form (or, with no call tree, the text
// as it is) to "<name>.v2", the name taken from the program's name line.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Splits the file at the path (consumed); with none, the split is verbose
// and the open dialog "MoxC output to split:" asks for the file. 1 on
// success; 0 when no input or output file could be had or when this split
// counted an error (then two beeps and the alert "*** <n> errors logged").
int32_t Splitter(Ref<Str> path);

// The output name the program's name line gives (a plain file name), null
// when it gives none.
Ref<Str> HeaderOutputName();

}  // namespace mox
