// The check of a node read back from a library file.
#pragma once

#include "grammar_lib/trees/trees.h"

namespace mox {

// Set by the text export of packages: validtree skips its serial test.
extern bool TreeSerialTestOff;

// p itself when it is null or a well-formed node; otherwise fails through
// ThrowErr("TrNG"): the line "!? ---- TrNG ----", the report and the quit.
Ref<trees> validtree(Ref<trees> p);

}  // namespace mox
