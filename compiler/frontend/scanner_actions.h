// One action of a scanner expression's action block: an assignment to a
// token attribute, a scanner attribute or a variable, or a call of a
// built-in function. The scanner term numbers the action it gives in the
// action catalogue.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// scanact(environment, token) -> environment, action. A name, then tried in
// order:
//   the assignment: "@" on a name defined and not yet updated, whose entry
//     is an at, sa or vr node (1); or plain, on a name new to the table's
//     level (a new sa[name](token) entered in T) or whose entry is an at or
//     sa node, not yet defined (2); then "=" and an expression. A new target
//     is redecorated with the expression's type; "@" adds the name to U, a
//     plain assignment to A. The action is as(expression, type, target,
//     sl[line]).
//   the call (3): the name's fn entry, its arguments, receivers (with the
//     token number) and no further receiver; the action is fn[name](arguments,
//     receivers, fn[number], sl[line]).
// False, taking nothing, when no identifier comes; once the name is taken it
// succeeds or ends the compile.
bool ntscanact(Ref<trees> env, int32_t token, __tree__* env_out, __tree__* action_out);
// 1 "invalid scan iterator reference", 2 "name " + the name + " already
// defined", 3 "invalid semantic action", 4 "attribute type mismatch" (an
// existing target and an expression of another type).
bool scanact_err(int32_t name, int32_t k);

}  // namespace mox
