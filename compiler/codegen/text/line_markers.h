// What a statement of a generated function carries besides its code: the
// source-line marker that opens its line ("MOXline = " line + 1 ";  "), the
// grammar's texts as comments, and the copies of a token's attribute
// variables into the scanner-side fields at the end of a token action.
// A debug line D in the grammar's header turns the markers on and traces
// the code of the lines around it. Companions without messages. Compile
// thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// NewLinoLn(int indent) on an sl[line] node or the empty tree: a new line
// at the indent, opened by the marker when the line differs from the last
// one marked (cell 1, not negative) and either lies in the debug window
// D - 3 .. D + 1 (Debugging := 2) or a debug line D > 0 was given
// (Debugging := 0, NoisyScan off); the marker counts as column 16 and
// cell 1 := the line. Any other subject: OopsFail 14.
bool ntNewLinoLn(int32_t indent, Ref<trees> thetree);
// Commentary(str text): " /* \"" text "\" */", with every "*/" of the text
// written "*\/" so the comment never ends early; the column grows by the
// text's length + 7. False, writing nothing, for an id below 30 or an
// empty text.
bool ntCommentary(int32_t text);
// ErrComment on a statement tree: a comment for every ot text longer than
// 4 characters, depth first, child 1 first. True.
bool ntErrComment(Ref<trees> thetree);
// preserveScanVars on a chain of at[name](next, tk[token]) nodes: per node
// " sa" token name "=sv" token name ";" (only the ";" counted). True at the
// empty tree; false at any other node, after the copies before it.
bool ntpreserveScanVars(Ref<trees> thetree);

bool NewLinoLn_err(int32_t k);
bool Commentary_err(int32_t k);
bool ErrComment_err(int32_t k);
bool preserveScanVars_err(int32_t k);

// The empty tree of a subject: null or the int leaf of 0.
bool IsNoTree(const trees* t);

}  // namespace mox::codegen
