// The Vell/2 names of Mox types and the type questions of code generation.
// A type tree is ty[code] (code a MoxTypeCode, or the string id of a
// declared type, above 6); tf is a free type not bound yet. Variable nodes
// keep their type in a child of their own: vr[name](type), at[name](previous,
// token, type), sa[name](token code, type), tv[number](type), gl[name](type).
//
// The by-reference kind of a declaration (RefKind): 0 the plain variable,
// -1 and -2 a by-reference holder, -3 and below a holder declared final,
// above 0 the value inside the holder (the short type word).
//
// Transformers take their subject last. None of the companions has a
// message. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// showtype(bool private, bool newline, int refkind ^int code) on a type
// tree: [line end] [" "] ["private "] ["final "] ["_"] type word ["_"] " ";
// cell 5 := 1. False, having written what comes before the type word, for a
// code below 1; false and nothing written for anything but a ty node.
bool ntshowtype(bool private_field, bool newline, int32_t refkind, __int__* code, Ref<trees> thetree);
// TypeNameSize(tree type, int refkind ^int width): the columns the type
// word counts for line folding: int 3, table 5, every other type 4; one
// more for a holder.
bool ntTypeNameSize(Ref<trees> type, int32_t refkind, __int__* width);
// typenum(^int code) on a ty node or a variable node: its type code. Any
// other tree (a free type, the empty tree) ends the compile: OopsFail 11.
bool nttypenum(__int__* code, Ref<trees> thetree);
// typesufix(int) on a type tree: true for a ty node; writes nothing.
bool nttypesufix(int32_t unused, Ref<trees> thetree);
// castype(int wanted ^int code ^int length) on a type tree: the name of the
// conversion from the type to the wanted one ("treeint", "inttree", ...),
// nothing when they are equal or both among tree, set and table.
bool ntcastype(int32_t wanted, __int__* code, __int__* length, Ref<trees> thetree);
// getvartype(^tree type) on a variable node or a tree construction: the
// variable's type; a construction is its own type, an empty one has none.
bool ntgetvartype(__tree__* type, Ref<trees> thetree);
// istree(table, tree a, tree b): every one given of a and b is tree-valued:
// its type is a construction, a free type, or the very type tree of the
// predefined type tree (key 3 of the table).
bool ntistree(Ref<trees> table, Ref<trees> a, Ref<trees> b);

// Whether t is a variable node: tv, gl, at, vr or sa.
bool IsVariable(const trees* t);
// The type tree of a variable node, or null for any other tree. Borrows var.
Ref<trees> VariableType(const trees* var);

bool showtype_err(int32_t k);
bool TypeNameSize_err(int32_t k);
bool typenum_err(int32_t k);
bool typesufix_err(int32_t k);
bool castype_err(int32_t k);
bool getvartype_err(int32_t k);
bool istree_err(int32_t k);

}  // namespace mox::codegen
