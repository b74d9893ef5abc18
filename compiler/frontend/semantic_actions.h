// One semantic action of a rule's action block "[" ... "]": a built-in call,
// an assignment, a tree match, an assertion, a text output or an error
// clause, checked against the symbol table and the environment and returned
// as one rule-body node.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// semaction(environment, k, line) -> rest, environment, action, unfailing.
// The line node (or the empty tree) becomes the action's line child; rest is
// always the empty tree. Alternatives in order:
//   a name: "@" marks an update (not in U, in A: 1); then a built-in call
//     fn[F](arguments, receivers, number or -, line), unfailing when F has
//     a number (2 when it gives no receiver); an assignment as(value, type,
//     target, line) of a new or "@"-marked name (3 for another entry or no
//     "=", 4 for no value or no variable), unfailing; or, for a defined
//     name, mt(pattern or assertion, line) (5 for another entry);
//   a text: ot[s](line), s negated for single quotes, unfailing;
//   "//" items ";" ... "//": er(do(... do(ot, i1) ..., in), line) (6 when
//     the closing "//" is missing), unfailing;
//   any other assertion: mt(x, line).
// Never fails quietly.
bool ntsemaction(Ref<trees> env, int32_t k, Ref<trees> line, __tree__* rest_out, __tree__* env_out,
                 __tree__* action_out, __bool__* unfailing_out);
// 1 "invalid sem iterator reference", 2 "invalid action call", 3 "attribute
// evaluation expected", 4 "attribute expression value expected here", 5
// "invalid assertion", 6 an error clause's items not closed by "//" before
// the block's "]" (the text, with its leading blank, is in the table).
bool semaction_err(int32_t k);

}  // namespace mox
