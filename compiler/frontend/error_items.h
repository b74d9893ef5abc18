// The items of an error clause "//" item ";" item ... "//": texts, calls of
// built-in functions and assignments, which the rule's error companion
// writes, makes and does, in order, when a step after the clause fails.
#pragma once

#include <cstdint>

#include "compiler/semantics/attr_env.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// erract(environment, k) -> environment, item. Alternatives in order:
//   a text: ot[s](-), whatever its quotes;
//   a name: a built-in function's call fn[F](arguments, receivers, number
//     or -, -) (1 when it gives no receiver); or an assignment
//     as(value, type, target, -) whose target is settled before the value is
//     read: name "@" (in A, not in U; an at, sa or vr entry (2); U gains the
//     name), a name without an entry at T's level (a new vr[name](-), or
//     sa[name](k, -) for k other than -1, entered in T, typed after the
//     value through redecorate) or an attribute's at entry (3); A gains the
//     name; after "=" the value (5).
// False without a message when the next token begins no item.
bool nterract(Ref<trees> env, int32_t k, __tree__* env_out, __tree__* item_out);
// 1 "invalid action call", 2 "invalid err iterator reference", 3 "invalid
// name use", 5 "attribute expression value expected here".
bool erract_err(int32_t k);

// The start of an action or item led by a name: e := the environment
// unpacked, entry := the name's newest entry in T, or the empty tree. False
// when env is no environment.
bool NameEntry(int32_t name, const Ref<trees>& env, AttrEnv& e, Ref<trees>& entry);

}  // namespace mox
