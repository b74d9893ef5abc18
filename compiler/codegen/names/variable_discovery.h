// Variable discovery: the walks that find the variables of a generated
// function. A nonterminal function declares its locals at its head, its
// error companion takes as parameters the variables its error clauses use,
// and every call of the companion passes them. Four walkers call each
// other: ntfindvars over statements, ntargvars over argument and receiver
// lists, ntexpnvars over expressions and tree patterns, ntbldvars over the
// element lists of tree constructions. None writes a character itself:
// every name and declaration comes from ntvarshow or ntshovar.
//
// One mode is handed to every nested call; an error clause switches it
// (0 to 3, -3 to -4, 6 to 7):
//
//   0   the companion's parameter list: each error clause walked in mode 3,
//       which writes every variable the clause uses as a parameter
//   -3  the ErrVarTree: each error clause walked in mode -4, which collects,
//       in walk order and once each, exactly the variables that mode 3
//       writes; nothing is written
//   -2  the ErrVarTree written as the arguments of a companion call
//   5   the synthesized-attribute chain of a rule head: one local per
//       attribute, in head order
//   2   a rule body or the scanner-action catalogue: every local, temporary,
//       scanner variable and token attribute declared at its first
//       defining occurrence (assignment target, receiver, pattern variable);
//       a local receiver's declaration followed by its final holder's
//   6   the companion's holders: each error clause walked in mode 7, which
//       declares the final holder of every local or temporary receiver in it
//       (a clause's call fills its receivers through their holders, and a
//       parameter list holds no holder); nothing else is written
//
// `declared` (DeclaredNames) is threaded left to right through one walk:
// each step is given the set the step before handed back. An ErrVarTree is
// no tree, one variable node of the body itself (vr, tv or at), or
// no(a, b) of two non-empty ErrVarTrees, read child 1 first. The symbol
// table is only passed on and traced. A node a walker does not accept ends
// the compile (ntOopsFail), after the walker set its results to `declared`
// and no tree; otherwise every walker answers true. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

enum VarsMode : int32_t {
  kVarsParams = 0,
  kVarsLocals = 2,
  kVarsClauseParams = 3,
  kVarsSynthesized = 5,
  kVarsClauseHolders = 6,
  kVarsClauseHolder = 7,
  kVarsArgs = -2,
  kVarsCollect = -3,
  kVarsClauseCollect = -4,
};

// findvars(int mode, table, set declared ^set declared, ^tree vars) on a
// statement tree; a kind it does not accept: OopsFail 4.
bool ntfindvars(int32_t mode, Ref<trees> table, int32_t declared, __int__* declared_out, __tree__* vars_out,
                Ref<trees> subject);
// argvars(int mode, table, bool receivers, set declared ^set declared,
// ^tree vars) on an argument (receivers false) or receiver chain; OopsFail 7.
bool ntargvars(int32_t mode, Ref<trees> table, bool receivers, int32_t declared, __int__* declared_out,
               __tree__* vars_out, Ref<trees> subject);
// expnvars(int mode, table, set declared ^set declared, ^tree vars) on an
// expression or tree pattern; OopsFail 5.
bool ntexpnvars(int32_t mode, Ref<trees> table, int32_t declared, __int__* declared_out, __tree__* vars_out,
                Ref<trees> subject);
// bldvars(int mode, table, set declared ^set declared, ^tree vars) on the
// element list of a tree construction; OopsFail 6. The variables it
// collects in mode -4 are handed back like the other walkers' (mode 3
// writes them as parameters).
bool ntbldvars(int32_t mode, Ref<trees> table, int32_t declared, __int__* declared_out, __tree__* vars_out,
               Ref<trees> subject);
// novar(set declared ^set declared, ^tree var) on vr, tv or at: when the
// variable's key (ShovarKey, as mode 3 writes it) is new, the set with the
// key and the node itself; else the set unchanged and no tree. Any other
// node, or one without a key: OopsFail 16.
bool ntnovar(int32_t declared, __int__* declared_out, __tree__* var_out, Ref<trees> subject);
// ervarstree(tree a, tree b ^tree joined): no(a, b) when both are trees,
// else the one that is (no tree when neither is).
bool ntervarstree(Ref<trees> a, Ref<trees> b, __tree__* joined);

bool findvars_err(int32_t k);
bool argvars_err(int32_t k);
bool expnvars_err(int32_t k);
bool bldvars_err(int32_t k);
bool novar_err(int32_t k);
bool ervarstree_err(int32_t k);

}  // namespace mox::codegen
