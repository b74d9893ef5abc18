// Tree-pattern statements: a pattern's chain of tree-path tests (rt steps
// joined by ft nodes, eq steps for a name bound again, cn constants) and
// any condition stated as a step, written as "ok=" test ";" for the first
// step and "if (ok) ok=" test ";" for every later one. The variables the
// tests fill through holders come back as a VarTree for ntflatpost, which
// fetches them after the whole chain; a variable an eq step compares is
// fetched between the two steps (ntVarUsed). Also the four cases of
// ntflatten that write such statements. Compile thread only.
#pragma once

#include <cstdint>

#include "compiler/codegen/rules/flatten.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// flattree(table, int outer, int indent, bool later, tree line ^tree vars)
// on a pattern or condition: its tests, "if (ok) " before each when a step
// was written before (later); vars := the VarTree of the variables still to
// be fetched (null: none).
bool ntflattree(Ref<trees> table, int32_t outer, int32_t indent, bool later, Ref<trees> line, __tree__* vars,
                Ref<trees> thetree);
// VarUsed(tree probe, table, int outer, int indent ^tree remaining) on a
// VarTree and the next step (or the two exchanged): the variables that stay
// listed for the end; before an eq step none stays, and the compared
// temporary is fetched once per listed variable. A variable that a later
// eq step of the chain compares is fetched at once and not listed.
bool ntVarUsed(Ref<trees> probe, Ref<trees> table, int32_t outer, int32_t indent, __tree__* remaining,
               Ref<trees> thetree);

// No messages.
bool flattree_err(int32_t k);
bool VarUsed_err(int32_t k);

// 15: mt(ft(first, second, third), line): the chain inside a do block.
bool MatchOverPattern(const FlattenCall& call);
// 16: mt(pattern or condition, line).
bool MatchStatement(const FlattenCall& call);
// 17: ft(first, second, third): a bare pattern.
bool PatternStatement(const FlattenCall& call);
// 25: any other statement, written as a condition.
bool OtherStatement(const FlattenCall& call);

}  // namespace mox::codegen
