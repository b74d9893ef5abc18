// Rule heads and rule names: the semantic work of a rule's name and of its
// attribute declarations for the rule parsers.
//
//   newdefine(N, E, R)   N new: (N, R) in T, N in A, the current-rule node
//                        (key 8) renamed nt[N], nt[N](next, R) on the list
//   inherits(chain, E)   "!" name ":" type: at["name"](chain, -, type) in T
//                        and the name in A
//   derives(chain, E, n) "^" name ":" type: at["name"](chain, tk[n], type) in
//                        T; the name joins A only when the body assigns it
//   ntfill(x, R)         R = nt[N](-, b) -> nt[N](x, b); R = nt[N](no, -) ->
//                        nt[N](no, x); else false
//   isdefined(A, chain)  every attribute of the chain is in A, the earliest
//                        declared one tested first
//
// The definition node R is made by the rule parser as nt["N"](-, -) and
// filled in place, so its table entry and its list entry see every state.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

bool ntnewdefine(int32_t name, Ref<trees> env, Ref<trees> node, __tree__* env_out);
// 1 "name " + the name + " already defined".
bool newdefine_err(int32_t name, int32_t k);

// The node (an nt node) becomes nt[int leaf of name] without children.
bool ntcamefrom(int32_t name, Ref<trees> node);
bool camefrom_err(int32_t k);

// 1 "new inherited attribute name expected here", 2 "invalid inherited
// attribute type".
bool ntinherits(Ref<trees> chain, Ref<trees> env, __tree__* chain_out, __tree__* env_out);
bool inherits_err(int32_t k);

// 1 "new synthesized attribute name expected here", 2 "attribute type
// expected here". n: -1 in parser and transformer rules, a scanner rule's
// token code.
bool ntderives(Ref<trees> chain, Ref<trees> env, int32_t n, __tree__* chain_out, __tree__* env_out);
bool derives_err(int32_t k);

bool ntntfill(Ref<trees> x, Ref<trees> node);
bool ntfill_err(int32_t k);

// 1 "undefined attribute " + the name.
bool ntisdefined(int32_t defined, Ref<trees> chain);
bool isdefined_err(int32_t name, int32_t k);

}  // namespace mox
