// The call statements of a rule body, two cases of ntflatten: the call of a
// nonterminal, "ok=nt" name "(" with a transformer's subject as its last
// argument, and the call of a library function, "ok=fn" name "("; the
// arguments go through ntdoargs, the rest through ntflatpost. Compile thread
// only.
#pragma once

#include "compiler/codegen/rules/flatten.h"

namespace mox::codegen {

// nt[name](arguments, receivers, subject, line): true when written.
bool NonterminalCall(const FlattenCall& call);
// fn[name](arguments, receivers, -, line): true when written.
bool FunctionCall(const FlattenCall& call);

}  // namespace mox::codegen
