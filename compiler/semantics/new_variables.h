// The places that receive a value: a name in a tree pattern, a receiver, an
// assignment target. newvariable decides what the name stands for and
// returns the node that code generation binds.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// newvariable(check, name, environment, type, k) -> environment, variable,
// earlier entry, type. Tried in order:
//   name < 0: a temporary tv[n](type), n the counter under key 10 + 1, the
//     counter node rebuilt in place;
//   name "@": the name must be defined and a variable (1); with check its
//     type must agree (2); updated already: a temporary of its type with the
//     entry as earlier entry, else U gains the name and the entry is the
//     variable;
//   a defined variable: with check the types agree (3); a temporary of its
//     type with the entry as earlier entry;
//   A gains the name; new at the table's level: vr[name](type), or
//     sa[name](k, type) when k is not -1, entered in T; else an existing
//     variable entry itself, with check of agreeing type (4);
//   otherwise (a global, a node name, ...) a quiet failure.
bool ntnewvariable(bool check, int32_t name, Ref<trees> env, Ref<trees> type, int32_t k, __tree__* env_out,
                   __tree__* variable_out, __tree__* earlier_out, __tree__* type_out);
// 1 "invalid iterator reference", 2, 3 and 4 "attribute type mismatch".
bool newvariable_err(int32_t k);

}  // namespace mox
