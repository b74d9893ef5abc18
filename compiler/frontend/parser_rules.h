// Parser rules: a rule's name and head, its "->" parts, the "|"
// alternatives of a part and the terms of an alternative. Each nonterminal
// threads the attribute environment; every further part or alternative
// starts from the environment the first one started from (ntsplitalt) and
// is joined after it (ntjoinalt), and the rule's end merges it back into the
// environment right after the name was defined (ntdatamerge).
//
//   rule  nt["R"](no[0](inherited, synthesized), body), entered before the
//         head and filled in place after the head and after ";"
//   parts and alternatives  al(al(p1, p2), p3)
//   terms  do(earlier, t) while every term so far is unfailing, then
//          ca(earlier, t); one term is the body itself, none the empty tree
//   wrapper  do[sl[line] or -](body, -) around an unfailing alternative when
//            another follows it (a later one always): the line only for an
//            empty body
#pragma once

#include <cstdint>

#include "compiler/frontend/sections.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// parsre(E) -> E', body, the flag of its first alternative.
bool ntparsre(Ref<trees> env, __tree__* env_out, __tree__* body_out, __bool__* unfailing_out);
// parsalt(E) -> E', body (empty for no terms), unfailing flag. Never fails.
bool ntparsalt(Ref<trees> env, __tree__* env_out, __tree__* body_out, __bool__* unfailing_out);
// NewDoLino(S) -> do[line](S, -), line sl[current line] only when S is empty.
bool ntNewDoLino(Ref<trees> body, __tree__* wrapped_out);

// 1 "ill-formed parser non-terminal", 2 "looking for ';' after parse rule".
bool parsrule_err(int32_t k);
// No messages.
bool parsre_err(int32_t k);
bool parsalt_err(int32_t k);
bool NewDoLino_err(int32_t k);

// A sequence grows by one item as a rule alternative grows by a term: the
// first item is the tree itself, the next ones go in do(tree, item) while
// the flag (and with it every item so far) is unfailing, in ca(tree, item)
// from the first item that can fail on.
void AppendToSequence(Ref<trees>& tree, bool& unfailing, Ref<trees> item, bool item_unfailing);

}  // namespace mox
