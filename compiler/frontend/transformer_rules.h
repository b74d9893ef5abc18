// Transformer rules: a rule's name and head, its "->" parts each with an
// optional "=>" replacement after its whole alternation, the "|"
// alternatives of a part and one alternative, a tree pattern (or a
// parenthesised group of alternatives) followed by actions:
//
//   rule         nt["R"](no[1](inherited, synthesized), body), entered before
//                the head and filled in place after the head and after ";"
//   parts, alternatives  al(al(p1, p2), p3)
//   alternative  mt(pattern, -), or the group's tree; each action x then
//                makes ca(tree, x)
//
// Every further part or alternative starts from the environment the first
// one started from and is joined after it; the rule's end merges the
// environment back into the one right after the name was defined.
#pragma once

#include <cstdint>

#include "compiler/frontend/sections.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// moxre(E) -> E', the alternatives' tree. Never fails quietly.
bool ntmoxre(Ref<trees> env, __tree__* env_out, __tree__* tree_out);
// moxalt(E) -> E', the alternative's tree. Never fails quietly: what is
// neither a group nor a pattern stops the pattern reader.
bool ntmoxalt(Ref<trees> env, __tree__* env_out, __tree__* tree_out);

// 1 "ill-formed transformer non-terminal", 2 "looking for ';' after
// transformer rule".
bool moxrule_err(int32_t k);
// No messages.
bool moxre_err(int32_t k);
// 1 "ill-formed transformer rule syntax, looking for ')'".
bool moxalt_err(int32_t k);

}  // namespace mox
