// Calls of nonterminals and transformers, and action blocks, wherever a rule
// body may hold a term:
//
//   call     name ["!" argument]* ["^" receiver]*, or tree ":" transformer
//            ...; nt["callee"](arguments, receivers, tree's entry or -,
//            sl[line of the token after the first name]) appended as
//            ca(start, call), and nc["calling rule"](next, call) put on the
//            definition list. A defined callee that fits (a parser rule
//            called by its own name, a transformer with or without ":") is
//            checked against its chains at once; any other call is read
//            against the empty chain no and left to the call checker.
//   block    "[" action { ";" action } "]": the actions chained onto the
//            start tree as terms are (AppendToSequence), the block's line on
//            its first action only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// semantix(name, start, unfailing, E) -> E', tree, unfailing flag. name is
// the string id of an identifier the caller already took (0: none); start
// and its flag are what the items read here are appended to. False, taking
// nothing, when no call or block starts.
bool ntsemantix(int32_t name, Ref<trees> start, bool unfailing, Ref<trees> env, __tree__* env_out,
                __tree__* tree_out, __bool__* unfailing_out);

// x := what semantix(name, -, true, E) reads where a term or an action
// starts.
struct Branch;
bool ReadSemantix(int32_t name, const Ref<trees>& env, Branch& x);

// 1 "transformer nonterminal name expected", 2 "'" + name + "' is expected
// to be a tree", 3 "semantic action syntax problem", 4 "looking for semantic
// action code ending with ]".
bool semantix_err(int32_t name, int32_t k);

}  // namespace mox
