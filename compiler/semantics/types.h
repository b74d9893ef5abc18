// Type services of the semantic checks and the identifiers of expressions.
// Types are tree attributes: `ty`[n] for type number n (1 int ... 6 str, or
// a declared type's string id), `tf` (no decoration, no children) for a free
// type that a later check binds in place, so that every holder of the node
// (a variable's entry, a receiver list, an expression) reads the bound type.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// fordtype(tree t): true when t is a free type; false without a message.
bool ntfordtype(Ref<trees> t);
// No messages: 0 answers true, any other number aborts without a text.
bool fordtype_err(int32_t k);

// sameType(a, b): the types agree. A free side facing ty[m] is bound to
// ty[m] in place; two free types agree and stay apart. False without a
// message.
bool ntsameType(Ref<trees> a, Ref<trees> b);
bool sameType_err(int32_t k);

// checktype(k, t, environment): t is the type under key k, a ty[k], or free
// (left free); else 1 "integer type expected" (k 1), 2 "boolean type
// expected" (k 2).
bool ntchecktype(int32_t k, Ref<trees> t, Ref<trees> env);
bool checktype_err(int32_t k);

// redecorate(n, d) on the node: rebuilt in place by its code, decoration the
// int leaf of n: tf -> ty[n]; vr, tk, tv -> code[n](d); sa -> sa[n](child 1,
// d). Any other node is an internal failure ("OopsFail !" 2).
bool ntredecorate(int32_t n, Ref<trees> d, Ref<trees> thetree);
bool redecorate_err(int32_t k);

// lookup(key, environment) -> the value of the newest entry under the key in
// the environment's table; false without a message when there is none.
bool ntlookup(int32_t key, Ref<trees> env, __tree__* value);
bool lookup_err(int32_t k);

// factName(name, environment) -> environment (the same), entry, type: the
// name is defined (in A, with an entry in T) and names an attribute,
// variable, global or scanner attribute; else 1 "undefined identifier: "
// and the name, 2 "invalid identifier in expression".
bool ntfactName(int32_t name, Ref<trees> env, __tree__* env_out, __tree__* entry_out, __tree__* type_out);
bool factName_err(int32_t name, int32_t k);

}  // namespace mox
