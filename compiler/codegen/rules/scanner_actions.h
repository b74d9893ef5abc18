// The two statements only scanner actions bring: the end-of-input action
// tr[1], which ends scanning, and a token's accept action tr[n], which
// names the token and saves its attributes into the scanner-side fields.
// Cases of ntflatten (flatten.cpp). Compile thread only.
#pragma once

#include "compiler/codegen/rules/flatten.h"

namespace mox::codegen {

// 21: tr[1] without child 1 -> "badChar=true;" on a new line, column 13.
bool EndOfInputAction(const FlattenCall& s);
// 22: tr[n](saves), any other tr -> "NexToken=" n ";" and the saves.
bool TokenAcceptAction(const FlattenCall& s);

}  // namespace mox::codegen
