// The block glue of a generated nonterminal function: the openings and
// closings of sequences, alternations and the three loops, the exit glue
// after each step (the copy-out of filled variables, the test of ok, the
// call of the error companion, the way out of the enclosing block), token
// and output items, and what follows the arguments of a call or a
// tree-pattern test. Kinds are BlockKind (flatten.h). The ok-test flag
// (cell 3) carries from a step to the glue after it whether ok may be false
// there. Companions without messages. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// BlokBgn(int outer, int kind, int indent ^int body): the opening of a
// block of the kind; body := the indent of its statements. A kind equal to
// the outer kind shares the enclosing block (loops excepted).
bool ntBlokBgn(int32_t outer, int32_t kind, int32_t indent, __int__* body);
// BlokEnd(table, int outer, int kind, int indent, tree line): the closing of
// the block whose statements stand at indent, and the exit glue the
// enclosing kind wants after it.
bool ntBlokEnd(Ref<trees> table, int32_t outer, int32_t kind, int32_t indent, Ref<trees> line);
// BlokErEx(table, int outer, int indent, tree vars, bool newline): the exit
// glue after a step: the fetch of a filled temporary, the copy-out of the
// variables a test filled, the ok test with the companion call.
bool ntBlokErEx(Ref<trees> table, int32_t outer, int32_t indent, Ref<trees> vars, bool newline);
// flatpost(table, tree after, int outer, int indent, tree extra): ");" and
// the handling after a call (the after-call statements, the exit glue), or
// the exit glue after a tree-pattern test (outer kind + 20).
bool ntflatpost(Ref<trees> table, Ref<trees> after, int32_t outer, int32_t indent, Ref<trees> extra);
// flatblok(table, int outer, int kind, int indent, tree first, tree second,
// tree third): a block node (opening, children, closing), a token item
// (kItemToken) or an output item (kItemOutput).
bool ntflatblok(Ref<trees> table, int32_t outer, int32_t kind, int32_t indent, Ref<trees> first, Ref<trees> second,
                Ref<trees> third);

bool BlokBgn_err(int32_t k);
bool BlokEnd_err(int32_t k);
bool BlokErEx_err(int32_t k);
bool flatpost_err(int32_t k);
bool flatblok_err(int32_t k);

}  // namespace mox::codegen
