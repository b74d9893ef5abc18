// The receivers of a call: one "^" receiver per synthesized attribute of the
// callee, in declaration order. A receiver is a name (a new variable, or a
// temporary compared with the name's value when it is defined already), a
// name "@" (an iterator update, read by newvariable), a name ":" pattern, a
// pattern on an anonymous temporary, or "empty" (a set attribute that must
// be the empty set).
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// recvs(chain, environment, list so far, k) -> receiver list, environment.
// The chain is an at chain (last attribute at the head), the empty tree, or
// a no node (a callee checked later: any number of receivers, a plain name
// of a fresh free type, a pattern on the tree type). The list is ar(earlier
// list, receiver, type), the last receiver at the head, the list handed in
// innermost; the receiver is v, ca(v, mt(eq(earlier entry, v))),
// ca(v, mt(pattern)) or ca(v, mt(eq(v, cn(set type)))). k goes to the new
// variables and patterns. False without a message when the callee has
// synthesized attributes and no "^" follows.
bool ntrecvs(Ref<trees> chain, Ref<trees> env, Ref<trees> list, int32_t k, __tree__* list_out, __tree__* env_out);
// 1 "attribute type mismatch" ("empty" for an attribute not of the set
// type), 2 "definition has fewer inherited attributes" (a "!" where the
// first synthesized attribute expects "^").
bool recvs_err(int32_t k);

}  // namespace mox
