// The parameter lists and heads of generated nonterminal functions, and the
// check of a call's actual attributes against its callee's. A rule's
// inherited attributes become value parameters (int atx), its synthesized
// ones holders (_int_ atx_); a transformer takes its subject last (tree
// thetree). Attribute chains hold the last declared attribute at the head:
// at[name](previous, token, type); a call's actual chains likewise:
// ar(previous, expression or receiver, type). Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// paramlist(int refkind, bool comma ^bool written) on an attribute chain:
// its parameters in declaration order, each after a comma (when one was
// written before) and a blank or a fold; written := comma for the empty
// chain, else true. False for a subject that is no chain.
bool ntparamlist(int32_t refkind, bool comma, __bool__* written, Ref<trees> thetree);
// makeforward(str name, tree inh, tree syn, int kind, bool proto):
// "boolean nt" name, then "()" or "(tree thetree)" without attributes, else
// "(" the parameters [",tree thetree"] ")"; a prototype ends with ";" and a
// line end. False for a name without text, or for a kind other than 0
// (parser) and 1 (transformer), then after "(" and the parameters.
bool ntmakeforward(int32_t name, Ref<trees> inh, Ref<trees> syn, int32_t kind, bool proto);
// actualformal(tree formal, str callee, str caller) on an actual chain:
// the counts and types of the actuals against the formal chain, from the
// last attribute back; a receiver's free type is bound to the formal type.
// The first mismatch ends the compile with a message; false without one for
// a chain whose head is no ar node.
bool ntactualformal(Ref<trees> formal, int32_t callee, int32_t caller, Ref<trees> thetree);

bool paramlist_err(int32_t k);
bool makeforward_err(int32_t k);
// The messages 1 to 7 of a mismatch, with the two names spelled out.
bool actualformal_err(int32_t callee, int32_t caller, int32_t k);

}  // namespace mox::codegen
