// The actions of transformer rules and their replacements:
//
//   action       "(" alternatives ")" ["*" | "+" | "?"], or a call or
//                action block (rule_calls.h)
//   alternatives sequences of actions separated by "|": a sequence starts
//                from the empty tree, ca(ca(-, x1), x2); al(al(s1, s2), s3)
//   group        st(body), pl(body), al(body, -), or the body itself
//   replacement  "=>" expression: ca(t0, xf(e, sl[line of its first token])),
//                then calls and blocks appended to it
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// moxSem(E) -> E', action, unfailing flag (false for a group); false,
// taking nothing, when no action starts.
bool ntmoxSem(Ref<trees> env, __tree__* env_out, __tree__* action_out, __bool__* unfailing_out);
// moxSemRe(E) -> E', the alternatives of a group. Never fails.
bool ntmoxSemRe(Ref<trees> env, __tree__* env_out, __tree__* tree_out);
// xformto(t0, E) -> E', tree: what follows "=>", which the caller took.
bool ntxformto(Ref<trees> start, Ref<trees> env, __tree__* env_out, __tree__* tree_out);

// 1 "ill-formed transformer action, looking for ')'".
bool moxSem_err(int32_t k);
// No messages.
bool moxSemRe_err(int32_t k);
bool xformto_err(int32_t k);

}  // namespace mox
